/*
 * Checks the taxpayer queries against a freshly installed database. The fixture inserts user rows
 * into CLAVES and taxpayer rows into CONT with bound values. The tests then read back a user's
 * type, the taxpayer numbers the declarant combo lists for a user, and the combo item text layout.
 * Quoted and SQL-like names appear among the cases to show they are treated as plain values. Each
 * test builds its own InstalledDatabase, so rows never carry over between tests.
 */
#include "app/taxpayers.h"
#include "tests/support/installed_database.h"

#include <gtest/gtest.h>

namespace {

class TaxpayersTest : public ::testing::Test {
protected:
    // Inserts one CLAVES row binding the name and the type; tipo is a QVariant so the tests can
    // store it as text.
    void user(const QString& name, const QVariant& tipo) {
        env.database().execute(QStringLiteral("INSERT INTO [CLAVES] ([Usuario], [Tipo]) VALUES (?, ?)"),
                               {name, tipo}, db::OnRowError::FailWhole);
    }
    // Inserts one CONT row with the document type (6 for the listed rows here, 1 for the case
    // marked not a RUC), the number, the income class and the owning user. p1 to p3 are the name
    // parts, each a QVariant so a null part can be stored.
    void taxpayer(int type, const QString& number, int income, const QString& owner, const QVariant& p1,
                  const QVariant& p2, const QVariant& p3) {
        env.database().execute(QStringLiteral("INSERT INTO [CONT] ([Tip_doc_d], [Doc_id_d], [Tipo_Ingreso], "
                                              "[Usuario], [Apellido_p], [Apellido_m], [Nombre_1]) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                               {type, number, income, owner, p1, p2, p3}, db::OnRowError::FailWhole);
    }
    // The taxpayer numbers the declarant combo offers to the user.
    QStringList listedFor(const QString& name) {
        QStringList numbers;
        // The combo text starts with the number padded to fixed columns, so the first 11
        // characters, trimmed, give back the number whether it has 11 or 8 digits.
        for (const app::ComboItem& item : app::ItemsContribuyentes(env.database(), name))
            numbers << item.text.left(11).trimmed();
        return numbers;
    }

    InstalledDatabase env;
};

TEST_F(TaxpayersTest, TipoUsuarioIsOneWithoutARow) {
    user(QStringLiteral("ADMIN"), QStringLiteral("0"));
    user(QStringLiteral("O'BRIEN"), QStringLiteral("2"));
    user(QStringLiteral(""), QStringLiteral("0")); // a row stored without a name gives no one its rights
    // The lookup ignores letter case, so admin finds ADMIN. A name without a matching row gets
    // type 1, and that includes empty, blank or SQL-like text.
    const struct {
        const char* name;
        const char* tipo;
    } cases[] = {{"ADMIN", "0"}, {"admin", "0"}, {"O'BRIEN", "2"},    {"NADIE", "1"},
                 {"", "1"},      {"   ", "1"},   {"' OR '1'='1", "1"}};
    for (const auto& c : cases) {
        EXPECT_EQ(app::TipoUsuario(env.database(), QString::fromLatin1(c.name)), QString::fromLatin1(c.tipo))
            << c.name;
    }
}

TEST_F(TaxpayersTest, UsersSeeTheirOwnTaxpayersUnlessOfTypeZero) {
    user(QStringLiteral("ADMIN"), QStringLiteral("0"));
    user(QStringLiteral("ANA"), QStringLiteral("1"));
    user(QStringLiteral("O'BRIEN"), QStringLiteral("1"));
    taxpayer(6, QStringLiteral("20100000002"), 2, QStringLiteral("ANA"), "A", "B", "C");
    taxpayer(6, QStringLiteral("10100000001"), 2, QStringLiteral("O'BRIEN"), "D", "E", "F");
    taxpayer(6, QStringLiteral("10200000003"), 2, QStringLiteral("SINCLAVE"), "G", "H", "I");
    taxpayer(6, QStringLiteral("10300000004"), 1, QStringLiteral("ANA"), "J", "K", "L"); // other income class
    taxpayer(1, QStringLiteral("12345678"), 2, QStringLiteral("ANA"), "M", "N", "O");    // not a RUC

    // A type 0 user sees every qualifying taxpayer, sorted by number. Only document type 6 rows
    // with income class 2 qualify here, so the class 1 row and the type 1 row appear for no one.
    EXPECT_EQ(listedFor(QStringLiteral("ADMIN")), (QStringList{"10100000001", "10200000003", "20100000002"}));
    EXPECT_EQ(listedFor(QStringLiteral("ANA")), (QStringList{"20100000002"}));
    EXPECT_EQ(listedFor(QStringLiteral("O'BRIEN")), (QStringList{"10100000001"}));
    EXPECT_EQ(listedFor(QStringLiteral("SINCLAVE")), (QStringList{"10200000003"})) << "no CLAVES row: type 1";
    // The SQL-like name matches no owner and gets type 1, so it lists nothing rather than every
    // row.
    EXPECT_EQ(listedFor(QStringLiteral("' OR ''='")), QStringList());

    // The user name reaches the query as a bound parameter and never appears in the SQL text.
    const app::Consulta consulta =
        app::ConsultaContribuyentes(env.database(), QStringLiteral("SINCLAVE"), QStringLiteral("7724"));
    EXPECT_FALSE(consulta.sql.contains(QStringLiteral("SINCLAVE")));
}

TEST_F(TaxpayersTest, RucLengthRuleFollowsTheRucRow) {
    user(QStringLiteral("ADMIN"), QStringLiteral("0"));
    taxpayer(6, QStringLiteral("10100000001"), 2, QStringLiteral("X"), "A", "B", "C");
    // While the PARAM 044 row for document type 6 exists, only the 11-digit number lists; the 10-
    // and 8-digit numbers are dropped.
    taxpayer(6, QStringLiteral("1010000000"), 2, QStringLiteral("X"), "D", "E", "F");
    taxpayer(6, QStringLiteral("12345678"), 2, QStringLiteral("X"), "G", "H", "I");
    EXPECT_EQ(listedFor(QStringLiteral("ADMIN")), (QStringList{"10100000001"}));

    // Deleting that row lifts the length rule, so all three numbers list, sorted as text.
    env.database().execute(QStringLiteral("DELETE FROM [PARAM] WHERE [Numero] = '044' AND %1")
                               .arg(db::trimmedKeyEquals(QStringLiteral("[Argumento]"))),
                           {QStringLiteral("6")});
    EXPECT_EQ(listedFor(QStringLiteral("ADMIN")), (QStringList{"1010000000", "10100000001", "12345678"}));

    // Another form than 7724 does not ask for the income class.
    taxpayer(6, QStringLiteral("10900000009"), 1, QStringLiteral("X"), "J", "K", "L");
    const app::Consulta other =
        app::ConsultaContribuyentes(env.database(), QStringLiteral("ADMIN"), QStringLiteral("0621"));
    // Form 0621 applies no income class filter, so the new class 1 row joins the three earlier
    // ones: 4 rows.
    EXPECT_EQ(env.database().query(other.sql, other.params).rowCount(), 4);
}

TEST_F(TaxpayersTest, ComboItemCarriesTheNameAndItsPartLengths) {
    user(QStringLiteral("ADMIN"), QStringLiteral("0"));
    taxpayer(6, QStringLiteral("10100000001"), 2, QStringLiteral("X"), "AB", "CDE", "FGHI");
    taxpayer(6, QStringLiteral("10100000002"), 2, QStringLiteral("X"), " AB ", QVariant(), "FGHI");
    taxpayer(6, QStringLiteral("10100000003"), 2, QStringLiteral("X"), "AB", "", "FGHI");
    taxpayer(6, QStringLiteral("10100000004"), 2, QStringLiteral("X"), "XY", "Z", "W");
    const std::vector<app::ComboItem> items =
        app::ItemsContribuyentes(env.database(), QStringLiteral("ADMIN"));
    ASSERT_EQ(items.size(), 4u);

    const QString blanks100(100, QLatin1Char(' '));
    // The item text is the number left-justified in 13 columns, then the three parts trimmed and
    // joined by single spaces, then 100 blanks, then each part's length in two digits: AB, CDE and
    // FGHI give 020304.
    EXPECT_EQ(items[0].text,
              QStringLiteral("10100000001  AB CDE FGHI") + blanks100 + QStringLiteral("020304"));
    EXPECT_EQ(items[0].code, QStringLiteral("10100000001"));
    // A null or empty middle part still keeps its separator, which gives two spaces and a length
    // of 00.
    EXPECT_EQ(items[1].text, QStringLiteral("10100000002  AB  FGHI") + blanks100 + QStringLiteral("020004"));
    EXPECT_EQ(items[2].text, QStringLiteral("10100000003  AB  FGHI") + blanks100 + QStringLiteral("020004"));
    EXPECT_EQ(items[3].text, QStringLiteral("10100000004  XY Z W") + blanks100 + QStringLiteral("020101"))
        << "an empty part does not carry over to the next row";

    // An 8-digit number gets five padding spaces to fill the same 13 columns as an 11-digit one
    // with its two spaces.
    EXPECT_EQ(app::ItemContribuyente(QStringLiteral("12345678"), "A", "B", "C"),
              QStringLiteral("12345678     A B C") + blanks100 + QStringLiteral("010101"));
    // TextoVisibleContribuyente drops the blanks and the lengths tail, keeping the padded number
    // and the joined name.
    EXPECT_EQ(app::TextoVisibleContribuyente(items[0].text), QStringLiteral("10100000001  AB CDE FGHI"));
    EXPECT_EQ(app::TextoVisibleContribuyente(items[1].text), QStringLiteral("10100000002  AB  FGHI"));
}

} // namespace
