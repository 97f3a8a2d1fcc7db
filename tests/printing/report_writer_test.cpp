/*
 * Checks the bytes ReportWriter writes to a QIODevice. Each command is one "|"-separated line
 * ending in CRLF. Free lines stand at x 10 and move y down 175 each time. A directive is written
 * only on the first page, and a page break follows the last free line of a page. Fixture tests
 * share one write-only QBuffer. The other tests build their own buffer or file so they can vary
 * lines per page, the fixed page limit or Held output, or open the file read-only so that writing
 * fails.
 */
#include "platform/text/cp1252.h"
#include "printing/print_commands.h"
#include "printing/report_writer.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace printing {
namespace {

class Writer : public ::testing::Test {
protected:
    // The writer is built on the buffer before SetUp runs, so the buffer has to be opened here
    // before any test writes to it.
    void SetUp() override { buffer.open(QIODevice::WriteOnly); }

    QByteArray written() const { return buffer.data(); }
    // pGrabaLinea takes the line by reference and replaces it with the command it wrote, without
    // the CRLF. Returning the copy therefore shows exactly what reached the buffer.
    QString freeLine(const QString& text) {
        QString line = text;
        writer.pGrabaLinea(line);
        return line;
    }

    // The buffer is declared before the writer so that it already exists when the writer's
    // initializer receives it.
    QBuffer buffer;
    ReportWriter writer{buffer};
};

TEST_F(Writer, PositionedTextOfThePageHeader) {
    writer.pGrabaPos(300, 350, QStringLiteral("KAVEL"), kVbTrue, 16, 0);
    EXPECT_EQ(written(), "pPos|300|350|KAVEL|True|16|0|\r\n");
}

// Only kVbTrue is written as True; the value 1 is written as False.
TEST_F(Writer, OnlyTheTrueOfTheRunTimeWritesTrue) {
    writer.pGrabaPos(1, 2, QStringLiteral("a"), 1, 8, 0);
    writer.pGrabaPos(1, 2, QStringLiteral("b"), 0, 8, 0);
    EXPECT_EQ(written(), "pPos|1|2|a|False|8|0|\r\npPos|1|2|b|False|8|0|\r\n");
}

TEST_F(Writer, FreeLineStandsBelowTheLastAndBecomesTheLineWritten) {
    // The first free line goes to y 175 (1 × 175), and the next one to 350.
    EXPECT_EQ(freeLine(QStringLiteral("Total")), QStringLiteral("pPos|10|175|Total|False|8|0|"));
    EXPECT_EQ(writer.state.posY, 175);
    // An empty free line is still a command, and y advances.
    EXPECT_EQ(freeLine(QString()), QStringLiteral("pPos|10|350||False|8|0|"));
    EXPECT_EQ(writer.state.linea, 2);
    EXPECT_EQ(written(), "pPos|10|175|Total|False|8|0|\r\npPos|10|350||False|8|0|\r\n");
}

TEST_F(Writer, DirectiveIsWrittenOnTheFirstPageAndDroppedOnLaterOnes) {
    writer.pGrabaDirectiva(directive::kFont, QStringLiteral("Courier New"));
    EXPECT_EQ(writer.state.linea, 1); // a directive counts as a free line
    // A directive raises the line count but leaves y at 0.
    EXPECT_EQ(writer.state.posY, 0);
    EXPECT_EQ(written(), "<!font!>Courier New<!/font!>\r\n");

    // Setting the page count to 2 acts like a later page: nothing is written and the line count
    // stays at 1.
    writer.state.hojas = 2;
    writer.pGrabaDirectiva(directive::kFont, QStringLiteral("Courier New"));
    EXPECT_EQ(writer.state.linea, 1);
    EXPECT_EQ(written(), "<!font!>Courier New<!/font!>\r\n");
}

TEST(WriterPages, PageBreaksAfterTheLastFreeLineOfAPage) {
    struct Case {
        std::int16_t linesPerPage;
        std::optional<int> fixedLimit;
        int breakAfter;
    };
    const Case cases[] = {{104, std::nullopt, 83},
                          {83, std::nullopt, 83},
                          {82, std::nullopt, 85},
                          {104, kSendReportPageLimit, 80}};
    for (const Case& c : cases) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ReportWriter writer(buffer, c.fixedLimit);
        writer.state.lineasHoja = c.linesPerPage;
        QString line;
        // Writes the lines before the last one of the page, so no break may appear yet.
        for (int i = 1; i < c.breakAfter; ++i) {
            line = QStringLiteral("x");
            writer.pGrabaLinea(line);
        }
        EXPECT_FALSE(buffer.data().contains("pNuevaHoja")) << c.linesPerPage;
        line = QStringLiteral("x");
        writer.pGrabaLinea(line);
        // The last line stands at breakAfter × 175; for 83 that is y 14525.
        const QByteArray lastLine = QByteArray("pPos|10|") + QByteArray::number(c.breakAfter * 175) +
                                    "|x|False|8|0|\r\npNuevaHoja\r\n";
        EXPECT_TRUE(buffer.data().endsWith(lastLine)) << c.linesPerPage;
        EXPECT_EQ(writer.state.linea, 0);
        EXPECT_EQ(writer.state.hojas, 2);

        // y is not reset by the break; the next line names the new page.
        line = QStringLiteral("y");
        writer.pGrabaLinea(line);
        // After the break, y carries on (84 × 175 = 14700 for the first case), and the last field
        // becomes the new page's 1.
        EXPECT_EQ(line, QStringLiteral("pPos|10|%1|y|False|8|1|").arg((c.breakAfter + 1) * 175));
    }
}

