#pragma once

#include "app/stored_boxes.h"
#include "returnform/return_engine.h"

#include <QString>
#include <QVariantList>

namespace returnform {

// The open return's header and box rows: the declarant (always a taxpayer number, document type
// 6), the period, the form and the week, so that the table's key serves the lookup; its values in
// the order of the marks.
inline QString returnKeyCondition() {
    return QStringLiteral("[tip_doc_d] = 6 AND [DOC_ID_D] = ? AND [PERIODO] = ? AND [FORMULARIO] = '7724' "
                          "AND [SEMANA] = ?");
}

inline QVariantList returnKeyValues(const ReturnContext& context, const QString& ruc) {
    return {ruc, context.periodo, context.semana};
}

// The open return's box rows as stored: a sent return's are those of its sending.
inline app::CasillasDe casillasDe(const ReturnContext& context) {
    app::CasillasDe clave;
    clave.ruc = context.ruc;
    clave.periodo = context.periodo;
    clave.semana = context.semana;
    if (context.enviada)
        clave.correl = context.correl;
    return clave;
}

} // namespace returnform
