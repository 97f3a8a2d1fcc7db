/*
 * Tests the parsing of the companion's command-line argument. cutArgument slices a fixed-position
 * string into fields and builds a key from them, and commandLineText rebuilds one string from the
 * pieces a shell split it into. keyProblem and argumentProblem then decide whether a key or any
 * read field may be used. The cases pin the positions: document type 1–2, taxpayer 3–17, form
 * 18–21, period 22–27 with its year in 22–25, week 28 and ncNumber 29–36; anything past 36 is
 * ignored.
 */
#include "companion/argument.h"

#include <gtest/gtest.h>
#include <optional>

namespace companion {
namespace {

TEST(CutArgument, FullArgumentIsCutByPosition) {
    const Argument a = cutArgument(QStringLiteral("0610408725131    772420090001234567899"));
    EXPECT_EQ(a.documentType, u"06");
    // The taxpayer field keeps its padding blanks; only trimmedTaxpayer drops them.
    EXPECT_EQ(a.taxpayerNumber, u"10408725131    ");
    EXPECT_EQ(a.trimmedTaxpayer(), u"10408725131");
    EXPECT_EQ(a.form, u"7724");
    EXPECT_EQ(a.period, u"200900");
    EXPECT_EQ(a.year, u"2009");
    EXPECT_EQ(a.week, u"0");
    EXPECT_EQ(a.ncNumber, u"12345678"); // position 37 and on are not read
    // The key joins document type, trimmed taxpayer, form, period and week: "06" + "10408725131" +
    // "7724" + "200900" + "0", 24 characters, with ncNumber left out.
    EXPECT_EQ(a.key(), u"061040872513177242009000");
}

TEST(CutArgument, ShortArgumentLeavesTheMissingFieldsEmpty) {
    struct Case {
        const char* argument;
        const char* year;
        const char* week;
        const char* key;
    };
    // A field cut short keeps what it has. The second case ends inside the year, so year is "2"
    // and the key ends in the form plus that one digit. A missing week adds nothing to the key,
    // and an empty argument gives an empty key.
    const Case cases[] = {
        {"0610408725131    7724200900", "2009", "", "06104087251317724200900"},
        {"0610408725131    77242", "2", "", "061040872513177242"},
        {"0610408725131", "", "", "0610408725131"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        const Argument a = cutArgument(QString::fromLatin1(c.argument));
        EXPECT_EQ(a.year, QString::fromLatin1(c.year)) << c.argument;
        EXPECT_EQ(a.week, QString::fromLatin1(c.week)) << c.argument;
        EXPECT_EQ(a.key(), QString::fromLatin1(c.key)) << c.argument;
    }
}

TEST(CommandLineText, ArgumentSplitAtTheTaxpayerPaddingIsPutBackByPosition) {
    struct Case {
        QStringList pieces;
        std::optional<QString> line;
    };
    const QString whole = QStringLiteral("0610408725131    7724200900012345678");
    // The empty list gives a null string, not nullopt, and a single piece comes back as it is. A
    // first piece of up to 17 characters is padded with blanks so the second starts at 18: 13
    // characters get four blanks, 16 get one and 17 get none. An 18-character first piece, or a
    // third piece, leaves the positions unknown.
    const Case cases[] = {
        {{}, QString()},
        {{whole}, whole},
        // A shell drops every blank between the pieces: the form number must land on 18 again.
        {{QStringLiteral("0610408725131"), QStringLiteral("7724200900012345678")}, whole},
        {{QStringLiteral("0620100066603210"), QStringLiteral("7724200900012345678")},
         QStringLiteral("0620100066603210 7724200900012345678")},
        {{QStringLiteral("06201000666032101"), QStringLiteral("7724200900012345678")},
         QStringLiteral("062010006660321017724200900012345678")},
        // Positions can no longer be known.
        {{QStringLiteral("062010006660321012"), QStringLiteral("7724200900012345678")}, std::nullopt},
        {{QStringLiteral("06"), QStringLiteral("10408725131"), QStringLiteral("7724200900012345678")},
         std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(commandLineText(c.pieces), c.line) << c.pieces.join(u'|').toStdString();
}

TEST(KeyProblem, RefusesWhatCouldNameAnotherFolderOrHideInAName) {
    // An empty result from keyProblem means the key may name files, so true here means accepted. A
    // single dot and an inner blank pass. "..", slashes of either kind, a drive colon, line and
    // tab controls, DEL, C1 and Unicode format characters, a leading blank, ".ERR", an all-blank
    // tail, and blank or null keys are refused.
    const std::pair<QString, bool> cases[] = {
        {QStringLiteral("061040872513177242009000"), true},
        {QStringLiteral("06.1040872513"), true},
        {QStringLiteral("7724200900 12345"), true},
        {QStringLiteral("06../../etc7724"), false},
        {QStringLiteral("06.."), false},
        {QStringLiteral("06\\x"), false},
        {QStringLiteral("06/x"), false},
        {QStringLiteral("06C:x"), false},
        {QStringLiteral("7724200900\r\n345678"), false},
        {QStringLiteral("7724200900\n"), false},
        {QStringLiteral("7724200900\t"), false},
        {QStringLiteral("77242009001234\u007f678"), false}, // DEL
        {QStringLiteral("77242009001234\u0085678"), false}, // C1 next line
        {QStringLiteral("77242009001234\u2028678"), false}, // line separator
        {QStringLiteral("77242009001234\u202e876"), false}, // right-to-left override
        {QStringLiteral("77242009000        "), false},     // an all-blank order number
        {QStringLiteral(" 7724200900"), false},
        {QStringLiteral(".ERR"), false},
        {QStringLiteral("   "), false},
        {QString(), false},
    };
    for (const auto& [key, names] : cases)
        EXPECT_EQ(keyProblem(key, key, kReturnKeyPositions).isEmpty(), names) << key.toStdString();
}

// An argument that is not empty is never called empty: its key is, and the positions it lacks say
// why.
TEST(KeyProblem, AnEmptyKeyOfAnArgumentThatIsNotEmptyNamesThePositionsItLacks) {
    // The third argument supplies the positions quoted in the message, here 18 and 36.
    const KeyPositions copies{18, 36};
    EXPECT_EQ(keyProblem(QString(), QStringLiteral("x"), copies),
              QStringLiteral("sus caracteres 18 a 36, que nombran los archivos de la declaración, faltan o "
                             "están en blanco"));
    EXPECT_EQ(keyProblem(QStringLiteral("   "), QStringLiteral("0610408725131    "), copies),
              QStringLiteral("sus caracteres 18 a 36, que nombran los archivos de la declaración, faltan o "
                             "están en blanco"));
    // Only when the argument itself is blank or null does the message call it empty.
    for (const QString& blank : {QString(), QStringLiteral("   ")})
        EXPECT_EQ(keyProblem(blank, blank, copies), QStringLiteral("está vacío o en blanco"));
}

TEST(ArgumentProblem, AnInvisibleCharacterInAnyFieldIsRefused) {
    const QString good = QStringLiteral("0610408725131    7724200900012345678");
    EXPECT_EQ(argumentProblem(cutArgument(good)), QString());
    // A 20-character argument whose later fields are missing raises no problem.
    EXPECT_EQ(argumentProblem(cutArgument(good.left(20))), QString());
    // Indexes are zero-based, so these hit document type, taxpayer, its padding, form, period,
    // week (index 27) and ncNumber (index 30): every field is checked.
    for (const qsizetype at : {1, 8, 16, 19, 24, 27, 30}) {
        QString bad = good;
        bad[at] = QChar(0x202e);
        EXPECT_FALSE(argumentProblem(cutArgument(bad)).isEmpty()) << at;
    }
    // Past position 36 nothing is read.
    EXPECT_EQ(argumentProblem(cutArgument(good + QChar(0x85))), QString());
}

} // namespace
} // namespace companion
