/*
 * Tests of TraDatos, which reads one part file through PartReader and stores its lines in the
 * working tables. It reports stored and refused counts and adds each part's sums and boxes to a
 * TotalesParte. Each test writes the part under key "K" and then queries the rows. The agent and
 * voucher parts create or grow header rows in TMP_F7718RETCAB. Later tests cover how one reading
 * of an amount serves the check, the row and the sum, how totals reach box 100 through
 * aplicaTotales, and the plan of the header lookup.
 */
#include "import/apply_totals.h"
#include "import/part_loader.h"
#include "tests/import/import_fixture.h"

#include <gtest/gtest.h>

namespace {

using custom_import::TotalesParte;
using importtest::kAgente;
using importtest::kDeclarante;
using importtest::kOtroAgente;

// The database and totales_ both live for a whole test. A second load sees the rows of the first,
// and its sums add to the earlier ones unless totales_ is reset first.
class Loader : public ::testing::Test {
protected:
    custom_import::PartCounts load(int part, const QStringList& lines, int tipoRenta = 3) {
        const QString path = env_.folder() + custom_import::partFileName(QStringLiteral("K"), part);
        importtest::writeFile(path, importtest::partBytes(lines));
        // The context carries the declarant, the year 2009, the day 2010-03-15 and the income
        // option, which defaults to 3.
        const custom_import::LoadContext context{
            env_.database(),
            {kDeclarante, QStringLiteral("2009"), QDate(2010, 3, 15), &util_},
            custom_import::IncomeChoice::fromOption(tipoRenta)};
        custom_import::PartReader reader(path);
        return custom_import::TraDatos(context, reader, part, totales_);
    }
    QVariant value(const QString& sql, const QVariantList& values = {}) { return env_.value(sql, values); }
    long long count(const char* table) { return env_.count(QString::fromLatin1(table)); }
    // This gives the text of a row of the part totals. It is empty when nothing was added, as
    // ALineAlreadyStoredAddsNothing expects.
    std::string amount(int row) const { return totales_.monto(row).toStdString(); }

