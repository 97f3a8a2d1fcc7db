/*
 * Builds combo item lists from PARAM rows without touching widgets. paramRows fetches one list
 * through FilasParam and applies the LIKE pattern in code. The public builders then lay out
 * fixed-width texts and keep each row's raw Argumento as the item's code. PosicionEnCombo repeats
 * a combo's search by code over plain texts, so a form can find an index without driving a widget.
 */
#include "app/combo_items.h"

#include "app/param_lookups.h"
#include "platform/db/like_pattern.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_string.h"
#include "platform/validation/validacion.h"

namespace app {
namespace {

// Shared layout pieces: the five blanks between code and description, and the 75-blank text of the
// optional first item.
const QString kFiveBlanks = QStringLiteral("     ");
const QString kBlankItem = QString(75, QLatin1Char(' '));

struct ParamItem {
    QString code;
    QString description;
};

// A description whose first 15 characters are blanks counts as none.
QString descriptionOf(const QString& slice) {
    return vb::Trim(vb::Left(slice, 15)).isEmpty() ? QString() : slice;
}

// The rows of list numero matching the pattern, with their description slices, in order. The
// pattern is matched here rather than written into the statement: it stays a value.
std::vector<ParamItem> paramRows(db::Database& base, const QString& numero, const QString& pattern,
                                 int length, int start, OrdenParam order, std::optional<int> flagPosition) {
    // The pattern is compiled once per call and tested against every row. FilasParam receives only
    // the order, the description slice and the optional flag position.
    const db::LikePattern like(pattern);
    std::vector<ParamItem> rows;
    for (const FilaParam& row : FilasParam(
             base, numero, {.orden = order, .tramo = TramoParam{start, length}, .marca = flagPosition})) {
        // Trailing blanks of a stored key do not count, as in every comparison of codes.
        if (like.matches(vb::RTrim(row.argumento)))
            rows.push_back({row.argumento, descriptionOf(row.funcion)});
    }
    return rows;
}

// Each item's code is the unpadded stored Argumento, while its text pads that code to 12
// characters. The reserve allows for the optional blank item.
std::vector<ComboItem> byCodeWidth12(const std::vector<ParamItem>& rows, bool blankFirst) {
    std::vector<ComboItem> items;
    items.reserve(rows.size() + 1);
    if (blankFirst)
        items.push_back({kBlankItem, {}});
    for (const ParamItem& row : rows)
        items.push_back(
            {validation::cValidacion().RellenaDerecha(row.code, 12) + kFiveBlanks + row.description,
             row.code});
    return items;
}

} // namespace

std::vector<ComboItem> ItemsComboParam(db::Database& base, const QString& numero, const QString& pattern,
                                       int length, int start) {
    // The leading item has an empty code as well as an empty text. `last` also starts empty, and
    // that empty item is what stands in for a missing "99" row.
    std::vector<ComboItem> items{{QString(), QString()}};
    ComboItem last;
    for (const ParamItem& row :
         paramRows(base, numero, pattern, length, start, OrdenParam::Funcion, std::nullopt)) {
        ComboItem item{validation::cValidacion().RellenaDerecha(row.code, 2) + kFiveBlanks + row.description,
                       row.code};
        // RTrim lets a stored "99 " count as "99". If several rows trim to "99", each overwrites
        // `last`, so only the last one read is kept.
        if (vb::RTrim(row.code) == QLatin1String("99"))
            last = std::move(item);
        else
            items.push_back(std::move(item));
    }
    items.push_back(std::move(last));
    return items;
}

std::vector<ComboItem> ItemsComboParamCodigo(db::Database& base, const QString& numero,
                                             const QString& pattern, int length, int start, bool blankFirst,
                                             std::optional<int> flagPosition) {
    // Both the code order and the flag filter are handed to FilasParam. ItemsComboParamDesc passes
    // no flag.
    return byCodeWidth12(paramRows(base, numero, pattern, length, start, OrdenParam::Clave, flagPosition),
                         blankFirst);
}

std::vector<ComboItem> ItemsComboParamDesc(db::Database& base, const QString& numero, const QString& pattern,
                                           int length, int start, bool blankFirst) {
    return byCodeWidth12(paramRows(base, numero, pattern, length, start, OrdenParam::Funcion, std::nullopt),
                         blankFirst);
}

std::vector<ComboItem> ItemsComboTipoDoc(db::Database& base, int usagePosition, bool blankFirst) {
    const std::vector<FilaParam> rows = TiposDocumentoEnUso(base, usagePosition);
    std::vector<ComboItem> items;
    items.reserve(rows.size() + 1);
    if (blankFirst)
        items.push_back({kBlankItem, {}});
    for (const FilaParam& row : rows) {
        const QString& funcion = row.funcion;
        // Fields come from 1-based Mid positions of Funcion: the name is characters 1-30, the
        // length 46-47, and the flags 128 and 130. Padding the name to 60 puts the flags at
        // columns 71 and 73 only when the trimmed length keeps two characters.
        items.push_back({vb::Format(row.argumento, "00") + QStringLiteral("  -  ") +
                             validation::cValidacion().RellenaDerecha(vb::Mid(funcion, 1, 30), 60) +
                             vb::Trim(vb::Mid(funcion, 46, 2)) + QLatin1Char(' ') + vb::Mid(funcion, 128, 1) +
                             QLatin1Char(' ') + vb::Mid(funcion, 130, 1),
                         row.argumento});
    }
    return items;
}

QString TextoVisibleTipoDoc(const QString& item) {
    // Column 67 is the end of the padded name, so the length and flag columns after it are
    // dropped.
    return vb::RTrim(vb::Left(item, 67));
}

int PosicionEnCombo(const std::vector<QString>& texts, const QString& code, int n) {
    const QString wanted = vb::Trim(code);
    // Both sides are trimmed. For example, with n = 2, the item "05     Name" matches the code "
    // 05 ".
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (vb::Trim(vb::Left(texts[i], n)) == wanted)
            return static_cast<int>(i);
    }
    // A miss gives the last index, where SeleccionaCombo's walk also stops. With no texts this is
    // 0 - 1 = -1.
    return static_cast<int>(texts.size()) - 1;
}

} // namespace app
