/*
 * Exercises GeneraDeclaracion's annex pages by filling detail tables of an installed database and
 * reading back the commands it writes. The fixture ties one PrintedReturn to that database.
 * Helpers insert rows under the return's fixed key columns, run one or more annex groups into a
 * buffer, and decode the cp1252 output into non-empty lines split on CRLF. Assertions match whole
 * "pPos|x|y|text|bold|size|page|" lines or regexes over them. They pin each text's position, the
 * page breaks, row steps of 270 from y 2870, and the count and total lines.
 */
#include "platform/text/cp1252.h"
#include "printing/command_reader.h"
#include "printing/printed_return/annexes.h"
#include "printing/printed_return/imprime_reporte.h"
#include "printing/render/reading_pass.h"
#include "tests/support/installed_database.h"

#include <QBuffer>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace printing;

namespace {

class Annexes : public ::testing::Test {
protected:
    InstalledDatabase installed;
    // Every test fills this return's ruc, periodo and nombre in SetUp, and some set history or
    // boxes on top.
    PrintedReturn r;

    void SetUp() override {
        r.database = &installed.database();
        r.ruc = QStringLiteral("10123456789");
        r.periodo = QStringLiteral("2009");
        r.nombre = QStringLiteral("PEREZ LOPEZ JUAN");
    }

    // A row of the return in a detail table (its history twin with the sending's correl).
    void insert(const QString& table, const QStringList& columns, const QVariantList& values,
                const QString& correl = {}) {
        // Every row carries the same key values: type 6, the return's ruc, periodo 2009,
        // formulario 7724 and cnumero 000000. Correl is added only for history tables.
        QStringList names{"tip_doc_d", "doc_id_d", "periodo", "formulario", "cnumero"};
        QVariantList params{6, r.ruc, QStringLiteral("2009"), QStringLiteral("7724"),
                            QStringLiteral("000000")};
        if (!correl.isEmpty()) {
            names << QStringLiteral("Correl");
            params << correl;
        }
        names += columns;
        params += values;
        // One "?" per column; the values are bound in the same order as the names.
        QStringList marks;
        for (qsizetype i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        // Joining with "], [" inside the outer brackets quotes each name, e.g. "[tip_doc_d],
        // [doc_id_d]".
        installed.database().execute(QStringLiteral("INSERT INTO [%1] ([%2]) VALUES (%3)")
                                         .arg(table, names.join(QStringLiteral("], [")), marks.join(u',')),
                                     params);
    }

    void coOwners(int count, const QString& table = QStringLiteral("F7716CONDOMI"),
                  const QString& correl = {}) {
        for (int i = 0; i < count; ++i)
            insert(table, {"tip_doc_con", "num_RUC"},
                   {6, QStringLiteral("2010000%1").arg(i, 4, 10, QLatin1Char('0'))}, correl);
    }

    QStringList run(std::set<GrupoAnexo> grupos, std::int16_t* hojas = nullptr) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // The returned page count goes out through hojas only when the caller asks for it.
        const std::int16_t pages = GeneraDeclaracion(r, {OpcionImpresion::Anexo, std::move(grupos)}, buffer);
        if (hojas != nullptr)
            *hojas = pages;
        QStringList lines = vb::fromCp1252(buffer.data()).split(QStringLiteral("\r\n"));
        // Removing empty strings also drops the one left after the final CRLF.
        lines.removeAll(QString());
        return lines;
    }

    static QStringList matching(const QStringList& lines, const QString& pattern) {
        // filter keeps every line the regex matches anywhere, so patterns anchor with "^" when the
        // x must be the first field.
        return lines.filter(QRegularExpression(pattern));
    }
};

} // namespace

TEST_F(Annexes, EmptyListingsStillPrintTheirPages) {
    std::int16_t hojas = 0;
    const QStringList lines = run({GrupoAnexo::RentasTrabajo}, &hojas);
    // With no rows the group still gives 5 pages, joined by 4 page breaks, and prints no count
    // line at x 300.
    EXPECT_EQ(hojas, 5);
    EXPECT_EQ(lines.count(QStringLiteral("pNuevaHoja")), 4);
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|3000|2260|Cuarta Categoría - Casilla 107|True|14|0|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|9700|2600|Ing. Atribuido|True|8|0|")));
    EXPECT_TRUE(matching(lines, QStringLiteral("^pPos\\|300\\|\\d+\\|Cantidad")).isEmpty());
}

