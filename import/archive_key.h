#pragma once

#include "platform/validation/validacion.h"

#include <QString>
#include <array>

namespace custom_import {

// The fixed image of each decimal digit in the archive's name. The producer of the archives
// applies the same table; both sides must change together.
inline constexpr std::array<char, 10> kDigitImage = {'7', '3', '9', '1', '5', '0', '8', '2', '6', '4'};

// KeyNombreArchivo: the check character of the form number followed by the substituted taxpayer
// number, then "7724", then the 11 substituted digits. Empty unless the number has exactly 11
// characters. A character that is not a digit stays as it is.
QString KeyNombreArchivo(const QString& ruc, const validation::cValidacion& util);

// The archive's file name: the key and ".zip".
inline QString archiveName(const QString& key) {
    return key + QStringLiteral(".zip");
}

} // namespace custom_import
