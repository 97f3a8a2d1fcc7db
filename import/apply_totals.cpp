/*
 * Carries an imported archive's totals into the open return. aplicaTotales first records each
 * imported part's amount per box in TMP_F7718DIFCAS through GrabarMontos, and reads box 107's
 * payer total with Suma_Ret_s, all in one transaction. Only then does it touch the form, adding
 * each part's total onto its box. Parts 2, 7 and 9 are skipped on both passes, and part 1 also
 * brings part 15's amount into box 133.
 */
#include "import/apply_totals.h"

#include "platform/text/amount_sum.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "returnform/box_catalogue.h"

#include <vector>

namespace custom_import {

namespace {

using returnform::Control;
using returnform::OptionGroup;

// An amount counts as imported only when it is not blank and reads as a number; a part failing
// this is skipped by both loops of aplicaTotales.
bool isImported(const QString& amount) {
    return !vb::Trim(amount).isEmpty() && vb::IsNumeric(amount);
}

struct Recorded {
    QString box;
    QString amount;
};

} // namespace

QString Suma_Ret_s(db::Database& database, const QString& table, const QString& column, const QString& box) {
    // Table and column are spliced into the statement inside brackets, and only the box is bound;
    // a blank box sums the whole column.
    QString sql = QStringLiteral("SELECT [%1] FROM [%2]").arg(column, table);
    QVariantList values;
    if (!vb::Trim(box).isEmpty()) {
        sql += QStringLiteral(" WHERE [casilla] = ?");
        values.push_back(box);
    }
    vb::AmountSum sum;
    bool any = false;
    database.forEachRow(sql, values, [&](const QVariantList& row) {
        // Any row at all sets the flag, so rows whose texts add nothing still give a total of 0
        // and the text "0", not an empty one.
        any = true;
        // A text that is no number adds nothing, as the engine reads it as 0.
        sum.add(row.at(0).toString());
    });
    // Without rows the result is empty, and aplicaTotales then writes box 107 blank rather than 0.
    if (!any)
        return {};
    if (sum.total().isNegative())
        return QStringLiteral("0");
    return vb::Format(sum.total(), "###,###,###,##0");
}

bool GrabarMontos(db::Database& database, const QString& box, const QString& amount) {
    // The amount is kept as a whole number with no separators, the form in which Mto_importa is
    // stored.
    const QString whole = vb::Format(vb::Val(amount), "#########0");
    // Only the box's row with the lowest rowid is updated; a second row for the same box keeps its
    // amount.
    const int changed = database.execute(
        QStringLiteral("UPDATE [TMP_F7718DIFCAS] SET [Mto_importa] = ? WHERE rowid = "
                       "(SELECT rowid FROM [TMP_F7718DIFCAS] WHERE [Casilla] = ? ORDER BY rowid LIMIT 1)"),
        {whole, box});
    // No row changed means the box had none yet, so one is inserted.
    if (changed == 0)
        database.execute(
            QStringLiteral("INSERT INTO [TMP_F7718DIFCAS] ([Casilla], [Mto_importa]) VALUES (?, ?)"),
            {box, whole});
    return true;
}

void aplicaTotales(returnform::ReturnEngine& engine, db::Database& database, const TotalesParte& totales) {
    std::vector<Recorded> recorded;
    for (int n = 1; n <= 14; ++n) {
        if (n == 2 || n == 7 || n == 9 || !isImported(totales.monto(n)))
            continue;
        // Part 1 records two boxes: 133 with part 15's amount and 100 with its own. Part 15's
        // amount is recorded even when blank, since only part 1's amount is tested.
        if (n == 1) {
            recorded.push_back({QStringLiteral("133"), totales.monto(15)});
            recorded.push_back({QStringLiteral("100"), totales.monto(1)});
        } else {
            recorded.push_back({totales.casilla(n), totales.monto(n)});
        }
    }
    QString box107;
    {
        // The form is changed only after commit, so an exception thrown here leaves every box as
        // it was.
        db::Database::Transaction transaction(database);
        for (const Recorded& r : recorded)
            GrabarMontos(database, r.box, r.amount);
        box107 = Suma_Ret_s(database, QStringLiteral("TMP_F7718RETCAB"), QStringLiteral("mto_total"),
                            QStringLiteral("107"));
        transaction.commit();
    }

    // Adds to the box's current value, e.g. 1,200 imported onto a box reading 300 shows 1,500, or
    // (1,500) with the credit pattern.
    const auto added = [&](int box, const QString& amount, const char* pattern) {
        engine.setText(box, vb::Format(vb::Val(amount) + engine.Vale(box), pattern));
    };
    for (int n = 1; n <= 14; ++n) {
        if (n == 2 || n == 7 || n == 9 || !isImported(totales.monto(n)))
            continue;
        const QString& amount = totales.monto(n);
        const QString& box = totales.casilla(n);
        const int target = box.toInt();
        // Parts 13 and 14 replace their box instead of adding to it. A text of 12 or more
        // characters is formatted without separators, and a short part 14 reading zero clears the
        // box.
        if (n == 13 || n == 14) {
            QString text;
            if (amount.size() >= 12) {
                text = vb::Format(amount, "###########0");
            } else {
                text = vb::Format(amount, "##,####,###,##0");
                if (n == 14 && vb::Val(text).isZero())
                    text.clear();
            }
            engine.setText(target, text);
            // A short part 13 with option 2 of optTipoRenta chosen also blanks box 152.
            if (n == 13 && amount.size() < 12 && engine.controls().isChosen(OptionGroup::optTipoRenta, 2))
                engine.setText(152, QString());
            continue;
        }
        // Archive part 1's amount goes to box 100; a credit box shows the sum in parentheses.
        const int shown = n == 1 ? 100 : target;
        added(shown, amount, returnform::isCreditBox(shown) ? "(###,###,###,##0)" : "###,###,###,##0");
        if (n == 1) {
            added(133, totales.monto(15), "(###,###,###,##0)");
            // Importing part 1 opens the co-ownership frame and both of its options.
            engine.controls().setEnabled(Control::fraCondominios, true);
            engine.controls().setOptionEnabled(OptionGroup::optCondomino, 0, true);
            engine.controls().setOptionEnabled(OptionGroup::optCondomino, 1, true);
        }
    }
    // Box 107 is replaced, not added to, by the sum read inside the transaction, and is blank when
    // the payer headers have no rows.
    engine.setText(107, box107);
}

} // namespace custom_import
