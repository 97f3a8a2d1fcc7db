/*
 * Writes a saved return's box rows into DET. Each value first passes the blank test, then is
 * stored either as its text or through the whole-number format. The box number becomes three-digit
 * text, and the row gets its control value. Any earlier row for that box is deleted before the new
 * one goes in. The version box and the co-owner pairs go through the same single-box write.
 */
#include "returnform/save/box_rows.h"

#include "app/control_value.h"
#include "app/version.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_string.h"
#include "returnform/box_catalogue.h"
#include "schema/schema.h"

#include <algorithm>
#include <array>

namespace returnform::save {
namespace {

// Looked up once, on first use; the result of findTable is dereferenced without a check, so DET
// must exist in the schema.
const schema::Table& detTable() {
    static const schema::Table& table = *schema::findTable(QStringLiteral("DET"));
    return table;
}

} // namespace

bool CasillaEnBlanco(const QString& value) {
    const QString trimmed = vb::Trim(value);
    return trimmed.isEmpty() || trimmed == u"________" || trimmed == u"__/__/____";
}

bool ValorSinFormato(int box) {
    // The boxes held by other controls whose text is kept: the telephone (028) and the e-mail
    // pieces (580-582) as well, since the number format would drop a telephone's leading zeros
    // and rewrite a piece that looks like a number.
    static constexpr std::array kUnchanged = {5, 12, 15, 25, 28, 234, 580, 581, 582, 721, 790, 871};
    // The 400-499 range is where Grabo_cas_condomino writes the co-owners' document types and
    // numbers.
    if (box >= 400 && box <= 499)
        return true;
    if (isBox(box)) {
        // Document numbers and names keep their text (a name is never read as a number).
        const Format format = boxInfo(box).format;
        return format == Format::DocumentNumber || format == Format::TaxpayerNumber || format == Format::Name;
    }
    // The list is consulted only for boxes outside the catalogue; a catalogued box is decided by
    // its format alone, even if its number is listed here.
    return std::find(kUnchanged.begin(), kUnchanged.end(), box) != kUnchanged.end();
}

std::optional<QString> ValorGrabado(int box, const QString& value) {
    if (CasillaEnBlanco(value))
        return std::nullopt;
    if (ValorSinFormato(box))
        return value;
    return vb::Format(value, u"###########0");
}

QString CasillaTexto(int box) {
    // The width is a minimum: 7 gives "007", 28 gives "028", and 1000 would give "1000".
    return QStringLiteral("%1").arg(box, 3, 10, QLatin1Char('0'));
}

bool GrabarCasilla(db::Database& database, const ReturnKey& key, int box, const QString& value) {
    const std::optional<QString> valor = ValorGrabado(box, value);
    if (!valor)
        return false;
    const QString casilla = CasillaTexto(box);
    // Boxes 166 and 168 are stored with idcasilla "05"; every other box gets "01".
    const QString idcasilla = (box == 166 || box == 168) ? QStringLiteral("05") : QStringLiteral("01");
    const schema::ReturnKey rows = key.filasDeSemana();
    QVariantList row = rows.values();
    // The appended fields are the box, the value, idcasilla, estado 0 and an empty slot; the
    // control value is computed over the row with that slot still empty, then fills it.
    row << casilla << *valor << idcasilla << 0 << QString();
    row.back() = app::NumeroControl(detTable(), row, 6);
    // The delete comes before the insert, so a box written twice in one save keeps one row,
    // holding the later value.
    database.execute(QStringLiteral("DELETE FROM [DET] WHERE ") + rows.condition() +
                         QStringLiteral(" AND [Casilla] = ?"),
                     rows.values() << casilla);
    // The ten columns pair positionally with the row, so rows.values() must yield exactly the five
    // key columns in the order listed.
    database.execute(
        QStringLiteral("INSERT INTO [DET] ([tip_doc_d], [DOC_ID_D], [PERIODO], [FORMULARIO], [SEMANA], "
                       "[Casilla], [I_VALOR], [idcasilla], [estado], [cNumero]) VALUES (") +
            db::placeholders(row.size()) + QLatin1Char(')'),
        row);
    return true;
}

void GrabarCasillaVersion(db::Database& database, const ReturnKey& key, const QString& formulario) {
    const std::optional<QString> funcion = app::FuncionVersion(database, formulario);
    if (!funcion)
        return;
    const QString& text = *funcion;
    const QString box = vb::Trim(vb::Mid(text, 20, 3));
    if (box.isEmpty())
        return;
    bool isNumber = false;
    const int n = box.toInt(&isNumber);
    if (!isNumber)
        return;
    // GrabarCasilla's result is ignored; a blank piece of Funcion simply writes no row.
    GrabarCasilla(database, key, n, vb::Mid(text, 5, 10));
}

void Grabo_cas_condomino(db::Database& database, const ReturnKey& key) {
    // The rows are gathered first, so no write runs while the read is still in progress. A Null
    // column becomes the empty text, and GrabarCasilla then skips that box.
    std::vector<std::pair<QString, QString>> coowners;
    database.forEachRow(QStringLiteral("SELECT [tip_doc_con], [num_ruc] FROM [TMP_F7716CONDOMI]"), {},
                        [&](const QVariantList& row) {
                            coowners.emplace_back(row.at(0).isNull() ? QString() : row.at(0).toString(),
                                                  row.at(1).isNull() ? QString() : row.at(1).toString());
                        });
    int box = 400;
    for (const auto& [tipo, numero] : coowners) {
        GrabarCasilla(database, key, box, tipo);
        GrabarCasilla(database, key, box + 1, numero);
        // The pair numbering advances even when a box was skipped: three co-owners always use
        // 400-405.
        box += 2;
    }
}

} // namespace returnform::save
