/*
 * Tests CopiaATemporal, which copies one return's rows into a TMP_ working table by column
 * positions. It reads from the definitive table, or from the H-prefixed sending table when the
 * return was sent. The file also tests SumaCampo and CuentaRegistros, which total or count a
 * working table's rows. origen picks the return: a taxpayer number and period, plus enviada and
 * correl for a sent one. insert writes a row by column name, and rows turns a query result into
 * one "|"-joined string per row, with <null> for NULL. The failure tests show that a failed copy
 * leaves the working table as it was.
 */
#include "app/table_copies.h"
#include "tests/support/installed_database.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using Values = std::map<QString, QVariant>;

class TableCopiesTest : public ::testing::Test {
protected:
    // Picks rows whose doc_id_d is 10000000001 and whose periodo is 2009; some tests set enviada
    // and correl on it.
    app::DeclaracionOrigen origen{QStringLiteral("10000000001"), QStringLiteral("2009")};

    // std::map keeps the names sorted, so the bracketed column list and the parameter list are
    // built in the same order and stay paired.
    void insert(const QString& table, const Values& values) {
        QStringList columns;
        QVariantList params;
        for (const auto& [column, value] : values) {
            columns << QLatin1Char('[') + column + QLatin1Char(']');
            params << value;
        }
        env.database().execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                                   .arg(table, columns.join(u", "), db::placeholders(params.size())),
                               params, db::OnRowError::FailWhole);
    }
    // The key columns every definitive row carries; only the taxpayer number changes between
    // calls.
    Values returnKey(const QString& ruc = QStringLiteral("10000000001")) {
        return {{"tip_doc_d", 6}, {"doc_id_d", ruc}, {"periodo", "2009"}, {"formulario", "7724"}};
    }
    // A box 161 payment. mto_gravado is empty text, not NULL, which is why the expected rows show
    // "||" and not <null>.
    Values payment(const Values& key, const QString& number, const QString& amount) {
        Values v = key;
        v.insert({{"casilla", "161"},
                  {"per_tri", "200901"},
                  {"num_for", "1662"},
                  {"num_ord", number},
                  {"fec_pago", "2009-02-12"},
                  {"mto_trib", amount},
                  {"mto_int", "0"},
                  {"mto_tot_pag", amount},
                  {"mto_gravado", ""},
                  {"ind_importa", "0"}});
        return v;
    }
    // NULL values print as <null>, so an empty string and a missing value stay distinct in the
    // expectations.
    QStringList rows(const QString& sql) {
        const db::Recordset rs = env.database().query(sql);
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            QStringList values;
            for (int c = 0; c < rs.columnCount(); ++c)
                values << (rs.value(r, c).isNull() ? QStringLiteral("<null>") : rs.text(r, c));
            out << values.join(u'|');
        }
        return out;
    }

    InstalledDatabase env;
};

TEST_F(TableCopiesTest, CopiesTheReturnsDefinitiveRowsByPosition) {
    insert("F7716PAGOS", payment(returnKey(), "0000000001", "150.50"));
    insert("F7716PAGOS", payment(returnKey(), "0000000002", "20"));
    insert("F7716PAGOS", payment(returnKey("10000000002"), "0000000003", "99")); // another taxpayer

    // Positions 4 to 13 pick the ten payment columns; as the expected rows show, the key columns
    // are not copied.
    app::CopiaATemporal(env.database(), origen, "F7716PAGOS", "HF7716PAGOS", "TMP_F7716PAGOS", 4, 13);
    // The other taxpayer's row is left out.
    EXPECT_EQ(rows("SELECT * FROM [TMP_F7716PAGOS] ORDER BY [num_ord]"),
              (QStringList{"161|200901|1662|0000000001|2009-02-12|150.50|0|150.50||0",
                           "161|200901|1662|0000000002|2009-02-12|20|0|20||0"}));
}

TEST_F(TableCopiesTest, SentReturnCopiesOnlyItsOwnSending) {
    for (const char* correl : {"001", "002"}) {
        // num_ord is built from the last two digits of correl, so sending "002" has "0000000002".
        Values v =
            payment(returnKey(), QStringLiteral("00000000") + QString::fromLatin1(correl).right(2), "10");
        v.insert({"Correl", correl});
        insert("HF7716PAGOS", v);
    }
    // For a sent return this row is ignored, because only the sending table is read.
    insert("F7716PAGOS", payment(returnKey(), "0000000099", "77")); // the saved return, not the sending

    origen.enviada = true;
    origen.correl = QStringLiteral("002");
    // The sending table gives the same ten columns at positions 5 to 14.
    app::CopiaATemporal(env.database(), origen, "F7716PAGOS", "HF7716PAGOS", "TMP_F7716PAGOS", 5, 14);
    EXPECT_EQ(rows("SELECT [num_ord] FROM [TMP_F7716PAGOS]"), QStringList{"0000000002"});
}

