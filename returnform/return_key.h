#pragma once

#include "platform/db/collation.h"
#include "returnform/return_engine.h"

#include <QString>
#include <QVariantList>

namespace returnform {

// The open return's header and box rows: the declarant, the period, the form and the week, the
// texts compared as the lookups compare them; its values in the order of the marks.
inline QString returnKeyCondition() {
    return db::collated(QStringLiteral("[DOC_ID_D]")) + QStringLiteral(" = ? AND ") +
           db::collated(QStringLiteral("[PERIODO]")) +
           QStringLiteral(" = ? AND [FORMULARIO] = '7724' AND [SEMANA] = ?");
}

inline QVariantList returnKeyValues(const ReturnContext& context, const QString& ruc) {
    return {ruc, context.periodo, context.semana};
}

} // namespace returnform
