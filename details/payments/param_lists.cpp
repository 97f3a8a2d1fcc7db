/*
 * Reads PARAM rows and turns them into the value maps and combo items that the payment and credit
 * details show. Norm and country combos carry the trimmed code as item data, and their description
 * labels are cut back out of the item text. posicionCodigo finds an item by code, comparing values
 * as numbers when both sides are numeric.
 */
#include "details/payments/param_lists.h"

#include "app/param_lookups.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "platform/validation/validacion.h"
#include "schema/param_codes.h"

#include <algorithm>

namespace details::payments {

// Keyed by the numeric value of Argumento. std::map::emplace keeps the first row when two codes
// share a value.
std::map<qint64, QString> listaValores(db::Database& base, const QString& numero) {
    std::map<qint64, QString> out;
    for (const app::FilaParam& row : app::FilasParam(base, numero))
        out.emplace(vb::Val(row.argumento).toInt64(), vb::Left(row.funcion, 20));
    return out;
}

std::vector<app::ComboItem> itemsNormas(db::Database& base) {
    return app::ItemsComboParamCodigo(base, schema::param::kNormas, QStringLiteral("*"), 30, 1, false);
}

QString textoTipoNorma(const app::ComboItem& item) {
    return vb::Trim(vb::Mid(item.text, 7, 30));
}

std::vector<app::ComboItem> CargaComboSinNadeku(db::Database& base) {
    struct Row {
        QString code;
        QString func;
    };
    std::vector<Row> rows;
    // The home country is excluded by its trimmed code.
    for (const app::FilaParam& row : app::FilasParam(base, schema::param::kPaises)) {
        if (vb::Trim(row.argumento) == kPaisPropio)
            continue;
        rows.push_back({row.argumento, vb::Mid(row.funcion, 1, 60)});
    }
    // stable_sort keeps PARAM order among names that compare equal ignoring case.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.func.compare(b.func, Qt::CaseInsensitive) < 0;
    });
    const validation::cValidacion util;
    std::vector<app::ComboItem> items;
    for (const Row& row : rows) {
        // A name blank in its first 15 characters is shown as nothing.
        const QString func = vb::Trim(vb::Left(row.func, 15)).isEmpty() ? QString() : row.func;
        items.push_back(
            {util.RellenaDerecha(row.code, 2) + QStringLiteral("     ") + func, vb::Trim(row.code)});
    }
    return items;
}

QString descripcionPais(const app::ComboItem& item) {
    // With a two-character code and five blanks, character 7 is a blank that Trim removes, so the
    // name is what remains.
    return vb::Trim(vb::Mid(item.text, 7, 40));
}

int posicionCodigo(const std::vector<app::ComboItem>& items, const QString& code) {
    const QString wanted = vb::Trim(code);
    const bool numeric = vb::IsNumeric(wanted);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const QString have = vb::Trim(items[i].code);
        // Numeric codes match by value, so "07" finds "7". Otherwise the trimmed texts must be
        // equal.
        const bool same = numeric && vb::IsNumeric(have) ? vb::Val(have) == vb::Val(wanted) : have == wanted;
        if (same)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace details::payments
