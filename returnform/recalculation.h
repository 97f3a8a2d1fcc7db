#pragma once

#include <cstdint>
#include <span>

// The recalculation that follows a change of a box, as data: per changed box, the procedures
// that run, in order.
namespace returnform {

enum class Step : std::uint8_t {
    C501,
    C502,
    C503,
    C515,
    C153,
    C155,
    C159161,
    C164,
    C507,
    C508,
    C509,
    C510,
    C511,
    C512,
    C513,
    C517,
    C120,
    C158,
    C141142,
    C146,
    C518,
    C200,
    C201,
    ImporteTotal,
    Amazonia,    // HabAmazonia when Vale(117) is above 0, else DesAmazonia
    Interest141, // box 145 off and cleared when 141 is above 0, or 141 and 142 are both 0
    Interest142, // box 145 entered when 142 is above 0; off and cleared when 142 and 141 are both 0
    Interest159, // the same for box 163 by boxes 159 and 161
    Interest161,
    Self200, // Calcular200 when this change is the first since the counter was reset
    Self201,
};

// The procedures a change of box n runs; empty for a box without a rule.
std::span<const Step> recalculationRule(int n);

} // namespace returnform
