/*
 * Moves a return's working data into its definitive tables and keeps the custom-file comparison up
 * to date. Each detail family is copied by one INSERT ... SELECT, which calls a registered
 * NumeroControl SQL function to compute each row's control value. ComparaMontos records, per box,
 * the declared amount against the imported one in TMP_F7718DIFCAS. Three delete helpers clear DET
 * rows, working detail rows and F7718DIFCAS rows for a list of boxes. Grabo_Importa sets the
 * import marker from whether the working import table has rows.
 */
#include "returnform/save/save_services.h"

#include "app/control_value.h"
#include "app/import_marker.h"
#include "app/table_copies.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "returnform/box_catalogue.h"
#include "schema/schema.h"

#include <stdexcept>

namespace returnform::save {
namespace {

// The statements' name of the control value of a row being copied.
constexpr char kNumeroControl[] = "NumeroControl";

// The absolute whole-units amount of a text, as "###########" reads it; 0 when it is no number.
vb::Decimal wholeAmount(const QString& text) {
    // The sign is dropped, so declaring -250 against an imported 250 counts as equal; text that
    // does not parse counts as 0.
    const std::optional<vb::Decimal> n = vb::parseNumber(vb::Format(text, u"###########"));
    if (!n)
        return vb::Decimal(0);
    return *n < vb::Decimal(0) ? -*n : *n;
}

// The working tables of a box's detail rows; none for a text that is no box.
DetailTables tablesOfBox(const QString& casilla) {
    // Text that does not read as a number becomes 0 and goes through isBox like any other number.
    const int box = vb::Trim(casilla).toInt();
    return isBox(box) ? boxInfo(box).detailTables : DetailTables{};
}

} // namespace

const std::vector<TableCopy>& copias() {
    // Built once on first call; C++ static initialisation makes that first build happen only once
    // even across threads.
    static const std::vector<TableCopy> list = [] {
        std::vector<TableCopy> out;
        for (const schema::DetailFamily& f : schema::detailFamilies()) {
            // Families with no data columns or marked sentOnly get no copy. The rest copy data
            // columns 0 to dataColumns - 1; for example, 6 data columns give columns 0-5.
            if (f.dataColumns == 0 || f.sentOnly)
                continue;
            out.push_back({f.definitive, f.working, static_cast<std::int16_t>(f.controlColumns), 0,
                           static_cast<std::int16_t>(f.dataColumns - 1)});
        }
        return out;
    }();
    return list;
}

void Graba_Patrimonial(db::Database& database, const ReturnKey& key, const TableCopy& copy) {
    const schema::Table& target = app::requireTable(copy.sTabla);
    const schema::Table& source = app::requireTable(copy.sTemporal);
    const int copied = copy.iCampoFinal - copy.iCampoInicial + 1;
    const int targetColumns = static_cast<int>(target.columns.size());
    // The target needs four key columns, the copied columns and a final control column. Copying 6
    // columns therefore needs at least 11 target columns; anything less throws before a row is
    // touched.
    if (copy.iCampoInicial < 0 || copied < 1 || copy.iCampoFinal >= static_cast<int>(source.columns.size()) ||
        4 + copied >= targetColumns)
        throw std::invalid_argument("Graba_Patrimonial: columns outside the tables");

    const schema::ReturnKey rows = key.filas();
    // The rows are matched without the week, so every week's rows of this return are cleared
    // before the copy.
    database.execute(QStringLiteral("DELETE FROM ") + schema::quoted(target.name) +
                         QStringLiteral(" WHERE ") + rows.condition(),
                     rows.values());

    // One statement copies every row and computes each row's control value as it writes it.
    // The control value sees the values as they are read from the working table, the key
    // first, and the definitive columns beyond those copied stay Null.
    QStringList sourceColumns;
    for (int i = copy.iCampoInicial; i <= copy.iCampoFinal; ++i)
        sourceColumns << schema::quoted(source.columns[static_cast<std::size_t>(i)].name);
    QStringList targetNames;
    // The key's four columns from the statement's values, the rest from the working row.
    QStringList values = {QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?")};
    // For example, with 12 target columns and 6 copied: columns 0-3 take key placeholders, 4-9 the
    // source columns, 10 stays NULL, and 11, the last, gets the control value.
    for (int i = 0; i < targetColumns - 1; ++i) {
        targetNames << schema::quoted(target.columns[static_cast<std::size_t>(i)].name);
        if (i >= 4)
            values << (i - 4 < copied ? sourceColumns[i - 4] : QStringLiteral("NULL"));
    }
    targetNames << schema::quoted(target.columns.back().name);
    // Registered before the INSERT that calls it by this name.
    app::defineNumeroControl(database, QString::fromLatin1(kNumeroControl), target);
    // The parameters bind in textual order: the four key placeholders of the select list, iIndice,
    // then the four key values again inside the function's argument list. The function thus sees
    // exactly the values being inserted.
    database.execute(QStringLiteral("INSERT INTO ") + schema::quoted(target.name) + QStringLiteral(" (") +
                         targetNames.join(u", ") + QStringLiteral(") SELECT ") + values.join(u", ") +
                         QStringLiteral(", ") + QString::fromLatin1(kNumeroControl) + QStringLiteral("(?, ") +
                         values.join(u", ") + QStringLiteral(") FROM ") + schema::quoted(source.name),
                     rows.values() + QVariantList{copy.iIndice} + rows.values());
}

bool ComparaMontos(db::Database& database, const QString& sCasilla, const QString& sMonto) {
    const QString where = QStringLiteral(" WHERE [CASILLA] = ?");
    bool found = false;
    QString importado;
    qint64 rowid = 0;
    // Only the first row of the box, by rowid, is read and later updated.
    database.forEachRow(QStringLiteral("SELECT rowid, [Mto_importa] FROM [TMP_F7718DIFCAS]") + where +
                            QStringLiteral(" ORDER BY rowid LIMIT 1"),
                        {sCasilla}, [&](const QVariantList& row) {
                            found = true;
                            rowid = row.at(0).toLongLong();
                            importado = row.at(1).isNull() ? QString() : row.at(1).toString();
                        });
    // A box with no imported row counts as no difference and writes nothing.
    if (!found)
        return false;
    const vb::Decimal declarado = wholeAmount(sMonto);
    const bool differs = declarado != wholeAmount(importado);
    // For example, declared 1200 against imported 900 differs: Mto_declar becomes "1200" and
    // Ind_diferen "1". A blank declaration stores an empty Mto_declar but still compares as 0.
    const QString mtoDeclar = vb::Trim(sMonto).isEmpty() ? QString() : vb::Format(declarado, u"###########0");
    database.execute(
        QStringLiteral("UPDATE [TMP_F7718DIFCAS] SET [Mto_declar] = ?, [Ind_diferen] = ? WHERE rowid = ?"),
        {mtoDeclar, differs ? QStringLiteral("1") : QStringLiteral("0"), rowid});
    return differs;
}

std::vector<int> BorrarCas_Rectificatoria(db::Database& database, const ReturnKey& key,
                                          const std::vector<QString>& casillas) {
    std::vector<int> blanked;
    for (const QString& casilla : casillas) {
        // Matched without the week, so the box's rows of every week of the return are removed.
        database.execute(QStringLiteral("DELETE FROM [DET] WHERE ") + key.filas().condition() +
                             QStringLiteral(" AND [Casilla] = ?"),
                         key.filas().values() << casilla);
        // The caller blanks these boxes on the form. Blank entries are left out, and non-numeric
        // text becomes 0.
        if (!vb::Trim(casilla).isEmpty())
            blanked.push_back(vb::Trim(casilla).toInt());
    }
    return blanked;
}

void BorrarDetCas_Rectificatoria(db::Database& database, const std::vector<QString>& casillas) {
    for (const QString& casilla : casillas) {
        const DetailTables tables = tablesOfBox(casilla);
        for (const char* table : {tables.first, tables.second}) {
            if (!table)
                continue;
            // Matched on the casilla column alone, with the text exactly as listed, across every
            // row of the working table.
            database.execute(QStringLiteral("DELETE FROM ") + schema::quoted(QString::fromLatin1(table)) +
                                 QStringLiteral(" WHERE [casilla] = ?"),
                             {casilla});
        }
    }
}

void BorrarDif_Cas(db::Database& database, const ReturnKey& key, const std::vector<QString>& casillas) {
    for (const QString& casilla : casillas)
        database.execute(QStringLiteral("DELETE FROM [F7718DIFCAS] WHERE ") + key.filas().condition() +
                             QStringLiteral(" AND [CASILLA] = ?"),
                         key.filas().values() << casilla);
}

void Grabo_Importa(db::Database& database, const ReturnKey& key) {
    // The marker is set when the working table holds at least one row, and cleared when it holds
    // none.
    const qlonglong working =
        database.scalar(QStringLiteral("SELECT count(*) FROM [TMP_F7716IMPORTA]")).toLongLong();
    // The definitive marker allows one row per return: every working row gives the same row.
    app::MarcaImportada(database, key.filas(), working > 0);
}

} // namespace returnform::save
