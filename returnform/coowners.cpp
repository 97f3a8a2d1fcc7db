/*
 * Reaches the working tables of the co-owner supplies and the assisted-box rules through the
 * engine's database, and reads the translation lists of code parameters. The counting and deleting
 * methods each run one SQL statement against a single table. codeList turns the rows of a
 * parameter into value and text pairs, and CargarDesFid appends the pairs of three parameters to
 * the engine's translations.
 */
#include "app/param_lookups.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "returnform/return_engine.h"
#include "schema/param_codes.h"

namespace returnform {

QString ReturnEngine::NumSuministros() const {
    // The count comes back as text, ready for a label.
    return database().scalar(QStringLiteral("SELECT COUNT(*) FROM [TMP_F7716CONDOMI]")).toString();
}

void ReturnEngine::BorraSuministros() {
    execute(QStringLiteral("TMP_F7716CONDOMI"), QStringLiteral("DELETE FROM [TMP_F7716CONDOMI]"), {});
}

// Deletes every row matching both the document type and the number, and returns true in every
// case.
bool ReturnEngine::eliminar_sum(std::int16_t tipoDocumento, const QString& numero) {
    execute(QStringLiteral("TMP_F7716CONDOMI"),
            QStringLiteral("DELETE FROM [TMP_F7716CONDOMI] WHERE [tip_doc_con] = ? AND [num_RUC] = ?"),
            {tipoDocumento, numero});
    return true;
}

// Deletes the assisted-detail rows stored for one box.
void ReturnEngine::BorraAsis(const QString& box) {
    execute(QStringLiteral("TMP_F7716NORMAS"),
            QStringLiteral("DELETE FROM [TMP_F7716NORMAS] WHERE [casilla] = ?"), {box});
}

std::vector<CodeText> codeList(const db::Database& db, const QString& numero) {
    const std::vector<app::FilaParam> rows = app::FilasParam(db, numero);
    std::vector<CodeText> out;
    out.reserve(rows.size());
    for (const app::FilaParam& row : rows) {
        // The argument text is read with Val and truncated to a whole number; the text is cut to
        // 20 characters.
        const vb::Decimal value = vb::Val(row.argumento);
        out.push_back({static_cast<int>(value.toInt64()), vb::Left(row.funcion, 20)});
    }
    // A stable sort, so codes of equal value keep the order in which the table returned them.
    std::stable_sort(out.begin(), out.end(),
                     [](const CodeText& a, const CodeText& b) { return a.value < b.value; });
    return out;
}

void ReturnEngine::CargarDesFid() {
    const db::Database& db = database();
    // Appends to what the lists already hold rather than replacing it.
    auto append = [](std::vector<CodeText>& to, std::vector<CodeText> rows) {
        to.insert(to.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    };
    append(translations_.documentTypes, codeList(db, schema::param::kTiposDocumento));
    append(translations_.patrimonyTypes, codeList(db, schema::param::kPatrimonios));
    append(translations_.trustTypes, codeList(db, schema::param::kFideicomisos));
}

} // namespace returnform
