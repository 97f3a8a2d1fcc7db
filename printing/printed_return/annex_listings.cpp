/*
 * Draws the detail rows and column headings of a printed return's annex listings, and sums their
 * amount columns. Each listing reads the return's rows of one table, filtered by the return's key
 * and, when one is given, by a box. For a sent return it reads the table's "h"-prefixed history
 * twin instead. FilasAnexo walks those rows, and pGrabaFilaAnexo lays one row out on the ReportRun
 * at fixed x positions chosen by table and box. The headings come from pTitulosColumnasCasilla or
 * pTitulosColumnasTabla. Code descriptions and agent names go through the run's caches.
 */
#include "app/param_lookups.h"
#include "platform/db/database.h"
#include "platform/text/amount_format.h"
#include "platform/text/amount_sum.h"
#include "platform/text/vb_date.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "printing/printed_return/annexes.h"
#include "schema/param_codes.h"
#include "schema/return_key.h"

#include <QDate>
#include <QStringList>
#include <algorithm>

namespace printing {
namespace {

// The return's rows of the table (its history twin for a sent return), limited to the box when
// one is given. Only the fixed table and column names of the listings reach the statement.
QString condiciones(const PrintedReturn& r, QVariantList& params, const QString& box) {
    const schema::ReturnKey key = r.clave();
    // The key supplies the condition text, and its values are appended to params in placeholder
    // order. The box placeholder comes last, so its value is appended last.
    QString where = QStringLiteral(" WHERE ") + key.condition();
    params << key.values();
    // A box that is empty or all spaces adds no box filter; a given box is bound trimmed.
    if (!vb::Trim(box).isEmpty()) {
        where += QStringLiteral(" AND [casilla] = ?");
        params << vb::Trim(box);
    }
    return where;
}

QString tablaLeida(const PrintedReturn& r, const QString& table) {
    // For a sent return, "F7718RETCAB" is read as "hF7718RETCAB".
    return r.historico ? QStringLiteral("h") + table : table;
}

// Up to `length` characters from position `from` (from 0), fewer near the end.
QStringView part(QStringView text, qsizetype from, qsizetype length) {
    // A start at or past the end yields an empty view rather than breaking sliced's precondition:
    // part("2023", 2, 5) gives "23".
    if (from >= text.size())
        return {};
    return text.sliced(from, std::min(length, text.size() - from));
}

template <std::size_t N> Celda<N> fit(QStringView text) {
    return Celda<N>(text);
}

// Amounts of the detail tables: the patterns the listings use, written straight.
QString monto(const QString& text, vb::AmountPattern pattern = vb::kGroupedCents) {
    return AlineaDerecha(vb::formatAmount(text, pattern), 15);
}

QString periodo(const QString& perTri) {
    const QStringView p(perTri);
    QString out;
    out.reserve(7);
    // Last two characters, "/", first four: "202304" becomes "04/2023". A short "12" gives
    // "12/12".
    out.append(p.last(std::min<qsizetype>(2, p.size()))).append(u'/').append(part(p, 0, 4));
    return out;
}

// The description of a code, read once per report.
QString descripcion(ReportRun& run, const QString& numero, const QString& argumento) {
    return run.descripciones.get({numero, argumento}, [&] {
        return DescripcionParam(*run.declaracion().database, numero, argumento);
    });
}

// The name of an agent, read once per report.
QString agente(ReportRun& run, const QString& box, const QString& tipDoc, const QString& numDoc) {
    // The cache key holds the box as well, so the same agent listed under two boxes is read twice.
    return run.agentes.get({box, {tipDoc, numDoc}},
                           [&] { return NombreAgente(run.declaracion(), box, tipDoc, numDoc); });
}

template <std::size_t Width> Celda<Width> tipoCorto(ReportRun& run, const QString& code, int take) {
    // Takes `take` characters of the document type's description, starting at character 31.
    return fit<Width>(part(descripcion(run, schema::param::kTiposDocumento, code), 31, take));
}

QString sumOf(db::Database& base, const QString& sql, const QVariantList& params) {
    vb::AmountSum sum;
    db::Cursor rows(base, sql, params);
    while (rows.next()) {
        std::string_view amount = rows.text(0);
        // Only spaces are stripped from both ends of the amount before it is added to the sum.
        while (!amount.empty() && amount.front() == ' ')
            amount.remove_prefix(1);
        while (!amount.empty() && amount.back() == ' ')
            amount.remove_suffix(1);
        sum.add(amount);
    }
    // A negative total prints as "0"; any other total is written with vb::CStr.
    if (sum.total() < vb::Decimal(0))
        return QStringLiteral("0");
    return vb::CStr(sum.total());
}

} // namespace

QString DescripcionParam(db::Database& base, const QString& numero, const QString& argumento) {
    return app::LeeParam(base, numero, argumento, 40, 1);
}

QString NombreAgente(const PrintedReturn& r, const QString& box, const QString& tipDoc,
                     const QString& numDoc) {
    // A sent return names its agents from the headers of its own sending.
    const schema::ReturnKey key = r.clave();
    // Only fixed table and column names enter the statement text. The key's values, box, document
    // type and number are all bound. LIMIT 1 takes the first matching header.
    const QString sql =
        QStringLiteral("SELECT [des_razon], [des_ape_pat], [des_ape_mat], [des_nombres] FROM [") +
        tablaLeida(r, QStringLiteral("F7718RETCAB")) + QStringLiteral("] WHERE ") + key.condition() +
        QStringLiteral(" AND [casilla] = ? AND [tip_doc_ret] = ? AND [num_doc_ret] = ? LIMIT 1");
    const db::Recordset rs = r.database->query(sql, key.values() << box << tipDoc << numDoc);
    if (rs.empty())
        return {};
    // des_razon and des_ape_pat are joined with no space between them, and the other parts with
    // one space each. Trim removes only the spaces left at either end by empty parts.
    return vb::Trim(rs.text(0, 0) + rs.text(0, 1) + QStringLiteral(" ") + rs.text(0, 2) +
                    QStringLiteral(" ") + rs.text(0, 3));
}

QString SumaColumnaCasilla(const PrintedReturn& r, const QString& table, const QString& column,
                           const QString& box) {
    QVariantList params;
    const QString where = condiciones(r, params, box);
    // Each row's only selected column is the one summed; tablaLeida picks the history twin for a
    // sent return.
    return sumOf(*r.database,
                 QStringLiteral("SELECT [") + column + QStringLiteral("] FROM [") + tablaLeida(r, table) +
                     QStringLiteral("]") + where,
                 params);
}

QString SumaColumnaTabla(const PrintedReturn& r, const QString& table, const QString& column) {
    // An empty box adds no box filter, so every row of the return in that table is summed.
    return SumaColumnaCasilla(r, table, column, QString());
}

void pTitulosColumnasCasilla(ReportRun& run, const QString& box, const QString& table) {
    // Every heading of a box listing is bold at y 2600, in the run's default size.
    constexpr int y = 2600;
    const auto heads = [&](std::initializer_list<std::pair<int, QString>> list) {
        for (const auto& [x, text] : list)
            run.texto(x, y, text, true);
    };
    // The box is compared trimmed, so " 107 " takes the 107 headings.
    const QString b = vb::Trim(box);
    if (b == QStringLiteral("107")) {
        heads({{300, QStringLiteral("Tipo   ")},
               {1300, QStringLiteral("Num. Docum.")},
               {2600, QStringLiteral("Apelli.,Nom./Raz. Soc.")},
               {5000, QStringLiteral("Período")},
               {5900, QStringLiteral("Tipo")},
               {7000, QStringLiteral("Serie")},
               {7700, QStringLiteral("Número")},
               {8700, QStringLiteral("Fecha")},
               {9700, QStringLiteral("Ing. Atribuido")}});
    } else if (b == QStringLiteral("108") || b == QStringLiteral("111") || b == QStringLiteral("130") ||
               b == QStringLiteral("131")) {
        heads({{300, QStringLiteral("Tipo")},
               {1300, QStringLiteral("Num. Docum.")},
               {2800, QStringLiteral("Apellidos,Nombres/Razón Social")},
               {6750, QStringLiteral("Período")}});
        // Boxes 130 and 131 share the "Monto Retenido" heading at x 8200.
        if (b == QStringLiteral("108"))
            run.texto(7900, y, QStringLiteral("Ingreso atribuido"), true);
        else if (b == QStringLiteral("111"))
            run.texto(7900, y, QStringLiteral("Remuner.  mensual"), true);
        else
            run.texto(8200, y, QStringLiteral("Monto Retenido"), true);
    } else if (b == QStringLiteral("522")) {
        heads({{300, QStringLiteral("Número de RUC")},
               {2800, QStringLiteral("Razón Social")},
               {7800, QStringLiteral("Monto Retenido al 31/12/") + schema::ejercicio()}});
    } else if (b == QStringLiteral("519")) {
        heads({{300, QStringLiteral("Num. Docum.")},
               {2200, QStringLiteral("Apellidos,Nombres/Razón Social")},
               {6100, QStringLiteral("Fecha de la donación")},
               {8900, QStringLiteral("Monto de la donación")}});
    } else if (b == QStringLiteral("154") || b == QStringLiteral("157") || b == QStringLiteral("124") ||
               b == QStringLiteral("132") || b == QStringLiteral("539") || b == QStringLiteral("540")) {
        // The credits of boxes 154 and 157 take the heads of the other legal-norm listings.
        heads({{300, QStringLiteral("Tipo")},
               {3300, QStringLiteral("Número")},
               {7600, QStringLiteral("Monto")}});
    } else if (b == QStringLiteral("133")) {
        heads({{300, QStringLiteral("Período")},
               {1100, QStringLiteral("Form.")},
               {1700, QStringLiteral("Nro Ord Ope")},
               {2900, QStringLiteral("Fecha de pago")},
               {5000, QStringLiteral("Pag.sin Int.")},
               {6600, QStringLiteral("Intereses")},
               {8000, QStringLiteral("Pago Total")},
               {9400, QStringLiteral("Ing. Grav. Decl.")}});
    } else if (b == QStringLiteral("128")) {
        heads({{300, QStringLiteral("Período")},
               {1100, QStringLiteral("Form.")},
               {1700, QStringLiteral("N.Ord.Ope.")},
               {3000, QStringLiteral("Fec.Pago")},
               {4400, QStringLiteral("Pago Sin Interés")},
               {7800, QStringLiteral("Interés")},
               {9600, QStringLiteral("Pago Total")}});
    } else if (b == QStringLiteral("122")) {
        heads({{300, QStringLiteral("País")}, {7900, QStringLiteral("Monto del Impuesto")}});
    } else if (b == QStringLiteral("127")) {
        heads({{300, QStringLiteral("Período")},
               {1100, QStringLiteral("Form.")},
               {1700, QStringLiteral("N. Ord.")},
               {2700, QStringLiteral("Fec.Pago")},
               {3700, QStringLiteral("Saldo")},
               {4700, QStringLiteral("Exp.")},
               {5400, QStringLiteral("Otr.Créd.")},
               {6400, QStringLiteral("P.Sin Int")},
               {8000, QStringLiteral("Total")},
               {9000, QStringLiteral("Int.")},
               {10000, QStringLiteral("Pag.Tot.")}});
    } else if (b.isEmpty() && table == QStringLiteral("F7716CONDOMI")) {
        heads({{300, QStringLiteral("Tipo Documento")}, {2630, QStringLiteral("Número de Documento")}});
    } else if (b.isEmpty() && table == QStringLiteral("F7716FIDEI")) {
        heads({{300, QStringLiteral("Fiduciario")},
               {2430, QStringLiteral("Fideicomitente")},
               {4700, QStringLiteral("Tipo de Patrimonio")},
               {7170, QStringLiteral("Tipo de Fideicomiso")},
               {9490, QStringLiteral("Saldo 31/12/") + schema::ejercicio()}});
    }
}

void pTitulosColumnasTabla(ReportRun& run, int y, const QString& table) {
    // Only the dividend table has headings drawn here; any other table gets none.
    if (table != QStringLiteral("F7712DIVIDEND"))
        return;
    // Unlike pTitulosColumnasCasilla, these headings use the annex letter size.
    const int size = run.letraAnexo;
    run.texto(300, y, QStringLiteral("R.U.C."), true, size);
    run.texto(kRazonDividendoX, y, QStringLiteral("Razón Social"), true, size);
    run.texto(5550, y, QStringLiteral("Fecha de Pago Dividendo"), true, size);
    // Apart from the heading before it, which runs to x 7490.
    run.texto(7750, y, QStringLiteral("Dividendo Percibido"), true, size);
    run.texto(9800, y, QStringLiteral("Retención"), true, size);
}

namespace {

QString consultaAnexo(const PrintedReturn& r, const QString& table, const QString& box,
                      QVariantList& params) {
    return QStringLiteral("SELECT * FROM [") + tablaLeida(r, table) + QStringLiteral("]") +
           condiciones(r, params, box);
}

} // namespace

// The cursor is built in an immediately run lambda because its statement depends on table_ and
// box_. Those members must therefore be declared, and so initialised, before rows_.
FilasAnexo::FilasAnexo(const PrintedReturn& r, QString table, QString box)
    : table_(std::move(table)), box_(std::move(box)), rows_([&] {
          QVariantList params;
          const QString sql = consultaAnexo(r, table_, box_, params);
          return db::Cursor(*r.database, sql, params);
      }()) {
    // A negative index marks a column the table lacks. text() then gives an empty string, and
    // fitInto leaves its output as it is.
    const std::vector<int> found = rows_.columnIndexes(kColumnNames);
    std::copy(found.begin(), found.end(), columns_.begin());
}

bool FilasAnexo::next() {
    if (!rows_.next())
        return false;
    // count_ counts the rows read so far.
    ++count_;
    return true;
}

const QString& FilasAnexo::text(Col column) {
    const auto c = static_cast<std::size_t>(column);
    // Each column keeps a single QString, reused from row to row. The returned reference holds the
    // current row's value until text() is next called for that same column.
    QString& kept = texts_[c];
    if (columns_[c] < 0)
        kept.clear();
    else
        rows_.textInto(columns_[c], kept);
    return kept;
}

void FilasAnexo::fitInto(Col column, std::span<char16_t> out) {
    const int index = columns_[static_cast<std::size_t>(column)];
    if (index < 0)
        return;
    // Codes and numbers are plain ASCII: taken from the engine's bytes without a text between.
    const std::string_view bytes = rows_.text(index);
    const auto ascii = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > 0 && u < 0x80;
    };
    // Real values, and texts with a zero or non-ASCII byte, go through text() to be converted
    // whole. At most out.size() units are copied, and any units of out beyond the text keep what
    // they held.
    if (rows_.isReal(index) || !std::all_of(bytes.begin(), bytes.end(), ascii)) {
        const QString& whole = text(column);
        std::copy_n(whole.utf16(), std::min<std::size_t>(static_cast<std::size_t>(whole.size()), out.size()),
                    out.begin());
        return;
    }
    // Each ASCII byte becomes the UTF-16 unit of the same value: "20100" fills 5 of a 15-unit
    // span.
    const std::size_t take = std::min(bytes.size(), out.size());
    std::transform(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(take), out.begin(),
                   [](char c) { return static_cast<char16_t>(c); });
}

