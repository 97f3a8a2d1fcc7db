#pragma once

#include <QString>
#include <array>

namespace custom_import {

// The import's totals by part: per part (rows 1 to 14) its box and its imported amount as decimal text (empty
// until its first stored line); row 15 holds the tax paid of part 1. Row 0 is not used.
struct TotalesParte {
    std::array<QString, 16> box;
    std::array<QString, 16> amount;

    const QString& casilla(int row) const { return box.at(static_cast<std::size_t>(row)); }
    const QString& monto(int row) const { return amount.at(static_cast<std::size_t>(row)); }
};

} // namespace custom_import
