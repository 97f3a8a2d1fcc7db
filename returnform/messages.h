#pragma once

// Messages of the return form that other parts of the form show too.
namespace returnform {

// No income type chosen: the option questions, the identification check and the import say it.
inline constexpr char16_t kSinTipoRenta[] =
    u"Indique el tipo de renta (s) a declarar (dato ubicado en el rubro Identificación)";

} // namespace returnform
