#pragma once

#include "app/globals.h"
#include "details/income/boxes.h"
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

class IncomeFixture : public ::testing::Test {
protected:
    InstalledDatabase installed;
    RecordingSink sink;

    db::Database& database() { return installed.database(); }
    ui::TestShell& shell() { return installed.shell(); }
    QString ultimo() {
        const auto& m = installed.shell().messages();
        return m.empty() ? QString() : m.back().text;
    }
    int filas(const QString& table) {
        return database().scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table)).toInt();
    }
    QVariant valor(const QString& sql, const QVariantList& params = {}) {
        return database().scalar(sql, params);
    }
};

} // namespace details::income::fixtures
