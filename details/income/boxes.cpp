/*
 * Maps a box code to its class, which decides the detail table and the payer-number and amount
 * columns. It also gives the document-type flag position for a box, whether the box shows its type
 * list, and how a payer number is stored.
 */
#include "details/income/boxes.h"

namespace details::income {

Clase claseDe(const QString& casilla) {
    // Box 107 holds vouchers and boxes 519 and 522 hold only the header. Any other code, including
    // one not listed, is treated as a period box.
    if (casilla == QLatin1String("107"))
        return Clase::Comprobantes;
    if (casilla == QLatin1String("519") || casilla == QLatin1String("522"))
        return Clase::SoloCabecera;
    return Clase::Periodos;
}

QString tablaDetalle(const QString& casilla) {
    return claseDe(casilla) == Clase::Comprobantes ? kComprobantes : kPeriodos;
}

QString columnaNumero(const QString& casilla) {
    return claseDe(casilla) == Clase::Comprobantes ? QStringLiteral("num_doc_ret")
                                                   : QStringLiteral("num_RUC");
}

QString columnaMonto(const QString& casilla) {
    switch (claseDe(casilla)) {
    case Clase::Comprobantes:
        return QStringLiteral("mto_imp_cp");
    case Clase::Periodos:
        return QStringLiteral("mto_retenido");
    // A header-only box keeps its amount in mto_total.
    case Clase::SoloCabecera:
        break;
    }
    return QStringLiteral("mto_total");
}

QString numeroAlmacenado(int tipo, const QString& numero) {
    // A consolidated payer's number is replaced by "0" so that its rows share one key; any other
    // number is only trimmed.
    return tipo == kConsolidado ? QStringLiteral("0") : numero.trimmed();
}

int posicionTipos(const QString& casilla) {
    // Boxes 107 and 108 use position 101, box 111 uses 96, and any other box uses 95.
    if (casilla == QLatin1String("107") || casilla == QLatin1String("108"))
        return 101;
    if (casilla == QLatin1String("111"))
        return 96;
    return 95;
}

bool muestraTipo(const QString& casilla) {
    return casilla == QLatin1String("107") || casilla == QLatin1String("108");
}

} // namespace details::income
