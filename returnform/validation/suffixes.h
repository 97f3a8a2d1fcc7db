#pragma once

#include <QStringView>

namespace returnform::validation {

// Where a fault's box or datum stands on the form, appended to its message as it is (the blanks
// inside each text are part of it). None: the message names its place itself.
enum class Suffix { None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, P, Q };

constexpr QStringView suffixText(Suffix suffix) {
    switch (suffix) {
    case Suffix::None:
        return {};
    case Suffix::A:
        return u"(dato ubicado en el rubro Identificación)";
    case Suffix::B:
        return u" (casilla ubicada en el rubro Determinación de la deuda) ";
    case Suffix::C:
        return u" (casilla ubicada en el rubro Información Complementaria  - Alquileres Pagados/Condóminos)";
    case Suffix::D:
        return u" (casilla ubicada en el asistente de la casilla 156 - Rubro Determinación de la deuda)";
    case Suffix::E:
        return u" (casilla ubicada en el rubro Rentas de Trabajo y/o Fuente Extranjera)";
    case Suffix::F:
        return u" (casilla ubicada en el rubro Renta de Trabajo y/o Fuente Extranjera) ";
    case Suffix::G:
        return u" (casilla ubicada en el asistente de la casilla 125 - Rubro Determinación de la deuda)";
    case Suffix::H:
        return u" (casillas ubicadas en el asistente de la casilla 125 - Rubro Determinación de la deuda)";
    case Suffix::I:
        return u" (casilla ubicada en el rubro Información complementaria - Datos Contri./Rep. "
               u"Legal/Cónyuge) ";
    case Suffix::J:
        return u" (casilla ubicada en el rubro Información Complementaria  - Datos Contri./Rep. "
               u"Legal/Cónyuge)";
    case Suffix::K:
        return u" (dato ubicado en el rubro: Información complementaria - Otros ingresos) ";
    case Suffix::L:
        return u" (casilla ubicada en el rubro: Información complementaria - Otros ingresos) ";
    case Suffix::M:
        return u"(dato ubicado en el rubro de Información Complementaria)";
    case Suffix::N:
        return u" (casilla ubicada en el rubro Información Complementaria  - Detalle de alquileres pagados.)";
    case Suffix::P:
        return u" (casilla ubicada en el rubro Información Complementaria  - Datos del Representante legal / "
               u"Cónyuge)";
    case Suffix::Q:
        return u" (dato ubicado en el rubro Determinación de la Deuda)";
    }
    return {};
}

// What the identification checks append to their messages in the inconsistency list.
inline constexpr char16_t kSufijoIdentificacion[] = u" (dato ubicado en el rubro Identificación)";

} // namespace returnform::validation
