#pragma once

#include "platform/db/database.h"
#include "platform/validation/validacion.h"
#include "returnform/return_engine.h"
#include "tests/support/fixed_clock.h"

#include <QString>
#include <memory>

// What the benchmarks on a whole return share: valid taxpayer numbers and an engine for an
// existing return of the declarant, with the year's values fixed.
namespace bench {

// A RUC of the ten digits and their check digit.
inline QString ruc(const char* firstTen) {
    const QString digits = QString::fromLatin1(firstTen);
    return digits + QString::number(validation::checkDigitModulo11(digits));
}

inline std::unique_ptr<returnform::ReturnEngine> existingReturn(db::Database& database,
                                                                const QString& declarant) {
    returnform::ReturnContext context;
    context.uit = vb::Decimal(3550);
    context.operacion = 2;
    context.ruc = declarant;
    context.periodo = QStringLiteral("2009");
    context.reloj = testkit::relojFijo();
    context.database = &database;
    context.LongitudDocumento = [](const QString&) { return std::int16_t{8}; };
    return std::make_unique<returnform::ReturnEngine>(context);
}

} // namespace bench
