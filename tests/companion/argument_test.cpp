#include "companion/argument.h"

#include <gtest/gtest.h>
#include <optional>

namespace companion {
namespace {

TEST(CutArgument, FullArgumentIsCutByPosition) {
    const Argument a = cutArgument(QStringLiteral("0610408725131    772420090001234567899"));
    EXPECT_EQ(a.documentType, u"06");
    EXPECT_EQ(a.taxpayerNumber, u"10408725131    ");
    EXPECT_EQ(a.trimmedTaxpayer(), u"10408725131");
    EXPECT_EQ(a.form, u"7724");
    EXPECT_EQ(a.period, u"200900");
    EXPECT_EQ(a.year, u"2009");
    EXPECT_EQ(a.week, u"0");
    EXPECT_EQ(a.ncNumber, u"12345678"); // position 37 and on are not read
    EXPECT_EQ(a.key(), u"061040872513177242009000");
}

TEST(CutArgument, ShortArgumentLeavesTheMissingFieldsEmpty) {
    struct Case {
        const char* argument;
        const char* year;
        const char* week;
        const char* key;
    };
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

TEST(KeyStaysInFolder, RefusesWhatCouldNameAnotherFolderOrBreakAName) {
    const std::pair<const char*, bool> cases[] = {
        {"061040872513177242009000", true},
        {"06.1040872513", true},
        {"06../../etc7724", false},
        {"06..", false},
        {"06\\x", false},
        {"06/x", false},
        {"06C:x", false},
        {"7724200900\r\n345678", false},
        {"7724200900\n", false},
        {"7724200900\r", false},
        {"7724200900\t", false},
        {"", true},
    };
    for (const auto& [key, staysInFolder] : cases)
        EXPECT_EQ(keyStaysInFolder(QString::fromLatin1(key)), staysInFolder) << key;
}

} // namespace
} // namespace companion