TEST_F(Annexes, ACoOwnerListingBreaksItsPagesWhereTheLayoutSays) {
    struct Case {
        int rows;
        int pages;
        QString countLine;
    };
    // Rows sit at 2870 + 270·i on page 0. With 3 rows the count follows at 3680, and with 40 rows
    // (last at 13400) at 13670. With 42 rows the last row is at 13940, so the count moves to page
    // 1 at 2800. The 43rd row itself goes to page 1.
    for (const Case& c : {Case{40, 2, "pPos|300|13670|Cantidad total de registros : 40|False|8|0|"},
                          Case{42, 2, "pPos|300|2800|Cantidad total de registros : 42|False|8|1|"},
                          Case{43, 2, "pPos|300|3100|Cantidad total de registros : 43|False|8|1|"},
                          Case{3, 1, "pPos|300|3680|Cantidad total de registros : 3|False|8|0|"}}) {
        // The table is emptied before each case so that row counts do not add up.
        installed.database().execute(QStringLiteral("DELETE FROM [F7716CONDOMI]"));
        coOwners(c.rows);
        std::int16_t hojas = 0;
        const QStringList lines = run({GrupoAnexo::Condominos}, &hojas);
        EXPECT_EQ(hojas, c.pages) << c.rows;
        EXPECT_TRUE(lines.contains(c.countLine)) << c.rows;
    }
    // The 43rd row stands at the top of the continuation page, under the title at x 2000.
    installed.database().execute(QStringLiteral("DELETE FROM [F7716CONDOMI]"));
    coOwners(43);
    const QStringList lines = run({GrupoAnexo::Condominos});
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|2600|2830|20100000042    |False|8|1|")));
    EXPECT_TRUE(
        lines.contains(QStringLiteral("pPos|2000|2260|Información complementaria - Condóminos|True|14|1|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|2600|13940|20100000041    |False|8|0|")));
}

TEST_F(Annexes, VoucherRowsShowNamesTypesDatesAndAmounts) {
    // The type column shows the text after the padded 31 characters, "RUC", and not the long
    // description.
    installed.insertParam(QStringLiteral("044"), QStringLiteral("6"),
                          QStringLiteral("REGISTRO UNICO DE CONTRIBUYENTE").leftJustified(31) +
                              QStringLiteral("RUC"));
    // A voucher's tip_cp of 2 is shown through code "02", cut to "RECIBO PO" in its column.
    installed.insertParam(QStringLiteral("233"), QStringLiteral("02"),
                          QStringLiteral("RECIBO POR HONORARIOS"));
    // The payer's name comes from this header row. With des_ape_mat empty, it reads "GARCIA  ANA",
    // with two blanks.
    insert(QStringLiteral("F7718RETCAB"),
           {"casilla", "tip_doc_ret", "num_doc_ret", "des_razon", "des_ape_pat", "des_ape_mat", "des_nombres",
            "mto_total", "fec_donacion"},
           {"107", 6, "20100070970", "", "GARCIA", "", "ANA", "1500", "1899-01-01"});
    const QStringList voucher{"casilla",      "tip_doc_ret", "num_doc_ret",    "per_tri",   "tip_cp",
                              "num_serie_cp", "num_cp",      "fec_emision_cp", "mto_imp_cp"};
    // per_tri 200903 prints as 03/2009, the issue date as 15/03/2009, and 2000 as a right-aligned
    // 2,000.00.
    insert(QStringLiteral("F7716RETDET"), voucher,
           {"107", 6, "20100070970", "200903", 2, "0001", "00000123", "2009-03-15", "2000"});
    insert(QStringLiteral("F7716RETDET"), voucher,
           {"107", 99, "SIN RUC", "200904", 2, "0001", "00000124", "2009-04-15", "-2500.5"});
    const QStringList lines = run({GrupoAnexo::RentasTrabajo});
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|300|2870|RUC       |False|8|0|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|2600|2870|GARCIA  ANA           |False|8|0|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|5000|2870|03/2009|False|8|0|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|5900|2870|RECIBO PO           |False|8|0|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|8500|2870|15/03/2009|False|8|0|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|9500|2870|       2,000.00|False|8|0|")));
    // A payer of type 99 shows no voucher columns; the credit note makes the sum negative: 0.
    EXPECT_TRUE(matching(lines, QStringLiteral("^pPos\\|(5900|7000|7600|8500)\\|3140\\|")).isEmpty());
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|9500|3140|      -2,500.50|False|8|0|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|6000|3410|Total ingreso atribuido :|False|8|0|")));
    // The two amounts give 2000 − 2500.50 = −500.50. The total line accepts "0" with or without
    // decimals.
    EXPECT_EQ(matching(lines, QStringLiteral("^pPos\\|9500\\|3410\\| +0[.0]*\\|False\\|8\\|0\\|$")).size(),
              1);
    // Only the one header row with casilla 107 counts, so the sum is its 1500.
    EXPECT_EQ(SumaColumnaCasilla(r, QStringLiteral("F7718RETCAB"), QStringLiteral("mto_total"),
                                 QStringLiteral("107")),
              QStringLiteral("1500"));
}

