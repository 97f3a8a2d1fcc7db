/*
 * Fills and adjusts live combos from PARAM through the global goBase connection. paramRows builds
 * and runs its own SQL, with collated comparisons and bound parameters, then filters the rows by
 * the LIKE pattern in code. The Llena functions add fixed-width items to the combo.
 * SeleccionaCombo moves the list index item by item, and the width helpers size the opened list
 * from the form's average character width.
 */
#include "app/combos.h"

#include "app/globals.h"
#include "app/like_pattern.h"
#include "platform/db/collation.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_string.h"

#include <QWidget>
#include <algorithm>
#include <vector>

namespace app {
namespace {

const QString kFiveBlanks = QStringLiteral("     ");

struct ParamItem {
    QString code;
    QString description;
};

// A description whose first 15 characters are blanks counts as none.
QString descriptionOf(const QString& slice) {
    return vb::Trim(vb::Left(slice, 15)).isEmpty() ? QString() : slice;
}

enum class Order { ByCode, ByDescription };

// The rows of list numero matching the pattern, with their description slices, in order. The
// pattern is matched here rather than written into the statement: it stays a value.
std::vector<ParamItem> paramRows(const QString& numero, const QString& pattern, int length, int start,
                                 Order order, std::optional<int> flagPosition) {
    // Only the text of the statement is built here. The list number, the slice bounds and the flag
    // position are all bound as values, never formatted in.
    QString sql = QStringLiteral("SELECT [Argumento], substr([Funcion], ?, ?) FROM [PARAM] WHERE %1 = ?")
                      .arg(db::collated(QStringLiteral("[Numero]")));
    // Values are bound in the order of their ? marks: start and length for the selected slice,
    // numero, the flag position when given, then start and length again for the ordering slice.
    QVariantList params{start, length, numero};
    if (flagPosition) {
        sql += QStringLiteral(" AND substr([Funcion], ?, 1) = '1'");
        params << *flagPosition;
    }
    if (order == Order::ByCode) {
        sql += QStringLiteral(" ORDER BY ") + db::collated(QStringLiteral("[Argumento]"));
    } else {
        // Equal descriptions are ordered by the collated code, so their order does not depend on
        // the engine.
        sql += QStringLiteral(" ORDER BY %1, %2")
                   .arg(db::collated(QStringLiteral("substr([Funcion], ?, ?)")),
                        db::collated(QStringLiteral("[Argumento]")));
        params << start << length;
    }
    const db::Recordset rs = goBase->query(sql, params);
    std::vector<ParamItem> rows;
    for (int i = 0; i < rs.rowCount(); ++i) {
        const QString code = rs.text(i, 0);
        // Trailing blanks of a stored key do not count, as in every comparison of codes.
        if (matchesLike(vb::RTrim(code), pattern))
            rows.push_back({code, descriptionOf(rs.text(i, 1))});
    }
    return rows;
}

void fillByCodeWidth12(ui::ComboBox& combo, const std::vector<ParamItem>& rows, bool blankFirst) {
    combo.Clear();
    if (blankFirst)
        combo.AddItem(QString(75, QLatin1Char(' ')));
    for (const ParamItem& row : rows)
        combo.AddItem(goUtil.value().RellenaDerecha(row.code, 12) + kFiveBlanks + row.description);
}

} // namespace

void LlenaComboParam(ui::ComboBox& combo, const QString& numero, const QString& pattern, int length,
                     int start) {
    // Nothing is cleared first. A caller that refills the combo must clear it itself, or the new
    // items are added after the old ones.
    combo.AddItem(QString());
    QString lastItem;
    for (const ParamItem& row :
         paramRows(numero, pattern, length, start, Order::ByDescription, std::nullopt)) {
        const QString item = goUtil.value().RellenaDerecha(row.code, 2) + kFiveBlanks + row.description;
        if (vb::RTrim(row.code) == QLatin1String("99"))
            lastItem = item;
        else
            combo.AddItem(item);
    }
    combo.AddItem(lastItem);
}

void LlenaComboParamCodigo(ui::ComboBox& combo, const QString& numero, const QString& pattern, int length,
                           int start, bool blankFirst, std::optional<int> flagPosition) {
    fillByCodeWidth12(combo, paramRows(numero, pattern, length, start, Order::ByCode, flagPosition),
                      blankFirst);
}

void LlenaComboParamDesc(ui::ComboBox& combo, const QString& numero, const QString& pattern, int length,
                         int start, bool blankFirst) {
    fillByCodeWidth12(combo, paramRows(numero, pattern, length, start, Order::ByDescription, std::nullopt),
                      blankFirst);
}

void LlenaComboTipoDoc(ui::ComboBox& combo, int usagePosition, bool blankFirst) {
    // Reads only list "044" rows with "1" at the usage position. They are ordered by characters
    // 56-57 of Funcion, then by the collated code.
    const db::Recordset rs = goBase->query(
        QStringLiteral("SELECT [Argumento], [Funcion] FROM [PARAM] WHERE %1 = '044' "
                       "AND substr([Funcion], ?, 1) = '1' ORDER BY substr([Funcion], 56, 2), %2")
            .arg(db::collated(QStringLiteral("[Numero]")), db::collated(QStringLiteral("[Argumento]"))),
        {usagePosition});
    combo.Clear();
    if (blankFirst)
        combo.AddItem(QString(75, QLatin1Char(' ')));
    for (int i = 0; i < rs.rowCount(); ++i) {
        const QString funcion = rs.text(i, 1);
        combo.AddItem(vb::Format(rs.text(i, 0), "00") + QStringLiteral("  -  ") +
                      goUtil.value().RellenaDerecha(vb::Mid(funcion, 1, 30), 60) +
                      vb::Trim(vb::Mid(funcion, 46, 2)) + QLatin1Char(' ') + vb::Mid(funcion, 128, 1) +
                      QLatin1Char(' ') + vb::Mid(funcion, 130, 1));
    }
}

void SeleccionaCombo(ui::ComboBox& combo, const QString& code, int n) {
    if (combo.ListCount() == 0)
        return;
    const QString wanted = vb::Trim(code);
    // Index 0 is set before the loop and set again on the loop's first pass. When nothing matches,
    // the loop ends with the last index set.
    combo.setListIndex(0);
    for (int i = 0; i < combo.ListCount(); ++i) {
        combo.setListIndex(i);
        // The index moves before the text is read, so the handler for item i has already run when
        // its text is compared.
        if (vb::Trim(vb::Left(combo.List(i), n)) == wanted)
            return;
    }
}

void AjustaAnchoCombo(const QWidget& form, ui::ComboBox& combo) {
    int longest = 0;
    for (int i = 0; i < combo.ListCount(); ++i)
        longest = std::max(longest, static_cast<int>(combo.List(i).size()));
    combo.setDroppedWidth(ui::droppedWidthFor(ui::averageCharWidth(form.font()), longest));
}

void FijaAnchoCombo(const QWidget& form, ui::ComboBox& combo, int n) {
    // The same conversion with a fixed count, so the width does not depend on the combo's current
    // items.
    combo.setDroppedWidth(ui::droppedWidthFor(ui::averageCharWidth(form.font()), n));
}

} // namespace app
