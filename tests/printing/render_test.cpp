/*
 * Checks the path from a report file to paper: readCommands parses the lines into text and
 * rectangle commands. previewPass and printPass cut them into pages at each break, within an
 * optional one-based page range. drawnArea and pagePlacement fit the drawing to a printable area,
 * TextPlacer and reportFont choose each text's font and position, and paintPage draws it.
 * imprimeArchivo and paginasInconsistencias drive the same path from a file or a message list. The
 * helpers build small reports and measure rendered images or PDF files.
 */
#include "platform/ui/test_shell.h"
#include "printing/command_reader.h"
#include "printing/render/inconsistency_pages.h"
#include "printing/render/page_painter.h"
#include "printing/render/page_placement.h"
#include "printing/render/reading_pass.h"
#include "printing/render/report_pass.h"
#include "tests/printing/report_font_run.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace printing;

namespace {

// The page painted on a white sheet at the resolution, as the preview and the printer paint it.
QImage renderPage(const Page& page, double dotsPerInch) {
    // At 72 dpi one pixel is 20 twips, so scale is 0.05 and the A4 sheet becomes 595 by 842
    // pixels.
    const double scale = dotsPerInch / kTwipsPerInch;
    QSizeF sheet = kSheetTwips;
    // A landscape page swaps the sheet's width and height before the image is sized.
    if (page.landscape)
        sheet.transpose();
    QImage image((sheet * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Scaling the painter lets paintPage draw in twips, the unit of the commands.
    painter.scale(scale, scale);
    paintPage(painter, page);
    return image;
}

// A report of `pages` pages, each with a text and a rectangle, pages after the first preceded by
// "pNuevaHoja".
QByteArray reportOf(int pages, const QByteArray& afterBreak = {}) {
    // The page-count directive always says 3, whatever `pages` is, so the passes must count
    // breaks, not trust it.
    QByteArray file = "<!font!>Courier New<!/font!>\r\n<!nHojas!>3<!/nHojas!>\r\n"
                      "<!Orientacion!>V<!/Orientacion!>\r\n<!Color!>&H00FFFFC0&<!/Color!>\r\n";
    for (int p = 0; p < pages; ++p) {
        // `afterBreak` goes straight after each break, so tests can add directives to the pages
        // after the first.
        if (p > 0)
            file += "pNuevaHoja\r\n" + afterBreak;
        const QByteArray n = QByteArray::number(p);
        // Each page holds a bold "Pag. n" at 300,350 and a rectangle, both tagged with the
        // zero-based page p.
        file += "pPos|300|350|Pag. " + QByteArray::number(p + 1) + "|True|16|" + n + "|\r\n";
        file += "pCuadro|150|300|1700|1640|" + n + "|\r\n";
    }
    return file;
}

// Both command types have a `page` field, so one generic lambda reads it from either variant
// member.
std::vector<int> pagesOf(const Page& page) {
    std::vector<int> result;
    for (const Drawing& d : page.drawings)
        result.push_back(std::visit([](const auto& c) { return static_cast<int>(c.page); }, d));
    return result;
}

QString firstText(const Page& page) {
    for (const Drawing& d : page.drawings)
        if (const auto* t = std::get_if<TextCommand>(&d))
            return t->text;
    return {};
}

// Counts "/Type /Page" entries. The character after "Page" must not be "s", so "/Pages" tree nodes
// are not counted. Latin-1 keeps every byte. A file that cannot be opened gives -1.
int pdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString contents = QString::fromLatin1(file.readAll());
    return static_cast<int>(contents.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

// Inked pixels inside the rectangle of the image.
int darkPixels(const QImage& image, const QRect& area) {
    // A pixel is ink when its grey value is below 230. Both edges of the rectangle are included.
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 230)
                ++dark;
    return dark;
}

} // namespace

// Without a range every page gets its own box, and both drawings of box k carry page k. The
// background comes from the colour directive.
TEST(PreviewPass, EveryPageGetsItsBoxWithoutARange) {
    const PreviewPages pages = previewPass(readCommands(reportOf(3)), std::nullopt);
    ASSERT_EQ(pages.boxes.size(), 3u);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(pagesOf(pages.boxes[static_cast<std::size_t>(k)]), (std::vector<int>{k, k}));
    EXPECT_EQ(pages.background, 0x00FFFFC0u);
}

// Ranges are one-based and inclusive. A range past the end stops at the last page, so 4–9 of five
// pages gives pages 4 and 5.
TEST(PreviewPass, ARangeFillsTheBoxesFromTheFirst) {
    struct Case {
        int desde, hasta;
        std::vector<QString> firstTexts;
    };
    for (const Case& c : {Case{2, 3, {"Pag. 2", "Pag. 3"}}, Case{1, 1, {"Pag. 1"}},
                          Case{4, 9, {"Pag. 4", "Pag. 5"}}, Case{1, 2, {"Pag. 1", "Pag. 2"}}}) {
        const PreviewPages pages = previewPass(readCommands(reportOf(5)), PageRange{c.desde, c.hasta});
        ASSERT_EQ(pages.boxes.size(), c.firstTexts.size()) << c.desde << "-" << c.hasta;
        for (std::size_t k = 0; k < c.firstTexts.size(); ++k)
            EXPECT_EQ(firstText(pages.boxes[k]), c.firstTexts[k]);
    }
}

TEST(PrintPass, SheetsFollowThePageBreaksWithinTheRange) {
    const auto commands = readCommands(reportOf(5));
    EXPECT_EQ(printPass(commands, std::nullopt).size(), 5u);
    const std::vector<Page> one = printPass(commands, PageRange{1, 1});
    ASSERT_EQ(one.size(), 1u); // the break after page 1 adds no blank sheet
    EXPECT_EQ(firstText(one[0]), QStringLiteral("Pag. 1"));
    const std::vector<Page> middle = printPass(commands, PageRange{2, 3});
    ASSERT_EQ(middle.size(), 2u);
    EXPECT_EQ(firstText(middle[0]), QStringLiteral("Pag. 2"));
    EXPECT_EQ(firstText(middle[1]), QStringLiteral("Pag. 3"));
}

// "H" applies to the sheets from its break onward, so the third sheet stays landscape after a "V".
TEST(PrintPass, LandscapeTakesTheSheetsAfterTheDirective) {
    QByteArray file = reportOf(1);
    file += "pNuevaHoja\r\n<!Orientacion!>H<!/Orientacion!>\r\npPos|10|10|b|False|8|1|\r\n";
    file += "pNuevaHoja\r\n<!Orientacion!>V<!/Orientacion!>\r\npPos|10|10|c|False|8|2|\r\n";
    const std::vector<Page> sheets = printPass(readCommands(file), std::nullopt);
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_FALSE(sheets[0].landscape);
    EXPECT_TRUE(sheets[1].landscape);
    EXPECT_TRUE(sheets[2].landscape); // only "H" changes the orientation
}

TEST(PagePainter, DrawsRectanglesAndTextsWhereTheTwipsSay) {
    Page page;
    page.drawings.push_back(RectangleCommand{1440, 1440, 2880, 2880, 0});
    page.drawings.push_back(TextCommand{1440, 4320, QStringLiteral("XXXXXXXX"), true, 12, 0});
    // The rectangle spans 1440 to 2880 twips, 72 to 144 pixels. The text at 1440,4320 lands at
    // 72,216.
    const QImage image = renderPage(page, 72.0); // one pixel a point, 20 twips
    EXPECT_EQ(image.size(), QSize(595, 842));
    // The rectangle's left side runs along x 72 from y 72 to 144; its inside stays white.
    EXPECT_GT(darkPixels(image, QRect(71, 80, 3, 50)), 40);
    EXPECT_EQ(darkPixels(image, QRect(80, 80, 56, 56)), 0);
    // The text stands right of and below (72, 216), within a line of 12 points.
    EXPECT_GT(darkPixels(image, QRect(72, 216, 60, 14)), 40);
    // The band just above the text's y stays white, so a text hangs below its y, not above it.
    EXPECT_EQ(darkPixels(image, QRect(72, 200, 60, 14)), 0);
    EXPECT_EQ(darkPixels(image, QRect(300, 400, 100, 100)), 0);
}

// About 56.69 twips to a millimetre.
constexpr double kTwipsPerMm = 1440.0 / 25.4;

// The printed return's frame: 2.6 mm from the left edge, about 16 mm from the right one.
const QRectF kFrame(QPointF(2.6 * kTwipsPerMm, 10.0 * kTwipsPerMm),
                    QPointF(194.0 * kTwipsPerMm, 287.0 * kTwipsPerMm));

// The frame is 191.4 mm wide on a 210 mm sheet. A 5 mm margin leaves 200 mm, so the frame fits at
// scale 1 and keeps its 10 mm top. A 10 mm margin leaves 190 mm, giving scale 190/191.4. At 12 mm
// the area's top lies below the frame's 10 mm, so the frame moves down to 12 mm.
TEST(PagePlacement, TheDrawingIsCentredAcrossThePrintableAreaAndShrunkOnlyToFit) {
    const struct {
        double marginMm;
        double scale;
        double topMm; // where the frame's top lands
    } cases[] = {{5.0, 1.0, 10.0}, {10.0, 190.0 / 191.4, 10.0}, {12.0, 186.0 / 191.4, 12.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marginMm);
        const double m = c.marginMm * kTwipsPerMm;
        const QRectF area = sheetArea(false).marginsRemoved(QMarginsF(m, m, m, m));
        const QRectF placed = pagePlacement(kFrame, area).mapRect(kFrame);
        // Centring: the gaps left and right of the placed frame are equal.
        EXPECT_NEAR(placed.left() - area.left(), area.right() - placed.right(), 0.01);
        EXPECT_TRUE(area.adjusted(-0.01, -0.01, 0.01, 0.01).contains(placed));
        EXPECT_NEAR(placed.top(), c.topMm * kTwipsPerMm, 0.01) << "the layout's top where the area allows";
        EXPECT_NEAR(placed.width() / kFrame.width(), c.scale, 1e-3);
        // The same scale applies on both axes, so the height-to-width ratio is kept.
        EXPECT_NEAR(placed.height() / placed.width(), kFrame.height() / kFrame.width(), 1e-9)
            << "the proportions stay";
    }
}

TEST(PagePlacement, AShortPageKeepsItsTopAndAPageTooLowMovesUp) {
    // Each side of the area is inset by 300 twips.
    const QRectF area = sheetArea(false).marginsRemoved(QMarginsF(300, 300, 300, 300));
    const QRectF shortPage(150, 400, 10850, 6000);
    // A top of 400 already lies inside the area, so it is not moved.
    EXPECT_EQ(pagePlacement(shortPage, area).mapRect(shortPage).top(), 400.0);
    // This page would end at 18000 twips, below the sheet. It is moved up until its bottom meets
    // the area's bottom.
    const QRectF low(150, 12000, 10850, 6000);
    EXPECT_NEAR(pagePlacement(low, area).mapRect(low).bottom(), area.bottom(), 0.01);
}

TEST(PagePlacement, ThePrintableAreaIsThePaperLessThePrintersMarginsEvenFromTheEdge) {
    for (const double mm : {5.0, 10.0}) {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(mm, mm, mm, mm), QPageLayout::Millimeter);
        // With full-page mode the printer's own page rectangle is the whole paper, so
        // printableArea must take the margins off itself.
        printer.setFullPage(true);
        const QRectF area = printableArea(printer);
        // A tolerance of 20 twips, about a third of a millimetre, on each edge, and 40 on the
        // sizes.
        EXPECT_NEAR(area.left(), mm * kTwipsPerMm, 20.0) << mm;
        EXPECT_NEAR(area.top(), mm * kTwipsPerMm, 20.0) << mm;
        EXPECT_NEAR(area.width(), kSheetTwips.width() - 2 * mm * kTwipsPerMm, 40.0) << mm;
        EXPECT_NEAR(area.height(), kSheetTwips.height() - 2 * mm * kTwipsPerMm, 40.0) << mm;
    }
}

TEST(PagePlacement, TheDrawnAreaHoldsTheRectanglesAndTextsOfAnOrientation) {
    Page portrait;
    portrait.drawings.push_back(RectangleCommand{150, 300, 11000, 16000, 0});
    portrait.drawings.push_back(TextCommand{10000, 200, QStringLiteral("Pag. 1 de 3"), false, 8, 0, false});
    Page landscape;
    landscape.landscape = true;
    landscape.drawings.push_back(RectangleCommand{500, 500, 900, 900, 1});
    // Only portrait pages are measured here. Top 200 comes from the text's y above the rectangle,
    // and the bottom from the rectangle, since the text lies near the top.
    const QRectF drawn = drawnArea({portrait, landscape}, false);
    EXPECT_EQ(drawn.left(), 150.0);
    EXPECT_EQ(drawn.top(), 200.0);
    EXPECT_GT(drawn.right(), 11000.0) << "the text runs past the frame";
    EXPECT_EQ(drawn.bottom(), 16000.0);
    // Asking for landscape takes only the landscape page's rectangle: 500 to 900 on each axis, 400
    // twips square.
    EXPECT_EQ(drawnArea({portrait, landscape}, true), QRectF(500, 500, 400, 400));
    // With no page of the orientation asked for, the area is null.
    EXPECT_TRUE(drawnArea({landscape}, false).isNull());
    // A null drawn area maps the origin onto the area's top-left corner, with no scaling to
    // derive.
    EXPECT_EQ(pagePlacement(QRectF(), QRectF(100, 200, 50, 50)).map(QPointF(0, 0)), QPointF(100, 200));
}

// The area as every drawing measured whole would give it.
QRectF everyDrawingMeasured(const Page& page) {
    // The reference: every rectangle normalised, since its corners may come in either order, and
    // every text measured as advance by line height in the report font. All of these are united.
    QRectF area;
    for (const Drawing& drawing : page.drawings) {
        QRectF bounds;
        if (const auto* r = std::get_if<RectangleCommand>(&drawing)) {
            bounds = QRectF(QPointF(r->x1, r->y1), QPointF(r->x2, r->y2)).normalized();
        } else {
            const auto& t = std::get<TextCommand>(drawing);
            const QFontMetricsF metrics(reportFont(t.size, t.bold));
            bounds = QRectF(t.x, t.y, metrics.horizontalAdvance(t.text), metrics.height());
        }
        area = area.isNull() ? bounds : area.united(bounds);
    }
    return area;
}

// Texts well inside the frame are not measured; the result must not show it, whether the widest
// text is in the report font or in a font that draws what it lacks, and whatever comes first.
TEST(PagePlacement, TheDrawnAreaIsWhatMeasuringEveryTextWouldGive) {
    SKIP_WITHOUT_THE_FONT_OF_THE_RUN();
    // Characters the report font may not have, so another font can draw them at another width.
    const QString lacking = QStringLiteral("\u6F22\u5B57\u6F22\u5B57");
    const QFontMetricsF metrics(reportFont(8, false));
    // Starts the text far enough left that, at the report font's widest character per character
    // plus two, it would end before the frame's right side at 10000.
    const int nearRight =
        10000 - static_cast<int>(metrics.maxWidth() * static_cast<double>(lacking.size() + 2));
    const RectangleCommand frame{150, 300, 10000, 16000, 0};
    // The cases: a text inside the frame, a bold text past it, the fallback text near the right
    // side, and a page of texts only whose longer line starts further left.
    const std::vector<std::vector<Drawing>> cases = {
        {TextCommand{.x = 300, .y = 400, .text = QStringLiteral("inside"), .size = 8}, frame},
        {TextCommand{
             .x = 9000, .y = 400, .text = QStringLiteral("runs past the frame"), .bold = true, .size = 8},
         frame},
        {TextCommand{.x = static_cast<std::int16_t>(nearRight), .y = 900, .text = lacking, .size = 8}, frame},
        {TextCommand{.x = 400, .y = 500, .text = QStringLiteral("only texts"), .size = 12},
         TextCommand{
             .x = 200, .y = 700, .text = QStringLiteral("a longer line of the same page"), .size = 8}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Page page;
        page.drawings = cases[i];
        const QRectF drawn = drawnArea({page}, false);
        const QRectF expected = everyDrawingMeasured(page);
        EXPECT_DOUBLE_EQ(drawn.left(), expected.left()) << i;
        EXPECT_DOUBLE_EQ(drawn.top(), expected.top()) << i;
        EXPECT_DOUBLE_EQ(drawn.right(), expected.right()) << i;
        EXPECT_DOUBLE_EQ(drawn.bottom(), expected.bottom()) << i;
    }
}

// Where a text's cell goes: its top at the text's y, or just below a line drawn there; a font
// fitted to the band above the next line under the text when its cell is taller than the band; a
// text just right of an upright line moved off it.
TEST(TextPlacer, TheCellHangsFromTheYAndFitsItsBand) {
    SKIP_WITHOUT_THE_FONT_OF_THE_RUN();
    // Texts above size 8 are made bold, whatever `bold` says.
    const auto text = [](std::int16_t x, std::int16_t y, const char* s, std::int16_t size,
                         bool bold = false) {
        return TextCommand{
            .x = x, .y = y, .text = QString::fromUtf8(s), .bold = bold || size > 8, .size = size};
    };
    constexpr double kClear = 7.5 + 8.0; // a line's half width and the room kept beside it
    const struct {
        const char* what;
        TextCommand text;
        std::optional<RectangleCommand> frame;
        double top;         // of the cell, as drawn
        double fittedAbove; // where a fitted cell ends before, less the line's clearance; 0: not fitted
        bool besideSide;    // starting just right of the frame's left side, its ink kept off it
    } cases[] = {
        {"no line", text(300, 1000, "Total", 8), std::nullopt, 1000, 0, false},
        {"a row's text", text(300, 2880, "Deducción", 8), RectangleCommand{150, 2820, 11000, 3090, 0}, 2880,
         0, false},
        {"a count on the top line of its box", text(300, 4490, "Cantidad total de registros : 6", 8),
         RectangleCommand{290, 4490, 11150, 4760, 0}, 4490 + kClear, 0, true},
        {"a column head ten twips right of its frame's side", text(300, 2600, "Número de RUC", 8, true),
         RectangleCommand{290, 2530, 11150, 2870, 0}, 2600, 0, true},
        {"an amount whose blanks keep it off the side", text(300, 2600, "      1,234.00", 8),
         RectangleCommand{290, 2530, 11150, 2870, 0}, 2600, 0, false},
        {"a side further left", text(300, 2880, "Deducción", 8), RectangleCommand{250, 2820, 11000, 3090, 0},
         2880, 0, false},
        {"a title taller than its band", text(3000, 2260, "Cuarta Categoría - Casilla 107", 14),
         RectangleCommand{290, 2160, 11150, 2530, 0}, 2260, 2530 - kClear, false},
        {"a line under another column", text(3000, 2260, "Casilla", 14),
         RectangleCommand{5000, 2160, 11150, 2400, 0}, 2260, 0, false},
        {"a line through the text, no band of its own", text(300, 1000, "Total", 8),
         RectangleCommand{150, 1050, 11000, 2000, 0}, 1000, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Page page;
        page.drawings.push_back(c.text);
        if (c.frame)
            page.drawings.push_back(*c.frame);
        TextPlacer placer(page);
        const PlacedText placed = placer.place(c.text);
        const QFontMetricsF metrics(placed.font);
        const Reach reach = reachOf(placed.font);
        // The cell's top is the baseline less the font's reach above it.
        EXPECT_NEAR(placed.baseline.y() - reach.above, c.top, 1e-6);
        // A fitted font shows as a pixel size smaller than the report font of the text's size and
        // weight.
        const bool fitted = placed.font.pixelSize() < reportFont(c.text.size, c.text.bold).pixelSize();
        EXPECT_EQ(fitted, c.fittedAbove > 0);
        if (fitted) {
            EXPECT_LE(c.top + reach.cell(), c.fittedAbove);
            // The fitted cell must fill at least 90% of the band, so it is not shrunk more than
            // needed.
            EXPECT_GT(reach.cell(), 0.9 * (c.fittedAbove - c.top)) << "the font fills its band";
        }
        // The ink of the first letter, measured: a font's declared bearing may say less.
        const QRectF firstInk = metrics.tightBoundingRect(c.text.text.trimmed().left(1));
        // The leading blanks' advance, which is the whole advance less the trimmed text's advance
        // since these texts have no trailing blanks, plus the first letter's measured ink offset.
        const double inkLeft = placed.baseline.x() + metrics.horizontalAdvance(c.text.text) -
                               metrics.horizontalAdvance(c.text.text.trimmed()) + firstInk.left();
        if (c.besideSide) {
            // The ink stays at least kClear right of the side, within half a twip, yet the start
            // moves less than kClear.
            EXPECT_GE(inkLeft, c.frame->x1 + kClear - 0.5);
            EXPECT_LT(placed.baseline.x(), c.text.x + kClear) << "moved no further than it must";
        } else {
            EXPECT_EQ(placed.baseline.x(), c.text.x);
        }
    }
}

// The report prints in the font the project installs, asked for by its own family: not in what the
// machine's font configuration puts in the place of "Courier New" (with the printing packages,
// Nimbus Mono PS). A run for another font offers that one alone, and the report takes it.
TEST(ReportFont, IsTheFirstOfItsFamiliesTheMachineHas) {
    SKIP_WITHOUT_THE_FONT_OF_THE_RUN();
    // The family chosen must be the font this run installed, not whatever the machine substitutes.
    EXPECT_EQ(reportFamily(), printing_test::fontOfRun());
    for (const bool bold : {false, true})
        EXPECT_TRUE(QFontInfo(reportFont(8, bold)).family().startsWith(printing_test::fontOfRun()))
            << QFontInfo(reportFont(8, bold)).family().toStdString();
}

// A text's cell holds the ink of every letter of the code page, the accents over capitals and the
// tails below the line, and no more than it: a font declaring a taller cell than its letters need
// does not shrink the texts of a band its letters fit.
TEST(ReportFont, TheReachHoldsTheInkOfEveryLetter) {
    SKIP_WITHOUT_THE_FONT_OF_THE_RUN();
    for (const bool bold : {false, true}) {
        // Large enough that the whole pixels of the measure are no error.
        const QFont font = reportFont(100, bold);
        const Reach reach = reachOf(font);
        const QRectF ink = QFontMetricsF(font).tightBoundingRect(QStringLiteral("ÅÉÑÜŠŸ|_gjpqyç()[]{}¦"));
        // The reach must hold every letter's ink within one unit, yet exceed it by less than 5%
        // above and below.
        EXPECT_LE(-ink.top(), reach.above + 1);
        EXPECT_LE(ink.bottom(), reach.below + 1);
        EXPECT_GT(-ink.top(), 0.95 * reach.above);
        EXPECT_GT(ink.bottom(), 0.95 * reach.below);
    }
}

TEST(PagePainter, TheReportFontIsFixedPitch) {
    SKIP_WITHOUT_THE_FONT_OF_THE_RUN();
    const QFont font = reportFont(8, false);
    const QFontMetricsF metrics(font);
    // In a fixed-pitch font the narrowest and widest letters advance alike.
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("iiiii")),
                     metrics.horizontalAdvance(QStringLiteral("MMMMM")));
}

TEST(PagePainter, ColoursReadBlueGreenRedAndSystemColoursAsWhite) {
    // The value reads as 0x00BBGGRR, so 0x00FFFFC0 is red 192, green 255, blue 255. A value with
    // the top bit set, a system colour, becomes white.
    EXPECT_EQ(colorOf(0x00FFFFC0), QColor(192, 255, 255));
    EXPECT_EQ(colorOf(0x80000005), QColor(Qt::white));
}

class ReportFilePrint : public ::testing::Test {
protected:
    // Each test writes its report into a fresh temporary folder, and its messages are recorded by
    // `shell`.
    QTemporaryDir dir;
    ui::TestShell shell;
    ui::ScopedShell scoped{shell};

