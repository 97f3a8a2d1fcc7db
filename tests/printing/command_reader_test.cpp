#include "printing/command_reader.h"
#include "printing/report_writer.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace printing {
namespace {

TextCommand text(std::int16_t x, std::int16_t y, const QString& t, bool bold, std::int16_t size,
                 std::int16_t page, bool vertical = false) {
    return {x, y, t, bold, size, page, vertical};
}

// The command of a report file of one line; none when the line is passed over.
std::optional<PrintCommand> commandOfLine(const char* line) {
    const std::vector<PrintCommand> commands = readCommands(QByteArray(line));
    EXPECT_LE(commands.size(), 1u) << line;
    return commands.empty() ? std::nullopt : std::optional(commands.front());
}

TEST(ReadCommands, LinesOfTheFormat) {
    struct Case {
        const char* line;
        std::optional<PrintCommand> command;
    };
    const Case cases[] = {
        {"pPos|300|350|KAVEL|True|16|0|", text(300, 350, QStringLiteral("KAVEL"), true, 16, 0)},
        {"pNuevaHoja", NewPageCommand{}},
        {"   pPos|10|175|Total|False|8|0|", text(10, 175, QStringLiteral("Total"), false, 8, 0)},
        // Right-aligned amounts keep their leading blanks.
        {"pPos|9500|2000|     1,234|False|8|1|", text(9500, 2000, QStringLiteral("     1,234"), false, 8, 1)},
        {"pPos|10|350||False|8|0|", text(10, 350, QString(), false, 8, 0)},
        {"pPosVerti|100|200|ABC|-1|10|2|", text(100, 200, QStringLiteral("ABC"), true, 10, 2, true)},
        {"pCuadro|150|300|1700|1640|2|", RectangleCommand{150, 300, 1700, 1640, 2}},
        // Numbers are the leading number of their field, rounded; a field without one is 0.
        {"pPos|1.6|-2.5|t| false |8pt|x|", text(2, -3, QStringLiteral("t"), false, 8, 0)},
        {"<!font!>Courier New<!/font!>", FontDirective{QStringLiteral("Courier New")}},
        {"<!nHojas!>3<!/nHojas!>", PageCountDirective{QStringLiteral("3")}},
        {"<!Orientacion!> H <!/Orientacion!>", OrientationDirective{QStringLiteral("H")}},
        {"<!Color!>&H80000005&<!/Color!>", ColorDirective{0x80000005U}},
        {"<!Color!> &H00FFFFC0& <!/Color!>", ColorDirective{0x00FFFFC0U}},
        // Passed over: other keywords, other directives, letter case, no keyword at all.
        {"pLinea|1|2|3|4|0|", std::nullopt},
        {"<!Papel!>A4<!/Papel!>", std::nullopt},
        {"PPOS|1|2|t|True|8|0|", std::nullopt},
        {"", std::nullopt},
        {"texto sin separador", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(commandOfLine(c.line), c.command) << c.line;
    }
}

TEST(ReadCommands, LineThatCannotBeReadIsReported) {
    const char* lines[] = {
        "pPos|40000|1|t|True|8|0|", // beyond 16 bits
        "pCuadro|1|2|3|4|-32769|",  // beyond 16 bits
        "pPos|1|2|t|quizá|8|0|",    // bold neither Boolean nor number
        "pPos|1|2|t|True|8|0",      // last "|" missing
        "pCuadro|1|2|3|",           // fields missing
        "<!font!>Courier New",      // no closing tag
        "<!Color!>rojo&<!/Color!>", // not a colour
    };
    for (const char* line : lines) {
        EXPECT_THROW(readCommands(QByteArray(line)), UnreadableLine) << line;
    }
}

TEST(ReadCommands, UnreadableLineIsNamedByItsNumber) {
    const QByteArray file = "<!font!>Courier New<!/font!>\r\npPos|1|2|a|True|8|0|\r\npPos|1|2|b|True|8\r\n"
                            "pNuevaHoja\r\n";
    try {
        readCommands(file);
        FAIL() << "the third line was read";
    } catch (const UnreadableLine& e) {
        EXPECT_EQ(e.lineNumber(), 3);
        EXPECT_EQ(e.line(), QStringLiteral("pPos|1|2|b|True|8"));
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Línea 3 del reporte ilegible")))
            << e.text().toStdString();
    }
}

TEST(ReadCommands, WhatTheWriterWritesIsReadBackWhole) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ReportWriter writer(buffer);
    writer.pGrabaDirectiva(directive::kPageCount, QStringLiteral("1"));
    writer.pGrabaPos(300, 350, QStringLiteral("RAZÓN SOCIAL: DÍAZ | HIJOS S.A.C."), kVbTrue, 16, 0);
    QString line = QStringLiteral("    -1,500");
    writer.pGrabaLinea(line);
    writer.pNuevaHoja();
    writer.pGrabaCuadro(150, 300, 1700, 1640, 1);

    const std::vector<PrintCommand> expected = {
        PageCountDirective{QStringLiteral("1")},
        text(300, 350, QStringLiteral("RAZÓN SOCIAL: DÍAZ | HIJOS S.A.C."), true, 16, 0),
        text(10, 175, QStringLiteral("    -1,500"), false, 8, 0),
        NewPageCommand{},
        RectangleCommand{150, 300, 1700, 1640, 1},
    };
    EXPECT_EQ(readCommands(buffer.data()), expected);
}

// Whatever a user typed is drawn as typed, where it was put: never a page break, a directive or a
// broken line.
TEST(ReadCommands, UserTextsAreDrawnAsThemselves) {
    const QString texts[] = {
        QStringLiteral("pNuevaHoja"),
        QStringLiteral("<!Orientacion!>H<!/Orientacion!>"),
        QStringLiteral("<!nHojas!>9<!/nHojas!>"),
        QStringLiteral("<!a@b.pe"),
        QStringLiteral("a|b"),
        QStringLiteral("\r\n"),
        QStringLiteral("PEREZ\r\nLOPEZ"),
        QStringLiteral("100% | %7C %u0041 %"),
        QStringLiteral("Ω \u2192 \U0001F600"),
        QStringLiteral("   pPos|1|2|x|True|8|0|"),
    };
    for (const QString& typed : texts) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ReportWriter writer(buffer);
        writer.pGrabaPos(300, 350, typed, kVbTrue, 16, 0);
        writer.pNuevaHoja();
        QString line = typed;
        writer.state.hojas = 2;
        writer.pGrabaLinea(line);
        const std::vector<PrintCommand> expected = {
            text(300, 350, typed, true, 16, 0),
            NewPageCommand{},
            text(10, 175, typed, false, 8, 1),
        };
        EXPECT_EQ(readCommands(buffer.data()), expected) << typed.toStdString();
        // Two lines of text and the writer's one break, whatever the text held.
        EXPECT_EQ(buffer.data().count("\r\n"), 3) << typed.toStdString();
    }
}

// Files written before texts were escaped read as they always did: a "%" or a "¦" in a plain text
// is itself.
TEST(ReadCommands, PlainTextsOfEarlierFilesAreTakenAsTheyStand) {
    EXPECT_EQ(readCommands(QByteArray("pPos|1|2|100%7C \xa6 %u0041|False|8|0|\r\n")),
              std::vector<PrintCommand>{text(1, 2, QStringLiteral("100%7C \u00a6 %u0041"), false, 8, 0)});
    EXPECT_EQ(readCommands(QByteArray("pPosEsc|1|2|a%7Cb%0D%0A%25%zz%u00|False|8|0|\r\n")),
              std::vector<PrintCommand>{text(1, 2, QStringLiteral("a|b\r\n%%zz%u00"), false, 8, 0)});
}

} // namespace
} // namespace printing