TEST_F(Writer, TextsThatLookLikeCommandsArePositionedTexts) {
    // Command-like text is only a field value, so it is written as pPos and is never taken for a
    // page break or directive.
    writer.pGrabaPos(120, 4000, QStringLiteral("pNuevaHoja"), kVbTrue, 12, 3);
    EXPECT_EQ(freeLine(QStringLiteral("<!nHojas!>9<!/nHojas!>")),
              QStringLiteral("pPos|10|175|<!nHojas!>9<!/nHojas!>|False|8|0|"));
    writer.pNuevaHoja();
    EXPECT_EQ(written(), "pPos|120|4000|pNuevaHoja|True|12|3|\r\n"
                         "pPos|10|175|<!nHojas!>9<!/nHojas!>|False|8|0|\r\n"
                         "pNuevaHoja\r\n");
}

TEST_F(Writer, RectangleOnPageTwo) {
    writer.pGrabaCuadro(150, 300, 1700, 1640, 2);
    EXPECT_EQ(written(), "pCuadro|150|300|1700|1640|2|\r\n");
}

TEST_F(Writer, TextsThePlainFieldCannotCarryAreEscaped) {
    writer.pGrabaPos(1, 2, QStringLiteral("PÉREZ | HIJOS\r\nS.A. 100% %1"), 0, 8, 0);
    // One unusable character switches the line to pPosEsc: "|" becomes %7C and U+2192 becomes
    // %u2192.
    EXPECT_EQ(freeLine(QStringLiteral("a|b\u2192")), QStringLiteral("pPosEsc|10|175|a%7Cb%u2192|False|8|0|"));
    // Without "|", CR, LF or a character the code page lacks, "%" is plain text.
    writer.pGrabaPos(1, 2, QStringLiteral("100% ÑÄ€"), 0, 8, 0);
    // In escaped lines "%" itself becomes %25, CR and LF become %0D%0A, and characters the code
    // page has are written as their byte.
    EXPECT_EQ(written(), "pPosEsc|1|2|P\xc9REZ %7C HIJOS%0D%0AS.A. 100%25 %251|False|8|0|\r\n"
                         "pPosEsc|10|175|a%7Cb%u2192|False|8|0|\r\n"
                         "pPos|1|2|100% \xd1\xc4\x80|False|8|0|\r\n");
}

