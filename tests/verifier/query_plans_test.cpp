// The verifier's reads of a saved return, as the engine plans them.
#include "tests/support/statement_log.h"
#include "tests/verifier/saved_return.h"
#include "companion/argument.h"
#include "verifier/verifica_casillas.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <memory>

namespace verifier::testing {
namespace {

// Every box value and every detail sum reads the return's rows through the table's key: the
// verifier's time follows the return, not the other taxpayers' rows.
TEST(VerifierQueries, EveryReadIsServedByTheTablesKeys) {
    SavedReturn ret;
    ret.writeAgreeingReturn();
    const auto check = [&] {
        auto log = std::make_unique<testkit::StatementLog>(ret.database());
        const Verdict verdict = VerificaCasillas(ret.database(), companion::cutArgument(kArgument), ret.reportPath(),
                                                 QDateTime(QDate(2010, 2, 1), QTime(9, 8, 7)));
        EXPECT_TRUE(verdict.agrees) << verdict.error.toStdString();
        return log;
    };
    const auto before = check();
    for (const char* table : {"DET", "F7718RETCAB", "F7716FEXT", "F7716NORMAS", "F7716PAGOS", "F7716PAGCTA"})
        EXPECT_TRUE(before->ran(QStringLiteral("FROM [%1]").arg(QLatin1String(table)))) << table;
    const QStringList scans = before->fullScans();
    EXPECT_TRUE(scans.isEmpty()) << scans.join(u'\n').toStdString();

    testkit::growFamily(ret.database(), 300);
    const QStringList costlier = check()->costlierThan(*before);
    EXPECT_TRUE(costlier.isEmpty()) << costlier.join(u'\n').toStdString();
}

} // namespace
} // namespace verifier::testing
