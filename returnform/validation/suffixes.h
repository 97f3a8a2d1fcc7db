#pragma once

#include <QStringView>
#include <cstddef>
#include <iterator>

namespace returnform::validation {

// Where a fault's box or datum stands on the form, appended to its message as it is (the blanks
// inside each text are part of it). None: the message names its place itself.
enum class Suffix { None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, P, Q };

// The texts by suffix, in the order of the enumeration.
inline constexpr QStringView kSuffixTexts[] = {
    {},
    u"(dato ubicado en el rubro Identificación)",
    u" (casilla ubicada en el rubro Determinación de la deuda) ",
    u" (casilla ubicada en el rubro Información Complementaria  - Alquileres Pagados/Condóminos)",
    u" (casilla ubicada en el asistente de la casilla 156 - Rubro Determinación de la deuda)",
    u" (casilla ubicada en el rubro Rentas de Trabajo y/o Fuente Extranjera)",
    u" (casilla ubicada en el rubro Renta de Trabajo y/o Fuente Extranjera) ",
    u" (casilla ubicada en el asistente de la casilla 125 - Rubro Determinación de la deuda)",
    u" (casillas ubicadas en el asistente de la casilla 125 - Rubro Determinación de la deuda)",
    u" (casilla ubicada en el rubro Información complementaria - Datos Contri./Rep. Legal/Cónyuge) ",
    u" (casilla ubicada en el rubro Información Complementaria  - Datos Contri./Rep. Legal/Cónyuge)",
    u" (dato ubicado en el rubro: Información complementaria - Otros ingresos) ",
    u" (casilla ubicada en el rubro: Información complementaria - Otros ingresos) ",
    u"(dato ubicado en el rubro de Información Complementaria)",
    u" (casilla ubicada en el rubro Información Complementaria  - Detalle de alquileres pagados.)",
    u" (casilla ubicada en el rubro Información Complementaria  - Datos del Representante legal / Cónyuge)",
    u" (dato ubicado en el rubro Determinación de la Deuda)",
};
static_assert(std::size(kSuffixTexts) == static_cast<std::size_t>(Suffix::Q) + 1);

constexpr QStringView suffixText(Suffix suffix) {
    return kSuffixTexts[static_cast<std::size_t>(suffix)];
}

// What the identification checks append to their messages in the inconsistency list.
inline constexpr char16_t kSufijoIdentificacion[] = u" (dato ubicado en el rubro Identificación)";

} // namespace returnform::validation