TEST_F(TableCopiesTest, NoRowsLeaveTheWorkingTableAsItWas) {
    insert("TMP_F7716PAGOS", {{"casilla", "161"},
                              {"per_tri", "200901"},
                              {"num_for", "1662"},
                              {"num_ord", "0000000007"},
                              {"mto_trib", "1"}});
    // With no row to copy, the existing working row stays; the copy does not clear the table
    // first.
    app::CopiaATemporal(env.database(), origen, "F7716PAGOS", "HF7716PAGOS", "TMP_F7716PAGOS", 4, 13);
    EXPECT_EQ(rows("SELECT [num_ord] FROM [TMP_F7716PAGOS]"), QStringList{"0000000007"});
}

TEST_F(TableCopiesTest, AFailureLeavesNoRowCopied) {
    insert("F7716PAGOS", payment(returnKey(), "0000000001", "1"));
    insert("F7716PAGOS", payment(returnKey(), "0000000002", "2"));
    // The working table still holds the second row's key.
    insert("TMP_F7716PAGOS", {{"casilla", "161"},
                              {"per_tri", "200901"},
                              {"num_for", "1662"},
                              {"num_ord", "0000000002"},
                              {"mto_trib", "9"}});
    try {
        // The first row copies, then the second collides with the row already in the working
        // table.
        app::CopiaATemporal(env.database(), origen, "F7716PAGOS", "HF7716PAGOS", "TMP_F7716PAGOS", 4, 13);
        FAIL() << "the duplicate row was not refused";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), db::errc::DuplicateKey);
    }
    // Only the row that was there before remains, so the first copied row did not survive the
    // failure.
    EXPECT_EQ(rows("SELECT [num_ord], [mto_trib] FROM [TMP_F7716PAGOS]"), QStringList{"0000000002|9"});
}

TEST_F(TableCopiesTest, AFailureInACopyWithDescriptionsLeavesNoRowCopied) {
    for (const char* company : {"ALFA", "BETA"}) {
        Values v = returnKey();
        v.insert({{"des_emp_ext", company},
                  {"ind_pais", "US"},
                  {"ind_cargo", "01"},
                  {"ind_operacion", "05"},
                  {"mto_saldo", "1"}});
        insert("F7712EXTRANJ", v);
    }
    // A working row already holds the key the second company's row would take.
    insert("TMP_F7712EXTRA",
           {{"des_emp_ext", "BETA"}, {"ind_pais", "US"}, {"ind_cargo", "01"}, {"ind_operacion", "05"}});
    EXPECT_THROW(
        app::CopiaATemporal(env.database(), origen, "F7712EXTRANJ", "HF7712EXTRANJ", "TMP_F7712EXTRA", 4, 8),
        db::DbError);
    // ALFA, copied before the failure, is gone again.
    EXPECT_EQ(rows("SELECT [des_emp_ext] FROM [TMP_F7712EXTRA]"), QStringList{"BETA"});
}

TEST_F(TableCopiesTest, WrongTablesAndPositionsReachTheCaller) {
    insert("F7716PAGOS", payment(returnKey(), "0000000001", "1"));
    const struct {
        const char* name;
        const char* definitive;
        const char* working;
        std::int16_t first;
        std::int16_t last;
        int number;
    } cases[] = {
        {"unknown table", "F7716PAGOS; DROP TABLE CONT", "TMP_F7716PAGOS", 4, 13, db::errc::TableNotFound},
        {"past the last column", "F7716PAGOS", "TMP_F7716PAGOS", 4, 14, 3265},
        {"more columns than the working table", "F7716PAGOS", "TMP_F7716PAGOS", 3, 13, 3265},
        {"reversed", "F7716PAGOS", "TMP_F7716PAGOS", 13, 4, 3265},
    };
    for (const auto& c : cases) {
        try {
            app::CopiaATemporal(env.database(), origen, QString::fromLatin1(c.definitive),
                                QStringLiteral("HF7716PAGOS"), QString::fromLatin1(c.working), c.first,
                                c.last);
            ADD_FAILURE() << c.name;
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.number(), c.number) << c.name;
        }
    }
    // No case copied any row.
    EXPECT_TRUE(rows("SELECT * FROM [TMP_F7716PAGOS]").isEmpty());
}

