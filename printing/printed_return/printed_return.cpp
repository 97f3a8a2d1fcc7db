#include "printing/printed_return/printed_return.h"

#include <algorithm>

namespace printing {

QString PrintedReturn::casilla(int n) const {
    if (n >= 1 && n <= 700)
        return gaCasillas[static_cast<std::size_t>(n - 1)];
    if (n >= 800 && n <= 999)
        return gaCasillas800[static_cast<std::size_t>(n - 800)];
    return {};
}

void PrintedReturn::setCasilla(int n, const QString& value) {
    if (n >= 1 && n <= 700)
        gaCasillas[static_cast<std::size_t>(n - 1)] = value;
    else if (n >= 800 && n <= 999)
        gaCasillas800[static_cast<std::size_t>(n - 800)] = value;
}

void PrintedReturn::BorraArray() {
    std::fill(gaCasillas800.begin(), gaCasillas800.end(), QString());
    std::fill(gaCasillas.begin(), gaCasillas.end(), QString());
}

schema::ReturnKey PrintedReturn::clave() const {
    schema::ReturnKey key{.ruc = gsRuc, .periodo = gsPeriodo};
    if (gbHistorico)
        key.correl = gsCorrel;
    return key;
}

} // namespace printing
