#pragma once

#include <QString>

// The module's reports in the family's report tables (`reportes`, and `SPOOL`, which numbers the
// files of each code).
namespace schema {

inline const QString kCodRepDeclaracion = QStringLiteral("RP0020"); // the printed return
inline const QString kCodRepEnvio = QStringLiteral("RP0021");       // the send report

} // namespace schema