TEST_F(TableCopiesTest, ForeignCompanyRowsGetTheirDescriptions) {
    // Adds the country description for "US" to list 976.
    env.insertParam("976", "US", "ESTADOS UNIDOS DE AMERICA");
    Values known = returnKey();
    known.insert({{"des_emp_ext", "ACME INC"},
                  {"ind_pais", "US"},
                  {"ind_cargo", "01"},
                  {"ind_operacion", "05"},
                  {"mto_saldo", "1000"}});
    Values unknown = returnKey();
    unknown.insert({{"des_emp_ext", "OTRA"},
                    {"ind_pais", "ZZ"},
                    {"ind_cargo", "77"},
                    {"ind_operacion", "99"},
                    {"mto_saldo", ""}});
    insert("F7712EXTRANJ", known);
    insert("F7712EXTRANJ", unknown);

    // Five columns are copied, and the description columns are filled from lookups.
    app::CopiaATemporal(env.database(), origen, "F7712EXTRANJ", "HF7712EXTRANJ", "TMP_F7712EXTRA", 4, 8);
    // Known codes get their descriptions; rtrim removes the blanks that pad them. The unknown
    // country and cargo give NULL, while the unknown operation gives "OTROS". The empty mto_saldo
    // stays empty.
    EXPECT_EQ(
        rows("SELECT [des_emp_ext], [mto_saldo], [des_pais], rtrim([des_cargo]), rtrim([des_operacion]) "
             "FROM [TMP_F7712EXTRA] ORDER BY [des_emp_ext]"),
        (QStringList{"ACME INC|1000|ESTADOS UNIDOS DE AMERICA|ACCIONISTA|COMPRA DE ACCIONES",
                     "OTRA||<null>|<null>|OTROS"}));
}

TEST_F(TableCopiesTest, TrustRowsGetNamesAndDescriptions) {
    env.insertParam("927", "1", "EMPRESA FIDUCIARIA");
    env.insertParam("926", "2", "INMUEBLES");
    Values row = returnKey();
    row.insert({{"tip_doc_fde", 1},
                {"num_doc_fde", "12345678"},
                {"des_nombre_fde", "JUAN"},
                {"des_apepat_fde", "PEREZ"},
                {"des_apemat_fde", ""},
                {"des_razon_fde", "VIEJO"},
                {"tip_empre_fdu", "1"},
                {"des_empre_fdu", "FIDUCIA SA"},
                {"tip_doc_ben", 6},
                {"num_doc_ben", "20100000002"},
                {"des_nombre_ben", ""},
                {"des_apepat_ben", "  "},
                {"des_apemat_ben", ""},
                {"des_razon_ben", "BENEFICIARIA SAC"},
                {"tip_patri_fdei", "2"},
                {"mto_saldo", "500"}});
    insert("F7712FIDEICOM", row);

    app::CopiaATemporal(env.database(), origen, "F7712FIDEICOM", "HF7712FIDEICOM", "TMP_F7712FIDEI", 4, 19);
    // des_razon_fde is rebuilt as paternal name, blank, maternal name, blank, given name, so the
    // empty maternal name leaves "PEREZ  JUAN" in place of the stored "VIEJO". The beneficiary's
    // name parts are all blank, so its stored company name stays. The document descriptions are
    // the long names of types 6 and 1.
    EXPECT_EQ(rows("SELECT [des_razon_fde], [des_razon_ben], [des_empre_fdu2], rtrim([des_doc_ben]), "
                   "[des_patri_fdei], rtrim([des_doc_fde]) FROM [TMP_F7712FIDEI]"),
              QStringList{"PEREZ  JUAN|BENEFICIARIA SAC|EMPRESA FIDUCIARIA|REG. UNICO DE CONTRIBUYENTES|"
                          "INMUEBLES|DOC. NACIONAL DE IDENTIDAD"});
}

TEST_F(TableCopiesTest, SumaCampoAddsAmountsExactly) {
    const struct {
        const char* casilla;
        const char* amount;
    } rows[] = {{"161", "0.10"}, {"161", "0.20"}, {"161", ""}, {"162", "-5"}, {"162", "1,000.5"}};
    int n = 0;
    for (const auto& r : rows) {
        insert("TMP_F7716PAGOS", {{"casilla", r.casilla},
                                  {"per_tri", "200901"},
                                  {"num_for", "1662"},
                                  {"num_ord", QString::number(++n)},
                                  {"mto_trib", r.amount}});
    }
    // 0.10 + 0.20 gives exactly 0.3, and an empty amount adds nothing. Box 162 gives -5 + 1000.5 =
    // 995.5, since "1,000.5" reads as 1000.5. A blank box sums every row: 0.3 + 995.5 = 995.8. A
    // box with no rows gives "0".
    EXPECT_EQ(app::SumaCampo(env.database(), "TMP_F7716PAGOS", "mto_trib", "161"), QStringLiteral("0.3"));
    EXPECT_EQ(app::SumaCampo(env.database(), "TMP_F7716PAGOS", "mto_trib", "162"), QStringLiteral("995.5"));
    EXPECT_EQ(app::SumaCampo(env.database(), "TMP_F7716PAGOS", "mto_trib", "  "), QStringLiteral("995.8"))
        << "blank box: all";
    EXPECT_EQ(app::SumaCampo(env.database(), "TMP_F7716PAGOS", "mto_trib", "163"), QStringLiteral("0"));
}

