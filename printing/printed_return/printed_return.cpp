/*
 * Reads and writes boxes by number over the two stored ranges of a PrintedReturn, and builds the
 * key of its rows.
 */
#include "printing/printed_return/printed_return.h"

#include <algorithm>

namespace printing {

QString PrintedReturn::casilla(int n) const {
    // Box 1 sits at index 0 and box 800 at casillas800[0]. Numbers below 1, from 701 to 799 or
    // above 999 read as empty, and setCasilla ignores them.
    if (n >= 1 && n <= 700)
        return casillas[static_cast<std::size_t>(n - 1)];
    if (n >= 800 && n <= 999)
        return casillas800[static_cast<std::size_t>(n - 800)];
    return {};
}

void PrintedReturn::setCasilla(int n, const QString& value) {
    if (n >= 1 && n <= 700)
        casillas[static_cast<std::size_t>(n - 1)] = value;
    else if (n >= 800 && n <= 999)
        casillas800[static_cast<std::size_t>(n - 800)] = value;
}

void PrintedReturn::BorraArray() {
    std::fill(casillas800.begin(), casillas800.end(), QString());
    std::fill(casillas.begin(), casillas.end(), QString());
}

schema::ReturnKey PrintedReturn::clave() const {
    schema::ReturnKey key{.ruc = ruc, .periodo = periodo};
    // The correlative enters the key only for a sent return.
    if (historico)
        key.correl = correl;
    return key;
}

} // namespace printing
