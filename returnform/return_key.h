#pragma once

#include "app/stored_boxes.h"
#include "returnform/return_engine.h"
#include "schema/return_key.h"

#include <QString>
#include <QVariantList>

namespace returnform {

// The open return's header and box rows: the declarant, the period, the form and the week.
inline schema::ReturnKey returnKey(const ReturnContext& context, const QString& ruc) {
    return {.ruc = ruc, .periodo = context.periodo, .semana = context.semana};
}

inline QString returnKeyCondition() {
    return schema::ReturnKey{.semana = 0}.condition();
}

// The values of returnKeyCondition()'s marks.
inline QVariantList returnKeyValues(const ReturnContext& context, const QString& ruc) {
    return returnKey(context, ruc).values();
}

// The open return's box rows as stored: a sent return's are those of its sending.
inline app::CasillasDe casillasDe(const ReturnContext& context) {
    app::CasillasDe clave = returnKey(context, context.ruc);
    if (context.enviada)
        clave.correl = context.correl;
    return clave;
}

} // namespace returnform
