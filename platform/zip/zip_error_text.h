#pragma once

#include <QString>
#include <zip.h>

namespace archive {

// A libzip error told in the user's words, by its ZIP_ER_* code, followed by the system's error
// inside it where libzip keeps one ("no se pudo abrir el archivo: no tiene permiso"); a code without
// words of its own as its number. libzip's own texts are English.
QString zipErrorText(const zip_error_t& error);

} // namespace archive
