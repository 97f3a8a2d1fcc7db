#pragma once

// The boxes of each income type, which a save clears when the return does not declare that type.
namespace returnform {

// Sets gaCasillasRenta1 (capital-income boxes), gaCasillasRenta2 (work-income boxes),
// gaCasillasRenta3 and gaCasillasRenta4 (their boxes with custom-file difference rows) from the
// box catalogue.
void CargaListasCasillas();

} // namespace returnform