// Names and codes are looked up once per report: each row still shows its own payer and type,
// and a later report sees what changed in between.
TEST_F(Annexes, EachVoucherShowsItsOwnPayerAndType) {
    installed.insertParam(QStringLiteral("044"), QStringLiteral("6"),
                          QString(31, u' ') + QStringLiteral("RUC"));
    installed.insertParam(QStringLiteral("044"), QStringLiteral("1"),
                          QString(31, u' ') + QStringLiteral("DNI"));
    const QStringList header{"casilla",     "tip_doc_ret", "num_doc_ret", "des_razon",   "des_ape_pat",
                             "des_ape_mat", "des_nombres", "mto_total",   "fec_donacion"};
    insert(QStringLiteral("F7718RETCAB"), header,
           {"107", 6, "20100070970", "ALFA SA", "", "", "", "1", "1899-01-01"});
    insert(QStringLiteral("F7718RETCAB"), header,
           {"107", 1, "20100070970", "BETA LUIS", "", "", "", "1", "1899-01-01"});
    insert(QStringLiteral("F7718RETCAB"), header,
           {"107", 6, "20200070970", "GAMMA SAC", "", "", "", "1", "1899-01-01"});
    const QStringList voucher{"casilla",      "tip_doc_ret", "num_doc_ret",    "per_tri",   "tip_cp",
                              "num_serie_cp", "num_cp",      "fec_emision_cp", "mto_imp_cp"};
    const struct {
        int tipo;
        const char* numero;
    } payers[] = {{6, "20100070970"}, {1, "20100070970"}, {6, "20200070970"}, {6, "20100070970"}};
    for (int i = 0; i < 4; ++i)
        insert(QStringLiteral("F7716RETDET"), voucher,
               {"107", payers[i].tipo, payers[i].numero, "200903", 2, "0001", QString::number(i),
                "2009-03-15", "10"});
    // Each row's type and name, in the listing's order (the table's key).
    const auto rowsOf = [&](const QStringList& lines) {
        // For each of the four row heights, the text at x 300 (type) and x 2600 (name) is joined
        // with "/". A missing cell gives an empty part.
        QStringList rows;
        for (const char* y : {"2870", "3140", "3410", "3680"}) {
            const auto at = [&](int x) {
                return matching(lines, QStringLiteral("^pPos\\|%1\\|%2\\|").arg(x).arg(QLatin1String(y)))
                    .value(0)
                    .section(u'|', 3, 3)
                    .trimmed();
            };
            rows << at(300) + QStringLiteral("/") + at(2600);
        }
        return rows;
    };
    EXPECT_EQ(rowsOf(run({GrupoAnexo::RentasTrabajo})),
              (QStringList{"DNI/BETA LUIS", "RUC/ALFA SA", "RUC/ALFA SA", "RUC/GAMMA SAC"}));

    // Only the name changes between the two runs. The second listing must show it in both of
    // ALFA's rows.
    installed.database().execute(QStringLiteral("UPDATE [F7718RETCAB] SET [des_razon] = 'ALFA NUEVA'"
                                                " WHERE [des_razon] = 'ALFA SA'"));
    EXPECT_EQ(rowsOf(run({GrupoAnexo::RentasTrabajo})),
              (QStringList{"DNI/BETA LUIS", "RUC/ALFA NUEVA", "RUC/ALFA NUEVA", "RUC/GAMMA SAC"}));
}

