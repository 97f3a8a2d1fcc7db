// The verifier's reads of a saved return, as the engine plans them.
#include "companion/argument.h"
#include "tests/support/statement_log.h"
#include "tests/verifier/saved_return.h"
#include "verifier/verifica_casillas.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace verifier::testing {
namespace {

// Every box value and every detail sum reads the return's rows through the table's key: the
// verifier's time follows the return, not the other taxpayers' rows.
TEST(VerifierQueries, EveryReadIsServedByTheTablesKeys) {
    SavedReturn ret;
    ret.writeAgreeingReturn();
    const auto verify = [&] {
        const Verdict verdict =
            VerificaCasillas(ret.database(), companion::cutArgument(kArgument), ret.reportPath(),
                             QDateTime(QDate(2010, 2, 1), QTime(9, 8, 7)));
        EXPECT_TRUE(verdict.agrees) << verdict.error.toStdString();
    };
    EXPECT_EQ(testkit::checkPlans(ret.database(), verify,
                                  {"FROM [DET]", "FROM [F7718RETCAB]", "FROM [F7716FEXT]",
                                   "FROM [F7716NORMAS]", "FROM [F7716PAGOS]", "FROM [F7716PAGCTA]"})
                  .faults(),
              "");
}

} // namespace
} // namespace verifier::testing