// Texts are taken several characters at a time while they are plain ASCII: wherever a character
// the plain field cannot carry stands, at the start, inside or at the end of such a group or in
// the rest after the last one, the line is the one the field's rule gives character by character.
TEST(WriterGroups, EachCharacterIsJudgedWhereverItStands) {
    // A character-by-character reference: the text is plain only if it has no "|", CR or LF and
    // every character has a code page byte, that is, cp1252Byte is not negative.
    const auto ruleOf = [](const QString& text) {
        const bool plain = std::all_of(text.begin(), text.end(), [](QChar c) {
            return c != u'|' && c != u'\r' && c != u'\n' && vb::cp1252Byte(c.unicode()) >= 0;
        });
        return (plain ? QByteArray("pPos") : QByteArray("pPosEsc")) + "|1|2|" +
               vb::toCp1252(plain ? text : field::escape(text)) + "|False|8|0|\r\n";
    };
    const struct {
        char16_t c;
        const char* why;
    } cases[] = {
        {u'|', "the field's separator"},
        {u'\r', "carriage return"},
        {u'\n', "line feed"},
        {u'%', "plain unless something else is escaped"},
        {u'\x7f', "the last ASCII character"},
        {u'\x01', "a control character"},
        {u'\u00e9', "in the code page above ASCII"},
        {u'\u20ac', "in the code page at another byte"},
        {u'\u0080', "a unit the code page lacks"},
        {u'\u017c', "lacking, its low byte a separator"},
        {u'\u010d', "lacking, its low byte a carriage return"},
        {u'\u0a0a', "lacking, both bytes a line feed"},
        {u'\uff41', "lacking, its low byte a letter"},
        {u'\u0160', "in the code page, its low byte a letter"},
    };
    for (const auto& c : cases) {
        // Sizes 1 to 13, with the tested character at every position among A, B, C…, so it falls
        // at the start, middle and end of each group and in the leftover tail.
        for (int size = 1; size <= 13; ++size) {
            for (int at = 0; at < size; ++at) {
                QString text;
                for (int i = 0; i < size; ++i)
                    text += i == at ? QChar(c.c) : QChar(u'A' + i);
                QBuffer buffer;
                buffer.open(QIODevice::WriteOnly);
                ReportWriter writer(buffer);
                writer.pGrabaPos(1, 2, text, 0, 8, 0);
                EXPECT_EQ(buffer.data(), ruleOf(text)) << c.why << ", " << size << " characters, at " << at;
            }
        }
    }
}

TEST_F(Writer, FreeLinesBeyondTheSixteenBitRangeOverflow) {
    // 32700 + 175 = 32875 exceeds the int16 range, so the write must throw before any byte is
    // written.
    writer.state.posY = 32700;
    QString line = QStringLiteral("x");
    EXPECT_THROW(writer.pGrabaLinea(line), std::overflow_error);
    EXPECT_EQ(written(), QByteArray());
}

// Held lines reach the file in blocks and at flush(), byte for byte what line by line writes.
TEST(WriterHeld, WritesTheSameBytesInBlocks) {
    QBuffer direct;
    QBuffer held;
    direct.open(QIODevice::WriteOnly);
    held.open(QIODevice::WriteOnly);
    ReportWriter lineByLine(direct);
    // The Held writer keeps lines back and writes them out in blocks.
    ReportWriter blocks(held, std::nullopt, ReportWriter::Output::Held);
    blocks.pGrabaCuadro(1, 2, 3, 4, 0);
    // One held command is not enough to fill a block.
    EXPECT_TRUE(held.data().isEmpty());
    lineByLine.pGrabaCuadro(1, 2, 3, 4, 0);
    for (int i = 0; i < 5000; ++i) {
        for (ReportWriter* w : {&lineByLine, &blocks}) {
            // i % 1000 keeps y within int16. The 5000 × 2 commands are more than a single block
            // holds.
            w->pGrabaPos(300, static_cast<std::int16_t>(i % 1000), QStringLiteral("Número %1").arg(i), 0, 8,
                         1);
            w->pNuevaHoja();
        }
    }
    EXPECT_FALSE(held.data().isEmpty()); // a block went already
    blocks.flush();
    // flush writes the remainder, after which both outputs must match byte for byte.
    EXPECT_EQ(held.data(), direct.data());
}

TEST(WriterHeld, FailedWriteIsReportedAtTheFlush) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("r.PRN")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The file is reopened read-only, so every write to it fails.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ReportWriter writer(file, std::nullopt, ReportWriter::Output::Held);
    writer.pGrabaCuadro(1, 2, 3, 4, 0);
    // With Held output the failure only appears when the held bytes are written, at flush.
    EXPECT_THROW(writer.flush(), WriteError);
}

TEST(WriterFile, FailedWriteIsReported) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("r.PRN")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ReportWriter writer(file);
    // Writing line by line reports the failure from the write call itself.
    EXPECT_THROW(writer.pGrabaCuadro(1, 2, 3, 4, 0), WriteError);
}

} // namespace
} // namespace printing
