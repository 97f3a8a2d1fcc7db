#include "installer/table_lists.h"

namespace installer {

const QStringList& tablasTemporales() {
    static const QStringList tables = {
        QStringLiteral("TMP_F7712DIVID"),  QStringLiteral("TMP_F7712FIDEI"),
        QStringLiteral("TMP_F7712EXTRA"),  QStringLiteral("TMP_F7714ITF"),
        QStringLiteral("TMP_F7714RET"),    QStringLiteral("TMP_F7718CORREL"),
        QStringLiteral("TMP_F7718DIFCAS"),
    };
    return tables;
}

const QStringList& tablasCadenaVacia() {
    static const QStringList tables = {
        QStringLiteral("F7712DIVIDEND"),
        QStringLiteral("HF7712DIVIDEND"),
        QStringLiteral("TMP_F7712DIVID"),
        QStringLiteral("F7712FIDEICOM"),
        QStringLiteral("HF7712FIDEICOM"),
        QStringLiteral("TMP_F7712FIDEI"),
        QStringLiteral("F7712EXTRANJ"),
        QStringLiteral("HF7712EXTRANJ"),
        QStringLiteral("TMP_F7712EXTRA"),
        QStringLiteral("F7714ITF"),
        QStringLiteral("HF7714ITF"),
        QStringLiteral("TMP_F7714ITF"),
        QStringLiteral("F7714RET"),
        QStringLiteral("HF7714RET"),
        QStringLiteral("TMP_F7714RET"),
        QStringLiteral("F7718RETCAB"),
        QStringLiteral("HF7718RETCAB"),
        QStringLiteral("TMP_F7718RETCAB"),
        QStringLiteral("F7716PAGCTA"),
        QStringLiteral("HF7716PAGCTA"),
        QStringLiteral("TMP_F7716PAGCTA"),
        QStringLiteral("F7716PAGOS"),
        QStringLiteral("HF7716PAGOS"),
        QStringLiteral("TMP_F7716PAGOS"),
        QStringLiteral("F7716FIDEI"),
        QStringLiteral("HF7716FIDEI"),
        QStringLiteral("TMP_F7716FIDEI"),
        // Saving a return writes the empty text into these tables too.
        QStringLiteral("F7718DIFCAS"),
        QStringLiteral("HF7718DIFCAS"),
        QStringLiteral("TMP_F7718DIFCAS"),
    };
    return tables;
}

} // namespace installer
