#pragma once

#include "details/income/boxes.h"
#include "platform/validation/validacion.h"
#include "tests/support/installed_database.h"
#include "tests/support/payments_fixture.h"

#include <QDate>
#include <gtest/gtest.h>

namespace details::income::fixtures {

using payments::fixtures::hoy;
using payments::fixtures::RecordingSink;

// A taxpayer number with its check digit.
inline QString ruc(const QString& ten) {
    return validation::cValidacion().AgregaDigitoControl(ten);
}

// The declarant of the return the forms are opened from.
inline const QString kDeclarante = ruc(QStringLiteral("1041234567"));

using IncomeFixture = payments::fixtures::DetailFixture;

} // namespace details::income::fixtures