void pGrabaFilaAnexo(ReportRun& run, int y, FilasAnexo& filas) {
    const int size = run.letraAnexo;
    using C = FilasAnexo::Col;
    const auto col = [&](C column) -> const QString& { return filas.text(column); };
    const auto put = [&](int x, QStringView text) { run.texto(x, y, text, false, size); };
    const auto end = [&](int x, qsizetype letters) { return finDeTexto(x, letters, size); };
    const auto putIn = [&](int x, QStringView text, Columna columna) {
        run.textoEnColumna(x, y, text, columna, size);
    };
    // Amounts side by side after what ends at `after`, each 15 letters from its x and kept apart
    // from the one before it.
    const auto amounts = [&](int after, std::initializer_list<std::pair<int, C>> list,
                             vb::AmountPattern pattern = vb::kGroupedCents) {
        // Each amount's cell runs from the previous cell's right edge plus kHuecoColumnas to the
        // end of 15 letters from its own x. The first one starts just past `after` plus the gap.
        int left = after + kHuecoColumnas;
        for (const auto& [x, column] : list) {
            const int right = end(x, 15);
            putIn(x, monto(col(column), pattern), {left, right});
            left = right + kHuecoColumnas;
        }
    };
    const QString& table = filas.table();
    const QString& box = filas.box();
    const QString b = vb::Trim(box);
    if (table == QStringLiteral("F7716RETDET")) {
        // tipo refers to tip_doc_ret's kept text, which reading other columns does not overwrite.
        const QString& tipo = col(C::tip_doc_ret);
        put(300, tipoCorto<10>(run, tipo, 9));
        put(1300, filas.fitted<15>(C::num_doc_ret));
        put(2600, fit<22>(part(agente(run, box, tipo, col(C::num_doc_ret)), 0, 22)));
        put(5000, periodo(col(C::per_tri)));
        // Document type 99 gets no voucher columns, but its amount is still printed.
        if (vb::Val(tipo) != vb::Decimal(99)) {
            // The voucher type is left-padded with zeros before the lookup: "1" becomes "01", and
            // a longer code stays as it is.
            const QString tipoCp = col(C::tip_cp).rightJustified(2, u'0');
            put(5900, fit<20>(part(descripcion(run, schema::param::kComprobantes, tipoCp), 0, 9)));
            put(7000, filas.fitted<4>(C::num_serie_cp));
            put(7600, filas.fitted<8>(C::num_cp));
            put(8500, fit<10>(vb::dmyFromStored(col(C::fec_emision_cp))));
        }
        amounts(end(8500, 10), {{9500, C::mto_imp_cp}});
    } else if (table == QStringLiteral("F7716DETRTA")) {
        const QString& tipo = col(C::tip_doc_ret);
        put(300, tipoCorto<5>(run, tipo, 9));
        put(1300, filas.fitted<15>(C::num_ruc));
        put(2800, fit<40>(agente(run, box, tipo, col(C::num_ruc))));
        put(6750, periodo(col(C::per_tri)));
        put(8200, monto(col(C::mto_retenido)));
    } else if (table == QStringLiteral("F7718RETCAB")) {
        // The agent name is fetched once and used by both layouts below.
        const Celda<40> name = fit<40>(agente(run, box, col(C::tip_doc_ret), col(C::num_doc_ret)));
        if (b == QStringLiteral("519")) {
            put(300, filas.fitted<15>(C::num_doc_ret));
            put(2200, name);
            put(6700, fit<10>(vb::Trim(vb::dmyFromStored(col(C::fec_donacion)))));
            put(8800, monto(col(C::mto_total)));
        } else {
            put(300, filas.fitted<15>(C::num_doc_ret));
            put(2800, name);
            put(8200, monto(col(C::mto_total)));
        }
    } else if (table == QStringLiteral("F7716NORMAS")) {
        put(300, fit<20>(vb::Trim(descripcion(run, schema::param::kNormas, col(C::tip_nor)))));
        put(3300, filas.fitted<15>(C::num_nor));
        put(7000, monto(col(C::mto_retenido)));
    } else if (table == QStringLiteral("F7716PAGOS")) {
        put(300, periodo(col(C::per_tri)));
        put(1100, filas.fitted<4>(C::num_for));
        put(1700, filas.fitted<10>(C::num_ord));
        put(2900, fit<10>(vb::dmyFromStored(col(C::fec_pago))));
        if (b == QStringLiteral("133"))
            amounts(
                end(2900, 10),
                {{4500, C::mto_trib}, {6000, C::mto_int}, {7500, C::mto_tot_pag}, {9000, C::mto_gravado}});
        else
            amounts(end(2900, 10), {{4500, C::mto_trib}, {7000, C::mto_int}, {9000, C::mto_tot_pag}});
    } else if (table == QStringLiteral("F7716FEXT")) {
        put(300, fit<40>(vb::Trim(descripcion(run, schema::param::kPaises, col(C::cod_pais)))));
        put(8000, monto(col(C::mto_retenido)));
    } else if (table == QStringLiteral("F7716PAGCTA")) {
        put(300, periodo(col(C::per_tri)));
        put(1100, filas.fitted<4>(C::num_for));
        // The order number is bounded between the end of the form number plus the gap and the
        // date's x minus the gap.
        putIn(1600, filas.fitted<10>(C::num_ord), {end(1100, 4) + kHuecoColumnas, 2580 - kHuecoColumnas});
        put(2580, fit<10>(vb::dmyFromStored(col(C::fec_pago))));
        amounts(end(2580, 10), {{3000, C::mto_sal},
                                {4000, C::mto_com},
                                {5000, C::mto_otr},
                                {6000, C::mto_sin_int},
                                {7400, C::mto_trib},
                                {8400, C::mto_int},
                                {9600, C::mto_tot_pag}});
    } else if (table == QStringLiteral("F7716CONDOMI")) {
        put(300, tipoCorto<10>(run, col(C::tip_doc_con), 9));
        put(2600, filas.fitted<15>(C::num_ruc));
    } else if (table == QStringLiteral("F7716FIDEI")) {
        put(300, tipoCorto<7>(run, col(C::tip_doc_fiduciario), 7));
        put(1100, filas.fitted<15>(C::num_doc_fiduciario));
        put(2400, tipoCorto<7>(run, col(C::tip_doc_fideicomitente), 7));
        put(3300, filas.fitted<15>(C::num_doc_fideicomitente));
        put(4700,
            fit<19>(part(descripcion(run, schema::param::kPatrimonios, col(C::tip_patrimonio)), 0, 19)));
        // The free-text description is shown only for patrimony type 7, cut to 17 characters and
        // right-aligned in 17.
        if (vb::Val(col(C::tip_patrimonio)) == vb::Decimal(7))
            put(5300, AlineaDerecha(col(C::des_tip_patrimonio).left(17), 17));
        put(7200,
            fit<10>(part(descripcion(run, schema::param::kFideicomisos, col(C::tip_fideicomiso)), 0, 10)));
        if (vb::Val(col(C::tip_fideicomiso)) == vb::Decimal(7))
            put(7800, AlineaDerecha(col(C::des_tip_fideicomiso).left(16), 16));
        put(9500, monto(col(C::mto_saldo)));
    } else if (table == QStringLiteral("F7712DIVIDEND")) {
        put(300, filas.fitted<15>(C::num_ruc));
        put(kRazonDividendoX, fit<40>(vb::Trim(col(C::des_entpagadora))));
        put(5550, fit<10>(vb::Trim(vb::dmyFromStored(col(C::fec_retenida)))));
        // Dividend amounts use the kGroupedUnits pattern instead of the cents pattern of the other
        // listings.
        amounts(end(5550, 10), {{7550, C::mto_distribuido}, {kRetenidoDividendoX, C::mto_retenido}},
                vb::kGroupedUnits);
    }
}

} // namespace printing
