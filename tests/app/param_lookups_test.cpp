/*
 * Tests the lookups that read the PARAM parameter lists of an installed database. They cover the
 * dividend rate and tax unit in force for a year, document-type lengths and names, raw slices of a
 * row's text, how keys are matched, and how a row's leading number is turned into short text. Each
 * test gets its own ParamLookupsTest object. Before every table-driven case, replaceList swaps out
 * the rows of one numbered list, so each case sees only the rows it names. The last test drops the
 * table to show that a database error is thrown to the caller.
 */
#include "app/param_lookups.h"
#include "tests/support/installed_database.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The fiscal year every year-based lookup here is asked about. The case dates are set around it,
// with 2008 dates before it and 2010 dates after it.
const QString kEjercicio = QStringLiteral("2009");

// One row of a parameter list as stored: the key text (argumento) and the value text (funcion).
struct Row {
    const char* argumento;
    const char* funcion;
};

class ParamLookupsTest : public ::testing::Test {
protected:
    // Deletes every row of list numero, then inserts the given rows in order. The case table
    // therefore decides both the contents and the insertion order, and the out-of-order case
    // relies on that order.
    void replaceList(const char* numero, const std::vector<Row>& rows) {
        env.deleteParam(QString::fromLatin1(numero));
        for (const Row& r : rows)
            env.insertParam(QString::fromLatin1(numero), QString::fromLatin1(r.argumento),
                            QString::fromLatin1(r.funcion));
    }

    InstalledDatabase env;
};

TEST_F(ParamLookupsTest, DividendRateInForceAtTheStartOfTheYear) {
    const struct {
        const char* name;
        std::vector<Row> rows;
        const char* expected;
    } cases[] = {
        {"the installed row", {{"20030101", "000.04100"}}, "0.041"},
        {"the last row before the year wins over a row of the year",
         {{"20030101", "000.04100"}, {"20080601", "000.05000"}, {"20090101", "000.06000"}},
         "0.05"},
        {"rows entered out of date order", {{"20080601", "000.05000"}, {"20030101", "000.04100"}}, "0.05"},
        {"every row in the year: the last of them",
         {{"20090701", "000.07000"}, {"20090101", "000.06000"}},
         "0.07"},
        {"later years are never used", {{"20030101", "000.04100"}, {"20100101", "000.09000"}}, "0.041"},
        {"only a later year", {{"20100101", "000.09000"}}, "0"},
        {"no rows", {}, "0"},
    };
    // Each case replaces list 916 and asks for the 2009 rate. The row with the latest date before
    // the year starts wins, so 20080601 beats both 20030101 and 20090101 and the result is 0.05.
    // Only when every row falls inside 2009 is the latest of them used, giving 0.07. With no row
    // before or inside the year the result is "0".
    for (const auto& c : cases) {
        replaceList("916", c.rows);
        // The stored text comes back shortened, with leading and trailing zeros dropped:
        // "000.04100" gives "0.041".
        EXPECT_EQ(app::TasaVigenteEjercicio(env.database(), QStringLiteral("916"), kEjercicio),
                  QString::fromLatin1(c.expected))
            << c.name;
    }
}

TEST_F(ParamLookupsTest, TaxUnitOfTheYearOrTheLatestEarlierYear) {
    // Unlike the dividend rate, a row dated inside the year counts here: the latest row on or
    // before the end of 2009 wins.
    EXPECT_EQ(app::ObtieneUIT(env.database(), kEjercicio),
              QStringLiteral("3550")); // the installed rows, 2004 to 2009

    const struct {
        const char* name;
        std::vector<Row> rows;
        const char* expected;
    } cases[] = {
        {"no row for the year", {{"20070101", "00003450.00"}, {"20080101", "00003500.00"}}, "3500"},
        {"a later year is left out", {{"20090101", "00003550.00"}, {"20100101", "00003600.00"}}, "3550"},
        {"only a later year", {{"20100101", "00003600.00"}}, ""},
        {"decimals survive", {{"20090101", "00003550.50"}}, "3550.5"},
        {"no rows", {}, ""},
        {"the latest date of the year", {{"20090101", "00003550.00"}, {"20090701", "00003560.00"}}, "3560"},
        {"a year written alone", {{"2008", "00003500.00"}, {"20080601", "00003510.00"}}, "3510"},
        {"blanks after the date", {{"20080101  ", "00003500.00"}, {"20070101", "00003450.00"}}, "3500"},
    };
    // Each case replaces list 404. With no row on or before 2009 the result is empty text, not the
    // "0" the rate lookup gives. A bare "2008" counts as earlier than "20080601", so 3510 wins.
    // Blanks after a date do not change its order.
    for (const auto& c : cases) {
        replaceList("404", c.rows);
        EXPECT_EQ(app::ObtieneUIT(env.database(), kEjercicio), QString::fromLatin1(c.expected)) << c.name;
    }
}

