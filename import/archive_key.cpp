/*
 * Builds the archive key from an 11-character taxpayer number. Each digit is replaced through
 * kDigitImage and the form number is prefixed, and the check character computed over both leads
 * the result.
 */
#include "import/archive_key.h"

#include "schema/return_key.h"

namespace custom_import {

QString KeyNombreArchivo(const QString& ruc, const validation::cValidacion& util) {
    if (ruc.size() != 11)
        return {};
    QString substituted;
    for (const QChar c : ruc) {
        const char16_t u = c.unicode();
        substituted += (u >= u'0' && u <= u'9') ? QChar(kDigitImage[u - u'0']) : c;
    }
    const QString formulario = schema::formulario();
    const QString withCheck = util.AgregaDigitoControl(formulario + substituted);
    return withCheck.right(1) + formulario + substituted;
}

} // namespace custom_import