TEST_F(TableCopiesTest, SumaCampoGivesZeroForNothingOrANegativeTotal) {
    EXPECT_EQ(app::SumaCampo(env.database(), "TMP_F7716PAGOS", "mto_trib", ""), QStringLiteral("0"))
        << "empty table";
    insert("TMP_F7716PAGOS", {{"casilla", "161"},
                              {"per_tri", "200901"},
                              {"num_for", "1662"},
                              {"num_ord", "1"},
                              {"mto_trib", "-250"}});
    insert("TMP_F7716PAGOS", {{"casilla", "161"},
                              {"per_tri", "200901"},
                              {"num_for", "1662"},
                              {"num_ord", "2"},
                              {"mto_trib", "100"}});
    // -250 + 100 = -150, and a negative total is given as "0".
    EXPECT_EQ(app::SumaCampo(env.database(), "TMP_F7716PAGOS", "mto_trib", ""), QStringLiteral("0"))
        << "negative total";
}

TEST_F(TableCopiesTest, SumaCampoRefusesWhatIsNoAmount) {
    insert("TMP_F7716PAGOS", {{"casilla", "161"},
                              {"per_tri", "200901"},
                              {"num_for", "1662"},
                              {"num_ord", "1"},
                              {"mto_trib", "12A"}});
    try {
        app::SumaCampo(env.database(), "TMP_F7716PAGOS", "mto_trib", "");
        FAIL() << "12A was added";
    } catch (const db::DbError& e) {
        // A value that is no amount stops the sum with error 3464 instead of being read as 12.
        EXPECT_EQ(e.number(), 3464);
    }
    EXPECT_THROW(app::SumaCampo(env.database(), "TMP_F7716PAGOS", "no_such_column", ""), db::DbError);
    EXPECT_THROW(app::SumaCampo(env.database(), "NO_SUCH_TABLE", "mto_trib", ""), db::DbError);
}

TEST_F(TableCopiesTest, CuentaRegistrosCountsAllRowsOrOneBox) {
    EXPECT_EQ(app::CuentaRegistros(env.database(), "TMP_F7716PAGOS"), 0);
    int n = 0;
    for (const char* box : {"161", "161", "162"}) {
        insert("TMP_F7716PAGOS", {{"casilla", box},
                                  {"per_tri", "200901"},
                                  {"num_for", "1662"},
                                  {"num_ord", QString::number(++n)},
                                  {"mto_trib", "1"}});
    }
    EXPECT_EQ(app::CuentaRegistros(env.database(), "TMP_F7716PAGOS"), 3);
    // Passing a box counts only that box's rows.
    EXPECT_EQ(app::CuentaRegistros(env.database(), "TMP_F7716PAGOS", QStringLiteral("161")), 2);
    EXPECT_EQ(app::CuentaRegistros(env.database(), "TMP_F7716PAGOS", QStringLiteral("999")), 0);
    // A successful count shows no message.
    EXPECT_TRUE(env.shell().messages().empty());
}

TEST_F(TableCopiesTest, CuentaRegistrosReportsAFailureAndCountsZero) {
    // A failed count does not throw. It shows one message and returns 0.
    EXPECT_EQ(app::CuentaRegistros(env.database(), "NO_SUCH_TABLE"), 0);
    EXPECT_EQ(app::CuentaRegistros(env.database(), "CONT", QStringLiteral("107")), 0); // CONT has no casilla
    ASSERT_EQ(env.shell().messages().size(), 2u);
    const ui::Message& first = env.shell().messages().front();
    // The message text reads "Error : <number> Descripción : " followed by the description and a
    // trailing blank, with title "Error" and the information icon.
    EXPECT_TRUE(first.text.startsWith(QStringLiteral("Error : 3078 Descripción : ")))
        << first.text.toStdString();
    EXPECT_TRUE(first.text.endsWith(QLatin1Char(' ')));
    EXPECT_EQ(first.title, QStringLiteral("Error"));
    EXPECT_EQ(first.icon, ui::Icon::Information);
    EXPECT_TRUE(env.shell().messages()[1].text.startsWith(QStringLiteral("Error : 3061 ")));
}

} // namespace