    importtest::ImportDatabase env_;
    validation::cValidacion util_;
    TotalesParte totales_;
}; // namespace

// The type comes first and defaults to "6"; every field ends with '|'. For example,
// agentLine(kAgente, "Agente", "200903", "100") gives "6|" + kAgente + "|Agente|200903|100|".
QString agentLine(const QString& number, const char* name, const char* period, const char* amount,
                  const char* type = "6") {
    return QStringLiteral("%1|%2|%3|%4|%5|")
        .arg(QLatin1String(type), number, QLatin1String(name), QLatin1String(period), QLatin1String(amount));
}

TEST_F(Loader, DirectPaymentsOfPart1) {
    const auto counts =
        load(1, {"200903|7746|0000012345|20090415|50|10|2000|", "200904|7742|12346|20090515|50||abc|"});
    // The order number "0000012345" is stored as "12345". The 7746 total of 60.00 matches its tax
    // of 50 plus interest of 10. Row 1's 3000 matches the stored taxable incomes 2000.00 and
    // 1000.00, and row 15's 100 matches the two taxes of 50.
    EXPECT_EQ(counts.stored, 2);
    EXPECT_EQ(value("SELECT [num_ord] FROM [TMP_F7716PAGOS] WHERE [num_for] = '7746'").toString(), "12345");
    EXPECT_EQ(value("SELECT [mto_gravado] FROM [TMP_F7716PAGOS] WHERE [num_for] = '7746'").toString(),
              "2000.00");
    EXPECT_EQ(value("SELECT [mto_tot_pag] FROM [TMP_F7716PAGOS] WHERE [num_for] = '7746'").toString(),
              "60.00");
    EXPECT_EQ(value("SELECT [mto_int] FROM [TMP_F7716PAGOS] WHERE [num_for] = '7742'").toString(), "");
    EXPECT_EQ(value("SELECT [mto_gravado] FROM [TMP_F7716PAGOS] WHERE [num_for] = '7742'").toString(),
              "1000.00");
    EXPECT_EQ(value("SELECT [fec_pago] FROM [TMP_F7716PAGOS] WHERE [num_for] = '7742'").toDate(),
              QDate(2009, 5, 15));
    EXPECT_EQ(value("SELECT [ind_importa] FROM [TMP_F7716PAGOS] LIMIT 1").toString(), "1");
    EXPECT_EQ(amount(1), "3000");
    EXPECT_EQ(amount(15), "100");
    EXPECT_EQ(totales_.casilla(1), "133");
    EXPECT_EQ(totales_.casilla(13), "152");
}

TEST_F(Loader, Part12SumsTheTaxAndStoresNoTaxableIncome) {
    // A part 12 line is stored under box 128 with no taxable income, and its tax of 12.5 goes to
    // row 12.
    load(12, {"200903|7744|1|20090415|12.5|0.5|"});
    EXPECT_EQ(amount(12), "12.5");
    EXPECT_EQ(value("SELECT [casilla] FROM [TMP_F7716PAGOS]").toString(), "128");
    EXPECT_TRUE(value("SELECT [mto_gravado] FROM [TMP_F7716PAGOS]").isNull());
}

TEST_F(Loader, VouchersWithACreditNoteAndTheirPayerHeader) {
    const QString p = kAgente + QStringLiteral("|pagador sa|200904|");
    const auto counts =
        load(3, {"6|" + p + "02|E001|123|20090410|500|", "6|" + p + "07|E001|124|20090411|-150|"});
    EXPECT_EQ(counts.stored, 2);
    EXPECT_EQ(value("SELECT [mto_imp_cp] FROM [TMP_F7716RETDET] WHERE [tip_cp] = 7").toString(), "-150.00");
    EXPECT_EQ(value("SELECT [num_cp] FROM [TMP_F7716RETDET] WHERE [tip_cp] = 2").toString(), "00000123");
    EXPECT_EQ(value("SELECT [fec_emision_cp] FROM [TMP_F7716RETDET] WHERE [tip_cp] = 2").toDate(),
              QDate(2009, 4, 10));
    EXPECT_EQ(amount(3), "350");
    EXPECT_EQ(count("TMP_F7718RETCAB"), 1);
    EXPECT_EQ(value("SELECT [mto_total] FROM [TMP_F7718RETCAB]").toString(), "350.00");
    EXPECT_EQ(value("SELECT [des_razon] FROM [TMP_F7718RETCAB]").toString(), "PAGADOR SA");
    EXPECT_EQ(value("SELECT [fec_donacion] FROM [TMP_F7718RETCAB]").toDate(), QDate(1899, 1, 1));
}

TEST_F(Loader, AgentLinesOfPart4) {
    // The third line repeats an agent and month and is refused. The empty line ends the reading,
    // so the 999 after it is neither stored nor refused, and row 4 is 100 + 50.5 + 30 = 180.5. The
    // type-0 line with 8 digits is stored as type 80 and named "SIN RUC".
    const auto counts = load(
        4, {agentLine(kAgente, "Agente", "200903", "100"), agentLine(kAgente, "Agente", "200904", "50.5"),
            agentLine(kAgente, "Agente", "200904", "70"), agentLine("12345678", "null", "200905", "30", "0"),
            "", agentLine(kOtroAgente, "Despues", "200906", "999")});
    EXPECT_EQ(counts.stored, 3);
    EXPECT_EQ(counts.refused, 1); // the same agent and month again
    EXPECT_EQ(count("TMP_F7716DETRTA"), 3);
    EXPECT_EQ(amount(4), "180.5");
    EXPECT_EQ(
        value("SELECT [mto_total] FROM [TMP_F7718RETCAB] WHERE [num_doc_ret] = ?", {kAgente}).toString(),
        "150.50");
    EXPECT_EQ(value("SELECT [des_razon] FROM [TMP_F7718RETCAB] WHERE [tip_doc_ret] = 80").toString(),
              "SIN RUC");
    EXPECT_EQ(value("SELECT [tip_doc_ret] FROM [TMP_F7716DETRTA] WHERE [num_RUC] = '12345678'").toInt(), 80);
}

TEST_F(Loader, Part5KeepsTheNameNull) {
    // Under box 111 the name "null" is only upper-cased to "NULL", not replaced.
    load(5, {agentLine(kAgente, "null", "200903", "100")});
    EXPECT_EQ(value("SELECT [des_razon] FROM [TMP_F7718RETCAB] WHERE [casilla] = '111'").toString(), "NULL");
}

TEST_F(Loader, AHandEnteredHeaderKeepsItsNameAndGrows) {
    // This header has ind_importa 0. The import keeps its name and flag and only adds to its
    // total: 1000 + 250.40 = 1250.40.
    env_.database().execute("INSERT INTO [TMP_F7718RETCAB] ([casilla], [tip_doc_ret], [num_doc_ret], "
                            "[fec_donacion], [des_razon], "
                            "[des_ape_pat], [des_ape_mat], [des_nombres], [mto_total], [ind_importa]) "
                            "VALUES ('108', 6, ?, '1899-01-01', 'A MANO', '', '', '', '1000', '0')",
                            {kAgente});
    load(4, {agentLine(kAgente, "Otro nombre", "200903", "250.40")});
    EXPECT_EQ(value("SELECT [des_razon] || '/' || [ind_importa] || '/' || [mto_total] FROM [TMP_F7718RETCAB]")
                  .toString(),
              "A MANO/0/1250.40");
}

// A header grown by several lines of a part adds each line to its total as stored, to the cent,
// whichever lines come between.
TEST(HeaderTotals, EachLineAddsToTheTotalAsStored) {
    // Each month a line of the other agent for 7 comes between, so every kAgente line must find
    // its own header again. In the last case, 999999999998.00 + 1 gives 999999999999.00. The next
    // 1 would overflow the column and is refused, and 0.5 then brings the total to
    // 999999999999.50.
    struct Case {
        const char* name;
        const char* before; // the hand-entered total; nullptr: no header before the import
        std::vector<const char*> amounts;
        const char* after;
        int refused = 0;
    };
    const Case cases[] = {
        {"created and grown", nullptr, {"100", "50.5", "0.10"}, "150.60"},
        {"entered by hand and grown", "1000", {"250.40", "100", "0.10"}, "1350.50"},
        {"a total of more decimals rounds at each line", "-0.015", {"0.01", "0.01"}, "0.00"},
        {"a line the total's column cannot take is refused and adds nothing",
         "999999999998.00",
         {"1", "1", "0.5"},
         "999999999999.50",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        importtest::ImportDatabase env;
        const validation::cValidacion util;
        if (c.before != nullptr) {
            env.database().execute("INSERT INTO [TMP_F7718RETCAB] ([casilla], [tip_doc_ret], [num_doc_ret], "
                                   "[fec_donacion], [des_razon], [des_ape_pat], [des_ape_mat], "
                                   "[des_nombres], [mto_total], [ind_importa]) "
                                   "VALUES ('108', 6, ?, '1899-01-01', 'A MANO', '', '', '', ?, '0')",
                                   {kAgente, QString::fromLatin1(c.before)});
        }
        QStringList lines;
        for (std::size_t i = 0; i < c.amounts.size(); ++i) {
            // Each pair gets its own month, so no agent and month repeat and no line is refused as
            // a repeat.
            const QString month = QStringLiteral("2009%1").arg(i + 1, 2, 10, QLatin1Char('0'));
            lines << agentLine(kOtroAgente, "Otro", month.toLatin1().constData(), "7");
            lines << agentLine(kAgente, "Agente", month.toLatin1().constData(), c.amounts[i]);
        }
        const QString path = env.folder() + custom_import::partFileName(QStringLiteral("K"), 4);
        importtest::writeFile(path, importtest::partBytes(lines));
        TotalesParte totales;
        const custom_import::LoadContext context{
            env.database(),
            {kDeclarante, QStringLiteral("2009"), QDate(2010, 3, 15), &util},
            custom_import::IncomeChoice::fromOption(3)};
        custom_import::PartReader reader(path);
        const auto counts = custom_import::TraDatos(context, reader, 4, totales);
        EXPECT_EQ(counts.stored, lines.size() - c.refused);
        EXPECT_EQ(counts.refused, c.refused);
        EXPECT_EQ(env.value("SELECT [mto_total] FROM [TMP_F7718RETCAB] WHERE [num_doc_ret] = ?", {kAgente})
                      .toString()
                      .toStdString(),
                  c.after);
        // The other agent's header starts fresh and takes 7 per month: three months give 21.00.
        EXPECT_EQ(
            env.value("SELECT [mto_total] FROM [TMP_F7718RETCAB] WHERE [num_doc_ret] = ?", {kOtroAgente})
                .toString()
                .toStdString(),
            QString::number(7 * c.amounts.size()).toStdString() + ".00");
    }
}

TEST_F(Loader, EntitiesOfPart6AreTheirOwnHeaders) {
    // Part 6 lines have no period. The second line for the same entity is not stored and adds
    // nothing, and "52280.00" is the box "522" joined to the total "80.00".
    const auto counts =
        load(6, {agentLine(kAgente, "Banco", "", "80"), agentLine(kAgente, "Banco", "", "20")});
    EXPECT_EQ(counts.stored, 1);
    EXPECT_EQ(amount(6), "80");
    EXPECT_EQ(value("SELECT [casilla] || [mto_total] FROM [TMP_F7718RETCAB]").toString(), "52280.00");
}

TEST_F(Loader, PaymentsOnAccountOfPart8) {
    // On the 7742 line, mto_sal is left empty and field 8's 20 becomes both the tax and the total.
    // On the 7741 line, a blank field 8 becomes 0.00 and the tax is 10.00. Row 8 is 20 + 10 = 30.
    load(8, {"200903|7742|15|20090415|10|5|3|20|1|", "200904|7741|16|20090515|10|||||"});
    EXPECT_EQ(value("SELECT [mto_sal] || '/' || [mto_trib] || '/' || [mto_int] || '/' || [mto_tot_pag] FROM "
                    "[TMP_F7716PAGCTA] WHERE [num_for] = '7742'")
                  .toString(),
              "/20.00/0.00/20.00");
    EXPECT_EQ(
        value("SELECT [mto_sin_int] || '/' || [mto_trib] FROM [TMP_F7716PAGCTA] WHERE [num_for] = '7741'")
            .toString(),
        "0.00/10.00");
    EXPECT_EQ(amount(8), "30");
}

TEST_F(Loader, SingleAmountsKeepTheLastLine) {
    // Parts 13 and 14 hold one amount each. The later line replaces the earlier one, and the
    // total's text drops the trailing zero: "250.40" becomes "250.4".
    load(13, {"100|", "250.40|"});
    EXPECT_EQ(amount(13), "250.4");
    load(14, {"0|", "0.40|"});
    EXPECT_EQ(amount(14), "0.4");
}

TEST_F(Loader, ALineAlreadyStoredAddsNothing) {
    load(4, {agentLine(kAgente, "Agente", "200903", "100")});
    // The totals are reset so that row 4 shows only what the second load added. It added nothing,
    // and the header stays at 100.00, not 200.00.
    totales_ = {};
    const auto counts = load(4, {agentLine(kAgente, "Agente", "200903", "100")});
    EXPECT_EQ(counts.stored, 0);
    EXPECT_EQ(amount(4), "");
    EXPECT_EQ(value("SELECT [mto_total] FROM [TMP_F7718RETCAB]").toString(), "100.00");
}

// One reading of an imported amount decides whether the line is taken, what is stored and what is
// added: thousands separators and parentheses are a number's, a letter anywhere is not.
TEST(ImportedAmounts, OneReadingForTheCheckTheRowAndTheSum) {
    struct Case {
        const char* name;
        int part;
        QString line;
        bool stored;
        const char* column; // the stored amount
        const char* total;  // the part's sum: row `part` of the totals
    };
    // A credit note's amount is stored negative whatever sign it is written with: "1,500" is
    // stored as -1500.00. A receipt in parentheses is refused, while a credit note in parentheses
    // is taken.
    const QString payer = QStringLiteral("6|") + kAgente + QStringLiteral("|PAGADOR|200904|");
    const QString voucher = payer + QStringLiteral("02|E001|1|20090410|");
    const QString credit = payer + QStringLiteral("07|E001|2|20090411|");
    const Case cases[] = {
        {"credit note 1,500", 3, credit + "1,500|", true, "-1500.00", "-1500"},
        {"credit note (150)", 3, credit + "(150)|", true, "-150.00", "-150"},
        {"credit note -150", 3, credit + "-150|", true, "-150.00", "-150"},
        {"credit note 12A45", 3, credit + "12A45|", false, "", ""},
        {"credit note 1234.5A", 3, credit + "1234.5A|", false, "", ""},
        {"credit note 1E3", 3, credit + "1E3|", false, "", ""},
        {"receipt 1,500", 3, voucher + "1,500|", true, "1500.00", "1500"},
        {"receipt 12A45", 3, voucher + "12A45|", false, "", ""},
        {"receipt 1234.5A", 3, voucher + "1234.5A|", false, "", ""},
        {"receipt (150)", 3, voucher + "(150)|", false, "", ""},
        {"field 7 of 7746: 1,000", 1, "200903|7746|1|20090415|50||1,000|", true, "1000.00", "1000"},
        {"field 7 of 7756: 2,500.50", 1, "200903|7756|1|20090415|50||2,500.50|", true, "2500.50", "2500.5"},
        {"field 7 of 7746: 12A45", 1, "200903|7746|1|20090415|50||12A45|", false, "", ""},
        {"withheld 0,500", 4, QStringLiteral("6|") + kAgente + "|AGENTE|200903|0,500|", true, "500.00",
         "500"},
    };
    // These are indexed by part number: only parts 1, 3 and 4 are used, and the empty entries fill
    // the gaps.
    const char* columns[] = {"", "mto_gravado", "", "mto_imp_cp", "mto_retenido"};
    const char* tables[] = {"", "TMP_F7716PAGOS", "", "TMP_F7716RETDET", "TMP_F7716DETRTA"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        importtest::ImportDatabase env;
        const validation::cValidacion util;
        TotalesParte totales;
        const QString path = env.folder() + custom_import::partFileName(QStringLiteral("K"), c.part);
        importtest::writeFile(path, importtest::partBytes({c.line}));
        const custom_import::LoadContext context{
            env.database(),
            {kDeclarante, QStringLiteral("2009"), QDate(2010, 3, 15), &util},
            custom_import::IncomeChoice::fromOption(3)};
        custom_import::PartReader reader(path);
        const auto counts = custom_import::TraDatos(context, reader, c.part, totales);
        EXPECT_EQ(counts.stored, c.stored ? 1 : 0);
        const QString stored =
            env.value(QStringLiteral("SELECT [%1] FROM [%2]").arg(columns[c.part], tables[c.part]))
                .toString();
        EXPECT_EQ(stored.toStdString(), c.column);
        EXPECT_EQ(totales.monto(c.part).toStdString(), c.total);
        // Part 3 creates one header per line, so its total must equal the single stored amount.
        if (c.part == 3 && c.stored) {
            EXPECT_EQ(env.value("SELECT [mto_total] FROM [TMP_F7718RETCAB]").toString().toStdString(),
                      c.column);
        }
    }
}

// A taxable income typed with more than two decimals is stored to the cent, and the part's total,
// which box 100 takes, is the sum of what is stored.
TEST_F(Loader, ATaxableIncomeOfThreeDecimalsAddsWhatIsStoredToBox100) {
    // The taxable income is stored to the cent (1000.499 becomes 1000.50) and the total adds the
    // stored values: 1000.50 + 1500.25 + 0.01 = 2500.76. Box 100 shows that sum as "2,501".
    const struct {
        QStringList amounts;
        QStringList stored;
        const char* total;
        const char* box100;
    } cases[] = {
        {{"1000.499"}, {"1000.50"}, "1000.5", "1,001"},
        {{"1500.251"}, {"1500.25"}, "1500.25", "1,500"},
        {{"0.005"}, {"0.01"}, "0.01", "0"},
        {{"1000.499", "1500.251", "0.005"}, {"1000.50", "1500.25", "0.01"}, "2500.76", "2,501"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amounts.join(u' ').toStdString());
        // The table and totals are cleared for each case, so sums from earlier cases do not build
        // up. The order numbers 12345 + i keep the lines apart and put them in order for ORDER BY.
        env_.database().execute(QStringLiteral("DELETE FROM [TMP_F7716PAGOS]"));
        totales_ = {};
        QStringList lines;
        for (int i = 0; i < c.amounts.size(); ++i)
            lines << QStringLiteral("200905|7756|%1|20090520|150|0|%2|").arg(12345 + i).arg(c.amounts[i]);
        ASSERT_EQ(load(1, lines).stored, c.amounts.size());
        QStringList stored;
        env_.database().forEachRow(
            QStringLiteral("SELECT [mto_gravado] FROM [TMP_F7716PAGOS] ORDER BY [num_ord]"), {},
            [&](const QVariantList& row) { stored << row.at(0).toString(); });
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(amount(1), c.total);

        // A fresh engine for each case means box 100 holds only this case's totals.
        const auto engine = importtest::engineFor(env_.database());
        custom_import::aplicaTotales(*engine, env_.database(), totales_);
        EXPECT_EQ(engine->boxes().text(100).toStdString(), c.box100);
    }
}

// One lookup per agent line: served by the key's index, with no sort of its own.
TEST_F(Loader, TheHeaderLookupIsAnIndexSearch) {
    QStringList plan;
    // SQLite's EXPLAIN QUERY PLAN puts its detail text in the last column, which is what is
    // collected. The bound values are box "108", type 6 and kAgente. A "TEMP B-TREE" would mean
    // the query sorts without an index.
    env_.database().forEachRow(QStringLiteral("EXPLAIN QUERY PLAN ") + custom_import::kConsultaPadron,
                               {QStringLiteral("108"), 6, kAgente},
                               [&](const QVariantList& row) { plan << row.back().toString(); });
    const QString text = plan.join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("SEARCH")) && text.contains(QStringLiteral("INDEX")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("TEMP B-TREE"))) << text.toStdString();
}

TEST(AmountText, Pattern) {
    // The raw value 12345000 reads as 1234.50, so raw counts ten-thousandths. The text always has
    // two decimals and keeps the minus sign.
    EXPECT_EQ(custom_import::amountText(vb::Decimal::fromRaw(12345000)).toStdString(), "1234.50");
    EXPECT_EQ(custom_import::amountText(vb::Decimal(0)).toStdString(), "0.00");
    EXPECT_EQ(custom_import::amountText(vb::Decimal(-150)).toStdString(), "-150.00");
}

} // namespace
