/*
 * Tests the send report's summary. A helper fills a DatosEnvio with fixed header fields and chosen
 * box values. The tests then check ValorAbsoluto, totalDeuda, and the rows built two ways: as
 * plain text by lineasTexto, and by escribeLineasPRN, whose print commands are written to a buffer
 * and read back. Rows are found by their leading label, and each is compared whole, padding
 * included, so any column shift fails.
 */
#include "platform/text/cp1252.h"
#include "printing/command_reader.h"
#include "printing/report_writer.h"
#include "sendreport/summary_report.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace sendreport {
namespace {

// Passed as the current time to every writer, so the expected rows do not depend on the clock.
const QDateTime kNow(QDate(2010, 2, 1), QTime(9, 8, 7));

// Box numbers below 800 go to casillas at box - 1, so box 161 is index 160. From 800 up they go to
// casillas800 at box - 800, so box 871 is index 71. Boxes not listed stay default.
DatosEnvio datosCon(std::initializer_list<std::pair<int, const char*>> boxes) {
    DatosEnvio d;
    d.numDoc = QStringLiteral("10408725131    ");
    d.formulario = QStringLiteral("7724");
    d.periodo = QStringLiteral("2009");
    d.numeroNC = QStringLiteral("12345678");
    d.nombre = QStringLiteral("QUISPE MAMANI, ROSA ELENA");
    d.efectivo = true;
    for (const auto& [box, value] : boxes) {
        if (box < 800)
            d.casillas[static_cast<std::size_t>(box - 1)] = QString::fromLatin1(value);
        else
            d.casillas800[static_cast<std::size_t>(box - 800)] = QString::fromLatin1(value);
    }
    return d;
}

// The texts of the print commands, in order, as the reader takes them.
QStringList prnTexts(const DatosEnvio& datos) {
    // The writer fills the buffer with print commands. readCommands parses those bytes back, and
    // any command that is not a TextCommand is dropped.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    printing::ReportWriter writer(buffer, printing::kSendReportPageLimit);
    escribeLineasPRN(writer, datos, kNow);
    QStringList texts;
    for (const printing::PrintCommand& command : printing::readCommands(buffer.data()))
        if (const auto* text = std::get_if<printing::TextCommand>(&command))
            texts << text->text;
    return texts;
}

// The body row of a form that starts with `label`.
QString rowOf(const QStringList& lines, const QString& label) {
    // The first line whose trimmed start matches wins. No match gives an empty string, so a
    // missing row fails the test's comparison.
    for (const QString& line : lines) {
        if (line.trimmed().startsWith(label))
            return line;
    }
    return {};
}

TEST(ValorAbsoluto, BoxTextAsAWholeNumberWithoutSign) {
    struct Case {
        const char* text;
        int value;
    };
    // The cases cover dropping the sign, a comma read as a thousands separator, 12.5 rounding up
    // to 13, leading digits kept from "7x", and blank or non-numeric text giving zero.
    const Case cases[] = {{"", 0},      {"   ", 0},    {"-500", 500}, {"1200", 1200}, {"1,234", 1234},
                          {"12.5", 13}, {"-12.5", 13}, {"abc", 0},    {"7x", 7}};
    for (const Case& c : cases)
        EXPECT_EQ(ValorAbsoluto(QString::fromLatin1(c.text)), vb::Decimal(c.value)) << c.text;
}

TEST(TotalDeuda, IncomeTypeOfBox171ChoosesTheDebts) {
    struct Case {
        const char* type; // nullptr: no row for box 171
        int total;
    };
    // Box 171 picks the debts: "1" takes box 161's 500 with its sign dropped, "2" takes box 142's
    // 1200, and "3" takes both (500 + 1200 = 1700). " 3" gives zero, so the type must match
    // exactly.
    const Case cases[] = {{"1", 500}, {"2", 1200}, {"3", 1700}, {nullptr, 0}, {"0", 0}, {" 3", 0}, {"X", 0}};
    for (const Case& c : cases) {
        DatosEnvio d = datosCon({{161, "-500"}, {142, "1200"}});
        if (c.type != nullptr)
            d.casillas[170] = QString::fromLatin1(c.type);
        EXPECT_EQ(totalDeuda(d), vb::Decimal(c.total)) << (c.type ? c.type : "no row");
    }
}

TEST(SummaryRows, TotalOfBothDebtsIsWrittenWithItsThousandsComma) {
    const DatosEnvio d = datosCon({{161, "-500"}, {142, "1200"}, {171, "3"}});
    // Box 171 is "3", so the total is 1700, shown with its thousands comma.
    EXPECT_EQ(rowOf(lineasTexto(d, kNow), QStringLiteral("TOTAL:")),
              QStringLiteral("TOTAL:                          1,700             "));
    // The capital row shows box 161 with its sign.
    EXPECT_EQ(rowOf(lineasTexto(d, kNow), QStringLiteral("Rtas. Capital")),
              QStringLiteral("Rtas. Capital-1era.Cat.          -500             "));
}

TEST(SummaryRows, EmptyIncomeTypeStillWritesATotalOfZero) {
    const DatosEnvio d = datosCon({{161, "-500"}});
    EXPECT_EQ(rowOf(lineasTexto(d, kNow), QStringLiteral("TOTAL:")),
              QStringLiteral("TOTAL:                              0             "));
    EXPECT_EQ(rowOf(prnTexts(d), QStringLiteral("TOTAL:")),
              QStringLiteral("          TOTAL:                              0               "));
}

TEST(SummaryRows, MissingAmountLeavesItsColumnBlank) {
    const DatosEnvio d = datosCon({{166, "350"}});
    const QString text = rowOf(lineasTexto(d, kNow), QStringLiteral("Rtas. Capital"));
    // Only the payment column is filled: 350 ends at column 50, and the debt column stays blank.
    EXPECT_EQ(text, QStringLiteral("Rtas. Capital-1era.Cat.                        350"));
    EXPECT_EQ(text.size(), 50); // under "MONTO PAGO", not under "TOTAL DEUDA"
    const QString prn = rowOf(prnTexts(d), QStringLiteral("Rtas. Capital"));
    EXPECT_EQ(prn, QStringLiteral("          Rtas. Capital-1era.Cat.                          350"));
    // Ten leading blanks come before the 52-character row in the print commands.
    EXPECT_EQ(prn.size(), 10 + 52);
}

TEST(SummaryRows, TenDigitAmountIsUngroupedInTheTextAndGroupedInThePrintCommands) {
    // The text row keeps 1234567890 ungrouped, while the print commands group it.
    const DatosEnvio d = datosCon({{161, "1234567890"}, {166, "1"}});
    EXPECT_EQ(rowOf(lineasTexto(d, kNow), QStringLiteral("Rtas. Capital")),
              QStringLiteral("Rtas. Capital-1era.Cat.    1234567890            1"));
    // Thirteen characters after one blank, unpadded: the rest of the row moves one column right.
    EXPECT_EQ(rowOf(prnTexts(d), QStringLiteral("Rtas. Capital")),
              QStringLiteral("          Rtas. Capital-1era.Cat.  1,234,567,890              1"));
}

TEST(SummaryRows, RectificationLineFollowsBox871) {
    struct Case {
        const char* value; // nullptr: no row
        const char* shown;
    };
    // "1" and "2" show SI. "0", a blank, " 0 " and a missing row show NO.
    const Case cases[] = {{"1", "SI"}, {"0", "NO"}, {" ", "NO"}, {nullptr, "NO"}, {" 0 ", "NO"}, {"2", "SI"}};
    for (const Case& c : cases) {
        DatosEnvio d = datosCon({});
        if (c.value != nullptr)
            d.casillas800[71] = QString::fromLatin1(c.value);
        const QString shown = QString::fromLatin1(c.shown);
        EXPECT_EQ(rowOf(lineasTexto(d, kNow), QStringLiteral("RECTIFICATORIA")),
                  QStringLiteral("RECTIFICATORIA : ") + shown);
        EXPECT_EQ(rowOf(prnTexts(d), QStringLiteral("RECTIFICATORIA")),
                  QStringLiteral("          RECTIFICATORIA   : ") + shown);
    }
}

TEST(SummaryRows, NameOrBankHoldingABarCannotBreakThePrintCommands) {
    DatosEnvio d = datosCon({});
    // The bar and the accented letters must come back unchanged after the commands are written and
    // read again.
    d.nombre = QStringLiteral("DÍAZ | HIJOS");
    const QStringList texts = prnTexts(d);
    EXPECT_EQ(rowOf(texts, QStringLiteral("RAZÓN")),
              QStringLiteral("          RAZÓN SOCIAL     : DÍAZ | HIJOS"));
}

} // namespace
} // namespace sendreport
