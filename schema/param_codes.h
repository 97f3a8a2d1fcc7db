#pragma once

#include <QString>

// The lists of the family's code table PARAM that this module reads or installs, by their code
// (the column `Numero`).
namespace schema::param {

inline const QString kTiposDocumento = QStringLiteral("044");      // document types
inline const QString kBancos = QStringLiteral("004");              // banks
inline const QString kUIT = QStringLiteral("404");                 // the tax unit by year
inline const QString kTasaDividendos = QStringLiteral("916");      // dividend withholding rate
inline const QString kTasaTributo = QStringLiteral("998");         // rate of a tax code by month
inline const QString kProfesiones = QStringLiteral("979");         // professions
inline const QString kPaises = QStringLiteral("976");              // countries (the family's own list)
inline const QString kCargos = QStringLiteral("913");              // position held in a foreign company
inline const QString kOperaciones = QStringLiteral("919");         // kind of operation abroad
inline const QString kPatrimonios = QStringLiteral("678");         // kind of trust patrimony
inline const QString kFideicomisos = QStringLiteral("679");        // kind of trust
inline const QString kPatrimoniosFideicomiso = QStringLiteral("926"); // `tip_patri_fdei` codes
inline const QString kEmpresasFideicomiso = QStringLiteral("927");    // `tip_empre_fdu` codes
inline const QString kNormas = QStringLiteral("833");              // kind of legal norm
inline const QString kComprobantes = QStringLiteral("233");        // voucher types
inline const QString kVersion = QStringLiteral("856");             // the program's version by form
// Installed for the family's other programs; this module never reads them.
inline const QString kFormularios = QStringLiteral("992");         // the form, enabled
inline const QString kTablas = QStringLiteral("996");              // the module's stored tables
inline const QString kVigencia = QStringLiteral("880");            // the form's dates in force

} // namespace schema::param