TEST_F(Annexes, ASentReturnIsListedFromItsSending) {
    coOwners(2);
    // The current table holds 2 rows, sending 003 holds 5 and sending 004 holds 1. Only the 5 of
    // 003 may be counted: 2870 + 5·270 = 4220.
    coOwners(5, QStringLiteral("HF7716CONDOMI"), QStringLiteral("003"));
    coOwners(1, QStringLiteral("HF7716CONDOMI"), QStringLiteral("004"));
    r.historico = true;
    r.correl = QStringLiteral("003");
    EXPECT_TRUE(run({GrupoAnexo::Condominos})
                    .contains(QStringLiteral("pPos|300|4220|Cantidad total de registros : 5|False|8|0|")));
}

TEST_F(Annexes, DividendsFitTwentySevenRowsAndTotalTheirColumns) {
    // The 27th row lands at 2870 + 26·270 = 9890 and fills page 0. Count and totals go to page 1
    // at 2800: 27·1000 = 27,000 distributed and 27·41 = 1,107 withheld.
    for (int i = 0; i < 27; ++i)
        insert(QStringLiteral("F7712DIVIDEND"),
               {"num_RUC", "des_entpagadora", "fec_retenida", "mto_distribuido", "mto_retenido"},
               {QStringLiteral("201000%1").arg(i, 5, 10, QLatin1Char('0')), "MINERA SA", "2009-06-30", "1000",
                "41"});
    std::int16_t hojas = 0;
    const QStringList lines = run({GrupoAnexo::Dividendos}, &hojas);
    EXPECT_EQ(hojas, 2);
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|3000|2260|DIVIDENDOS PERCIBIDOS|True|13|0|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|7550|9890|          1,000|False|7|0|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|7550|2800|         27,000|False|7|1|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|9700|2800|          1,107|False|7|1|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|5550|2870|30/06/2009|False|7|0|")));
}

// With a box 873 to 875 ticked the count and totals stand also under a listing without rows, and
// in the same columns as the rows, inside the frame.
TEST_F(Annexes, TheOtherDividendLayoutTotalsUnderTheColumnsEvenWithoutRows) {
    for (const int box : {873, 874, 875}) {
        SCOPED_TRACE(box);
        // BorraArray runs before each box is set, so only the box under test is ticked.
        r.BorraArray();
        r.setCasilla(box, QStringLiteral("1"));
        const QStringList lines = run({GrupoAnexo::Dividendos});
        // The frame starts at y 2530, the same height as the count and the totals, which stand
        // inside it.
        EXPECT_TRUE(lines.contains(QStringLiteral("pCuadro|290|2530|11000|2800|0|")));
        EXPECT_TRUE(
            lines.contains(QStringLiteral("pPos|300|2530|Cantidad total de registros  : 0|False|7|0|")));
        EXPECT_TRUE(lines.contains(QStringLiteral("pPos|5550|2530|Totales :|False|7|0|")));
        EXPECT_TRUE(lines.contains(QStringLiteral("pPos|7550|2530|              0|False|7|0|")));
        EXPECT_TRUE(lines.contains(QStringLiteral("pPos|9700|2530|              0|False|7|0|")));
    }
    r.BorraArray();
    // With no box ticked and no rows, neither a count nor a totals line appears.
    EXPECT_TRUE(matching(run({GrupoAnexo::Dividendos}), QStringLiteral("Cantidad|Totales")).isEmpty());
}

TEST_F(Annexes, TheLegalTextPageWritesEveryLineWhateverTheBoxes) {
    // Box 200 alone gets a value: it prints as 1,200 in the exempt total. The amount at 15030
    // stays blank.
    r.setCasilla(200, QStringLiteral("1200"));
    const QStringList lines = run({GrupoAnexo::ExoneradasInafectas});
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|300|2540|CASILLA 200 - RENTAS EXONERADAS |True|10|0|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|300|11250|Total rentas exoneradas|True|8|0|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|9275|11250|          1,200|False|8|0|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|300|11720|CASILLA 201 - RENTAS INAFECTAS|True|10|0|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|300|15570|Total rentas inafectas|True|8|0|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|9275|15030|               |False|8|0|")));
    // Every text at x 300 stays on page 0, whatever the boxes hold.
    EXPECT_EQ(matching(lines, QStringLiteral("^pPos\\|300\\|\\d+\\|.*\\|0\\|$")).size(),
              44 + 2); // and two texts of the header
    // Amounts of this page all stand at x 9275, thirteen positions in all.
    EXPECT_EQ(matching(lines, QStringLiteral("^pPos\\|9275\\|")).size(), 13);
    // The font directives come first: the page opens the run.
    EXPECT_EQ(lines.front(), QStringLiteral("<!font!>Courier New<!/font!>"));
}
