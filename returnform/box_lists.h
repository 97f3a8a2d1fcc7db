#pragma once

#include <QString>
#include <vector>

// The boxes of each income type, which a save clears when the return does not declare that type,
// as the box catalogue gives them (box numbers as text). The catalogue does not change while the
// program runs, so each list is made once, at its first use.
namespace returnform {

const std::vector<QString>& gaCasillasRenta1(); // capital-income boxes
const std::vector<QString>& gaCasillasRenta2(); // work-income boxes
const std::vector<QString>& gaCasillasRenta3(); // capital-income boxes with custom-file difference rows
const std::vector<QString>& gaCasillasRenta4(); // work-income boxes with custom-file difference rows

} // namespace returnform