TEST_F(ParamLookupsTest, DocumentTypesAreFoundByTheirCodeWithoutItsTrailingBlank) {
    // The installed keys are "6 ", "1 ", ...; callers pass the bare code, sometimes with blanks.
    const struct {
        const char* code;
        int length;
        const char* shortName;
    } cases[] = {
        {"6", 11, "RUC"},
        {" 6 ", 11, "RUC"},
        {"1", 8, "DNI"},
        {"7", 12, "PASAPORTE"},
        {"10", 15, "AUTOGENERAD"}, // the short name is read up to position 42
        {"42", 8, ""},
        {"", 8, ""},
    };
    // Each code is read twice: once for its length and once for its short name (form 2). Blanks
    // around " 6 " are ignored. An unknown or empty code gives length 8 and an empty name rather
    // than an error.
    for (const auto& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        EXPECT_EQ(app::LongitudDocumento(env.database(), code), c.length) << c.code;
        EXPECT_EQ(app::DescripcionDocumento(env.database(), code, 2), QString::fromLatin1(c.shortName))
            << c.code;
    }
    // Form 1 gives the long name instead of the short one.
    EXPECT_EQ(app::DescripcionDocumento(env.database(), QStringLiteral("1"), 1),
              QStringLiteral("DOC. NACIONAL DE IDENTIDAD"));
}

TEST_F(ParamLookupsTest, LeeParamReadsASliceOfTheRow) {
    // The last two arguments are a length and a start position counted from 1. (3, 1) takes the
    // first three characters, "1.0", and (10, 5) takes ten characters starting at the fifth.
    EXPECT_EQ(app::LeeParam(env.database(), QStringLiteral("856"), QStringLiteral("7724"), 10, 5),
              QStringLiteral("22/11/2013"));
    EXPECT_EQ(app::LeeParam(env.database(), QStringLiteral("856"), QStringLiteral("7724"), 3, 1),
              QStringLiteral("1.0"));
    // A key with no row gives empty text.
    EXPECT_EQ(app::LeeParam(env.database(), QStringLiteral("856"), QStringLiteral("7725"), 10, 5), QString());
    // A slice past the end of the text is empty, not a failure.
    EXPECT_EQ(app::LeeParam(env.database(), QStringLiteral("856"), QStringLiteral("7724"), 10, 200),
              QString());
    EXPECT_EQ(app::LeeParam(env.database(), QStringLiteral("044"), QStringLiteral("6"), 12, 32),
              QStringLiteral("RUC         "));
}

TEST_F(ParamLookupsTest, KeysAreFoundWithoutLetterCaseOrTrailingBlanks) {
    // The stored key has mixed case and a trailing blank.
    env.insertParam(QStringLiteral("913"), QStringLiteral("Ab1 "), QStringLiteral("EMPRESA UNO"));
    env.insertParam(QStringLiteral("913"), QString::fromUtf8("Ñandú"), QStringLiteral("EMPRESA DOS"));
    // ASCII letter case is ignored, and the stored key's trailing blank does not stop the match.
    EXPECT_EQ(app::LeeParam(env.database(), QStringLiteral("913"), QStringLiteral("aB1"), 11, 1),
              QStringLiteral("EMPRESA UNO"));
    // Trailing blanks on the key being asked for are ignored as well.
    EXPECT_EQ(app::LeeParam(env.database(), QStringLiteral("913"), QStringLiteral("AB1  "), 11, 1),
              QStringLiteral("EMPRESA UNO"));
    // Letter case counts outside ASCII: the engine's own rule, which PARAM's index keeps.
    EXPECT_EQ(app::LeeParam(env.database(), QStringLiteral("913"), QString::fromUtf8("ÑANDú "), 11, 1),
              QStringLiteral("EMPRESA DOS"));
    EXPECT_EQ(app::LeeParam(env.database(), QStringLiteral("913"), QStringLiteral(" Ab1"), 11, 1), QString())
        << "leading blanks count";
}

TEST(ValorParam, ReadsTheLeadingNumberAndWritesItsShortestText) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"00003550.00", "3550"}, {"00.041", "0.041"}, {" 0.017", "0.017"},
        {"12abc", "12"},         {"abc", "0"},        {"", "0"},
    };
    // Only the leading number is read. A leading blank is skipped, "12abc" gives 12, and text with
    // no number gives "0".
    for (const auto& c : cases)
        EXPECT_EQ(app::ValorParam(QString::fromLatin1(c.text)), QString::fromLatin1(c.expected)) << c.text;
}

TEST(ParamLookupsFailure, AMissingTableReachesTheCaller) {
    testkit::FamilyFixture family;
    family.database().execute(QStringLiteral("DROP TABLE [PARAM]"));
    family.close();
    // The database is reopened after the fixture closes it, so the lookup runs against a file that
    // has no PARAM table. The error must come back as db::DbError.
    const std::unique_ptr<db::Database> base = db::Database::open(family.databasePath());
    EXPECT_THROW(app::ObtieneUIT(*base, kEjercicio), db::DbError);
}

} // namespace
