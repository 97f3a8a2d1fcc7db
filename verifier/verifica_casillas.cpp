#include "verifier/verifica_casillas.h"

#include "platform/text/vb_date.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_string.h"
#include "schema/return_key.h"
#include "verifier/box_queries.h"
#include "verifier/comparisons.h"
#include "verifier/messages.h"
#include "verifier/report_file.h"

namespace verifier {
namespace {

void writeHeading(ReportFile& report, const QDateTime& now) {
    report.pGrabaLineaTexto(vb::formatDmy(now.date()) + QString(70, u' ') +
                            now.time().toString(QStringLiteral("HH:mm:ss")));
    report.pGrabaLineaTexto(QString());
    report.pGrabaLineaTexto(QString());
    report.pGrabaLineaTexto(QString(11, u' ') + text::kReportHeading + schema::formulario());
}

// Only a return whose rectification indicator is 0 or 1 (an empty box counts as 0) is compared.
bool rectificationAllowsCheck(const db::Database& database, const ReturnKey& key) {
    const QString box = QString::fromLatin1(kRectificationBox);
    const QString value = ValorCasilla(database, box, key);
    const vb::Decimal indicator = vb::Trim(value).isEmpty()
                                      ? vb::Decimal()
                                      : numberOf(value, QStringLiteral("el valor de la casilla ") + box);
    return indicator == 0 || indicator == 1;
}

// The detail sum rounded to whole units against the stored value without its sign; a box
// without a value is not compared.
bool boxAgrees(const db::Database& database, const Comparison& comparison, const ReturnKey& key) {
    const QString box = QString::fromLatin1(comparison.box);
    vb::Decimal sum = SumaDetalle(database, comparison, key);
    if (box == QLatin1String(kBoxNegativeAsZero) && sum.isNegative())
        sum = vb::Decimal();
    const QString value = ValorCasilla(database, box, key);
    if (vb::Trim(value).isEmpty())
        return true;
    return sum.round(0) == numberOf(value, QStringLiteral("el valor de la casilla ") + box).abs();
}

QString describe(const db::DbError& error) {
    return QStringLiteral("error%1 - %2").arg(db::numberText(error.number()), error.fullDescription());
}

} // namespace

Verdict VerificaCasillas(const db::Database& database, const companion::Argument& argument, const QString& reportPath,
                         const QDateTime& now) {
    ReportFile report(reportPath);
    Verdict verdict;
    QString where; // the box being compared, for the error's line
    try {
        writeHeading(report, now);
        const ReturnKey key = returnKeyOf(argument);
        where = QStringLiteral("casilla %1: ").arg(QString::fromLatin1(kRectificationBox));
        if (rectificationAllowsCheck(database, key)) {
            for (const Comparison& comparison : kComparisons) {
                where = QStringLiteral("casilla %1: ").arg(QString::fromLatin1(comparison.box));
                if (!boxAgrees(database, comparison, key)) {
                    verdict.agrees = false;
                    ++verdict.disagreements;
                    report.pGrabaLineaTexto(vb::Format(verdict.disagreements, "000") +
                                            disagreementText(QString::fromLatin1(comparison.box)));
                }
            }
        }
    } catch (const db::DbError& e) {
        verdict.error = where + describe(e);
    } catch (const CheckError& e) {
        verdict.error = where + e.text();
    } catch (const std::exception& e) {
        verdict.error = where + QString::fromStdString(e.what());
    }
    if (!verdict.error.isEmpty()) {
        verdict.agrees = false;
        try {
            report.pGrabaLineaTexto(text::kValidationError + QStringLiteral(" (") + verdict.error +
                                    QLatin1Char(')'));
        } catch (const std::exception&) {
            // The report itself is failing; the verdict already carries the first error.
        }
    }
    // A passed check's report would be removed at once (Main removes one left by an earlier run):
    // it is not written, so a pass waits for no disk.
    if (!verdict.agrees)
        report.close();
    return verdict;
}

} // namespace verifier