    // The QFile closes when it leaves scope, so the contents are on disk before the path is used.
    QString write(const QByteArray& contents) {
        const QString path = dir.filePath(QStringLiteral("00000001.PRN"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }
};

TEST_F(ReportFilePrint, AReportPrintsToAPdfOfItsPages) {
    const QString report = write(reportOf(3));
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    const auto printer = impresoraPdf(pdf);
    ASSERT_TRUE(imprimeArchivo(report, std::nullopt, *printer));
    EXPECT_EQ(pdfPageCount(pdf), 3);
    EXPECT_TRUE(shell.messages().empty());

    // A second printer and file are needed; the range 2–2 gives a one-page PDF.
    const QString part = dir.filePath(QStringLiteral("p.pdf"));
    const auto second = impresoraPdf(part);
    ASSERT_TRUE(imprimeArchivo(report, PageRange{2, 2}, *second));
    EXPECT_EQ(pdfPageCount(part), 1);
}

TEST_F(ReportFilePrint, AMissingOrUnreadableFilePrintsNothingAndSaysWhy) {
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    const auto printer = impresoraPdf(pdf);
    EXPECT_FALSE(imprimeArchivo(dir.filePath(QStringLiteral("none.PRN")), std::nullopt, *printer));
    ASSERT_EQ(shell.messages().size(), 1u);
    EXPECT_EQ(shell.messages()[0].text, QStringLiteral("Archivo Físico del Reporte no Existe"));
    EXPECT_EQ(shell.messages()[0].title, QStringLiteral("Error al Imprimir"));
    EXPECT_EQ(shell.messages()[0].icon, ui::Icon::Critical);

    shell.clearMessages();
    // 99999 exceeds the std::int16_t coordinates a text command holds, so this line cannot be
    // read.
    const QString broken = write(reportOf(1) + "pPos|10|99999|x|False|8|0|\r\n");
    EXPECT_FALSE(imprimeArchivo(broken, std::nullopt, *printer));
    ASSERT_EQ(shell.messages().size(), 1u);
    EXPECT_TRUE(shell.messages()[0].text.contains(QStringLiteral("99999")));
    // A report that fails to read leaves no PDF behind.
    EXPECT_FALSE(QFile::exists(pdf));
}

namespace {

std::vector<TextCommand> textsOf(const Page& page) {
    std::vector<TextCommand> texts;
    for (const Drawing& d : page.drawings)
        if (const auto* t = std::get_if<TextCommand>(&d))
            texts.push_back(*t);
    return texts;
}

RectangleCommand frameOf(const Page& page) {
    // The frame is taken to be the last drawing; std::get throws if that drawing is a text.
    return std::get<RectangleCommand>(page.drawings.back());
}

} // namespace

TEST(InconsistencyPrint, AnEmptyListPrintsTheHeaderTheCountAndTheFrame) {
    const std::vector<Page> sheets =
        paginasInconsistencias({}, QDateTime(QDate(2010, 3, 15), QTime(9, 5, 7)));
    ASSERT_EQ(sheets.size(), 1u);
    const std::vector<TextCommand> texts = textsOf(sheets[0]);
    // The header holds six texts. With no messages the seventh is the count, at y 1000.
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[1].text, QStringLiteral("15/03/2010"));
    EXPECT_EQ(texts[4].text, QStringLiteral("09:05:07"));
    EXPECT_EQ(texts[5].text, QStringLiteral("7724 ZEP Morvena 2009 - Personas Naturales - v 1.0"));
    EXPECT_EQ(texts[6].text, QStringLiteral(" Inconsistencias Detectadas : 0"));
    EXPECT_EQ(texts[6].y, 1000);
    // The frame runs from 900 to 1270, one line step of 270 below the count's 1000.
    EXPECT_EQ(frameOf(sheets[0]), (RectangleCommand{300, 900, 10000, 1270, 0}));
}

TEST(InconsistencyPrint, LongMessagesSplitAndFortyLinesFillASheet) {
    const QString ninety(90, u'a');
    const QString ninetyOne = QString(89, u'b') + QStringLiteral("cd");
    std::vector<Page> sheets = paginasInconsistencias({ninety, ninetyOne}, QDateTime::currentDateTime());
    std::vector<TextCommand> texts = textsOf(sheets[0]);
    // Ninety characters fit on one line after "1. ".
    EXPECT_EQ(texts[6].text, QStringLiteral("1. ") + ninety);
    // A 91-character message is cut after 89 characters plus a hyphen, and its rest goes on a line
    // indented by four blanks.
    EXPECT_EQ(texts[7].text, QStringLiteral("2. ") + QString(89, u'b') + QStringLiteral("-"));
    EXPECT_EQ(texts[8].text, QStringLiteral("    cd"));
    // Lines step by 270 twips: the third line lies at 1000 + 2 × 270 = 1540.
    EXPECT_EQ(texts[8].y, 1540);

    QStringList forty;
    for (int i = 0; i < 41; ++i)
        forty << QStringLiteral("falta");
    sheets = paginasInconsistencias(forty, QDateTime::currentDateTime());
    ASSERT_EQ(sheets.size(), 2u);
    // Forty lines fill a sheet: the fortieth lies at 1000 + 39 × 270 = 11530, so the 41st message
    // starts a second sheet.
    EXPECT_EQ(textsOf(sheets[0]).back().y, 11530);
    const std::vector<TextCommand> second = textsOf(sheets[1]);
    ASSERT_EQ(second.size(), 2u); // no header on the second sheet
    EXPECT_EQ(second[0].text, QStringLiteral("41. falta"));
    EXPECT_EQ(second[0].y, 1000);
    EXPECT_EQ(second[1].y, 1270);
    // The second sheet's frame ends at 1540, one step of 270 below its last text at 1270.
    EXPECT_EQ(frameOf(sheets[1]), (RectangleCommand{300, 900, 10000, 1540, 0}));
}
