#pragma once

// The boxes of each income type, which a save clears when the return does not declare that type.
namespace app {

// Sets gaCasillasRenta1 (capital-income boxes), gaCasillasRenta2 (work-income boxes),
// gaCasillasRenta3 and gaCasillasRenta4 (their boxes with custom-file difference rows). Filling
// them again gives the same lists.
void CargaListasCasillas();

} // namespace app
