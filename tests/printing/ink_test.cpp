// The ink of every text of a whole report, the return's pages and every annex, filled with long
// names and the widest values their input allows, against the lines drawn on its page and against
// every other text's ink.
#include "printing/command_reader.h"
#include "printing/printed_return/cargar_casillas.h"
#include "printing/printed_return/imprime_reporte.h"
#include "printing/render/page_painter.h"
#include "printing/render/report_pass.h"
#include "tests/printing/demo_return.h"
#include "tests/printing/report_font_run.h"
#include "tests/support/installed_database.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>

using namespace printing;

namespace {

// Fine enough to see a gap of a third of a point between a letter and a line.
constexpr double kDotsPerInch = 300.0;
constexpr double kTwipsPerDot = kTwipsPerInch / kDotsPerInch;
// A line is drawn 15 twips wide, half on each side of its coordinate.
constexpr double kHalfLine = 7.5;

// Two texts side by side are apart when more paper shows between them than between two digits of a
// number (some 20 twips at the listings' size); one above the other, when a dot of paper does.
constexpr double kApartSideBySide = 48.0;
QRectF apart(const QRectF& ink) {
    return ink.adjusted(-kApartSideBySide / 2, -kTwipsPerDot / 2, kApartSideBySide / 2, kTwipsPerDot / 2);
}

// The widest amounts the forms and the import take: ten digits before the point.
const QString kAmount = QStringLiteral("9999999999.99");
// What the payment forms add up from them: four such amounts, and that with the interest.
const QString kAmountOfFour = QStringLiteral("39999999999.96");
const QString kAmountOfFive = QStringLiteral("49999999999.95");
const QString kAmountOfTwo = QStringLiteral("19999999999.98");
// A voucher's, whose form takes twelve digits before the point, and a credit note's, eleven.
const QString kVoucher = QStringLiteral("999999999999.99");
const QString kCreditNote = QStringLiteral("-99999999999.99");
// The largest order number.
const QString kOrder = QStringLiteral("2147483647");

// Long values of the widest letters the texts can hold, accents and descenders included.
QString longText(int length) {
    const QString letters = QStringLiteral("ÑÁÍÓÚÉWMQgjpy");
    QString text;
    for (int i = 0; i < length; ++i)
        text += letters.at(i % letters.size());
    return text;
}

// The drawn area of each side of a rectangle.
std::vector<QRectF> linesOf(const Page& page) {
    std::vector<QRectF> lines;
    for (const Drawing& d : page.drawings) {
        const auto* r = std::get_if<RectangleCommand>(&d);
        if (r == nullptr)
            continue;
        const double left = std::min(r->x1, r->x2);
        const double right = std::max(r->x1, r->x2);
        const double top = std::min(r->y1, r->y2);
        const double bottom = std::max(r->y1, r->y2);
        for (const double x : {left, right})
            lines.emplace_back(QPointF(x - kHalfLine, top - kHalfLine),
                               QPointF(x + kHalfLine, bottom + kHalfLine));
        for (const double y : {top, bottom})
            lines.emplace_back(QPointF(left - kHalfLine, y - kHalfLine),
                               QPointF(right + kHalfLine, y + kHalfLine));
    }
    return lines;
}

// The rectangle of the dots a text inks, in twips of the page, as the page's painting draws it
// on its own; empty for a text of blanks.
QRectF inkOf(const TextCommand& text, const PlacedText& placed) {
    const QFontMetricsF metrics(placed.font);
    const QRectF guess =
        metrics.boundingRect(text.text)
            .translated(placed.baseline)
            .adjusted(-200, -200, 200,
                      200 + (text.vertical ? 190.0 * static_cast<double>(text.text.size()) : 0.0));
    QImage image((guess.size() / kTwipsPerDot).toSize(), QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(1 / kTwipsPerDot, 1 / kTwipsPerDot);
    painter.translate(-guess.topLeft());
    painter.setPen(Qt::black);
    TextPainter(painter).paint(text, placed);
    painter.end();
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] < 224) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        return {};
    EXPECT_TRUE(left > 0 && top > 0 && right < image.width() - 1 && bottom < image.height() - 1)
        << "the ink of \"" << text.text.toStdString() << "\" reaches the edge of its image";
    return QRectF(QPointF(left, top) * kTwipsPerDot, QPointF(right + 1, bottom + 1) * kTwipsPerDot)
        .translated(guess.topLeft());
}

class FullReport : public ::testing::Test {
protected:
    InstalledDatabase installed;

    void SetUp() override {
        SKIP_WITHOUT_THE_FONT_OF_THE_RUN();
        demo::seedReturn(installed.database());
        seedEveryAnnex();
    }

    void detail(const QString& table, const QStringList& columns, const QVariantList& values) {
        demo::detailRow(installed.database(), table, columns, values);
    }

    // Rows with the widest values their input allows in every table an annex lists, names with
    // accents and descenders, totals of more digits than any row.
    void seedEveryAnnex() {
        const QString name = longText(40);
        const QString& amount = kAmount;
        const QStringList header{"casilla",     "tip_doc_ret", "num_doc_ret", "des_razon",   "des_ape_pat",
                                 "des_ape_mat", "des_nombres", "mto_total",   "fec_donacion"};
        const QString agent = QStringLiteral("20999999991");
        for (const char* box : {"107", "108", "111", "130", "131", "522", "519"})
            detail("F7718RETCAB", header, {box, 6, agent, name, "", "", "", amount, "2009-12-31"});
        for (int i = 0; i < 3; ++i) {
            const QString month = QStringLiteral("2009%1").arg(i + 10);
            detail("F7716RETDET",
                   {"casilla", "tip_doc_ret", "num_doc_ret", "per_tri", "tip_cp", "num_serie_cp", "num_cp",
                    "fec_emision_cp", "mto_imp_cp"},
                   {"107", i == 0 ? 99 : 6, agent, month, i == 1 ? 7 : 2, "E001", "99999999", "2009-12-28",
                    i == 1 ? kCreditNote : kVoucher});
            for (const char* box : {"108", "131"})
                detail("F7716DETRTA", {"casilla", "tip_doc_ret", "num_RUC", "per_tri", "mto_retenido"},
                       {box, 6, agent, month, amount});
            for (const char* box : {"154", "157", "124", "132", "539", "540"})
                detail("F7716NORMAS",
                       {"casilla", "tip_nor", "num_nor", "anno_nor", "art_nor", "mto_retenido"},
                       {box, 1, QStringLiteral("2099999999%1").arg(i), "2009", "99999", amount});
            for (const char* box : {"133", "128"})
                detail("F7716PAGOS",
                       {"casilla", "per_tri", "num_for", "num_ord", "fec_pago", "mto_trib", "mto_int",
                        "mto_tot_pag", "mto_gravado"},
                       {box, month, "1662", kOrder, "2009-12-31", amount, amount, kAmountOfTwo, amount});
            detail("F7716PAGCTA",
                   {"casilla", "per_tri", "num_for", "num_ord", "fec_pago", "mto_sal", "mto_com", "mto_otr",
                    "mto_sin_int", "mto_trib", "mto_int", "mto_tot_pag"},
                   {"127", month, "1662", kOrder, "2009-12-31", amount, amount, amount, amount, kAmountOfFour,
                    amount, kAmountOfFive});
            detail("F7716FEXT", {"casilla", "cod_pais", "mto_retenido"},
                   {"122", QString::number(9000 + i), amount});
            detail("F7716FIDEI",
                   {"tip_doc_fiduciario", "num_doc_fiduciario", "tip_doc_fideicomitente",
                    "num_doc_fideicomitente", "tip_patrimonio", "des_tip_patrimonio", "tip_fideicomiso",
                    "des_tip_fideicomiso", "mto_saldo"},
                   {6, QStringLiteral("2099999999%1").arg(i), 1, QStringLiteral("2099999999%1").arg(i), 7,
                    name, 7, name, amount});
        }
        // Listings that go on to a second page, a box's with its agents' names.
        for (int i = 0; i < 45; ++i)
            detail("F7716DETRTA", {"casilla", "tip_doc_ret", "num_RUC", "per_tri", "mto_retenido"},
                   {"130", 6, agent, QStringLiteral("2009%1").arg(i, 2, 10, QLatin1Char('0')), amount});
        for (int i = 0; i < 45; ++i)
            detail("F7716CONDOMI", {"tip_doc_con", "num_RUC"},
                   {1, QStringLiteral("209999999%1").arg(i, 2, 10, QLatin1Char('0'))});
        for (int i = 0; i < 30; ++i)
            detail("F7712DIVIDEND",
                   {"num_RUC", "des_entpagadora", "fec_retenida", "mto_distribuido", "mto_retenido"},
                   {QStringLiteral("209999999%1").arg(i, 2, 10, QLatin1Char('0')), name,
                    QStringLiteral("2009-12-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')), "999999999999",
                    "999999999999"});
        const auto param = [&](const char* numero, const QString& argumento) {
            installed.insertParam(QString::fromLatin1(numero), argumento, longText(40));
        };
        param("833", QStringLiteral("1"));
        for (int i = 0; i < 3; ++i)
            param("976", QString::number(9000 + i));
        param("678", QStringLiteral("7"));
        param("679", QStringLiteral("7"));
    }

    // The return with the boxes the pages print as amounts holding large amounts, positive and
    // negative, and every text box its longest text.
    PrintedReturn fullReturn(const QString& tipoRenta, const QString& formaPago, bool otherDividends,
                             bool sent) {
        PrintedReturn r;
        r.database = &installed.database();
        r.ruc = demo::kRuc;
        r.periodo = QStringLiteral("2009");
        // The three parts of a name, 15 characters each.
        r.nombre = longText(15) + u' ' + longText(15) + u' ' + longText(15);
        if (sent) {
            r.nOrden = QStringLiteral("99999999");
            r.control = QStringLiteral("99999999");
        }
        CargarCasillas(r, 0);
        r.uit = QStringLiteral("3550");
        for (int n = 1; n <= 999; ++n)
            r.setCasilla(n, n % 3 == 0 ? QStringLiteral("-99999999999") : QStringLiteral("999999999999"));
        const std::pair<int, QString> texts[] = {
            {171, tipoRenta},
            {599, formaPago},
            {873, otherDividends ? QStringLiteral("1") : QStringLiteral("0")},
            {874, QStringLiteral("0")},
            {875, QStringLiteral("0")},
            {554, QStringLiteral("1")},
            {556, QStringLiteral("1")},
            {559, QStringLiteral("1")},
            {560, QStringLiteral("1")},
            {561, QStringLiteral("0")},
            {27, QStringLiteral("1")},
            {25, QStringLiteral("15")},
            {28, QStringLiteral("9999999999")},
            {234, QStringLiteral("31/12/1999")},
            {301, QStringLiteral("1")},
            {235, QStringLiteral("6")},
            {302, QStringLiteral("999999999999")},
            {236, QStringLiteral("999999999999")},
            {204, QStringLiteral("06")},
            {205, QStringLiteral("06")},
            {206, QStringLiteral("06")},
            {208, QStringLiteral("999999999999")},
            {209, QStringLiteral("999999999999")},
            {211, QStringLiteral("999999999999")},
            {892, QString()},
        };
        for (const auto& [box, value] : texts)
            r.setCasilla(box, value);
        for (const int box : {580, 581, 582, 811, 812, 813, 814, 815, 890, 819, 829, 820, 830, 821, 831})
            r.setCasilla(box, longText(15));
        r.nroCheque = longText(15);
        r.bancoPago = QStringLiteral("02");
        return r;
    }

    static std::vector<Page> pagesOf(const PrintedReturn& r) {
        EleccionImpresion eleccion{OpcionImpresion::DeclaracionYAnexo, {}};
        for (GrupoAnexo g : {GrupoAnexo::RentasTrabajo, GrupoAnexo::DeudaCapital, GrupoAnexo::DeudaTrabajo,
                             GrupoAnexo::ExoneradasInafectas, GrupoAnexo::Condominos,
                             GrupoAnexo::Fideicomisos, GrupoAnexo::Dividendos})
            eleccion.anexos.insert(g);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        GeneraDeclaracion(r, eleccion, buffer);
        return printPass(readCommands(buffer.data()), std::nullopt);
    }
};

} // namespace

// Every text stands clear of every line of its page and of every other text: no letter, accent or
// descender touches or crosses the frame it is written in or a neighbour's letters, whatever the
// installed font's cell is and however wide the values are.
TEST_F(FullReport, NoTextTouchesALineOrAnotherTextOfItsPage) {
    const struct {
        const char* what;
        const char* tipoRenta;
        const char* formaPago;
        bool otherDividends;
        bool sent;
    } cases[] = {
        {"both incomes, a cheque, a sent return", "3", "C", false, true},
        {"capital income, cash, the other dividend totals", "1", "E", true, false},
    };
    const auto where = [](std::size_t page, const TextCommand& t, const QRectF& ink) {
        std::ostringstream out;
        out << "page " << page + 1 << ", \"" << t.text.toStdString() << "\" at " << t.x << ", " << t.y
            << " size " << t.size << ": ink " << ink.left() << "-" << ink.right() << " x " << ink.top() << "-"
            << ink.bottom();
        return out.str();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Page> pages = pagesOf(fullReturn(
            QString::fromLatin1(c.tipoRenta), QString::fromLatin1(c.formaPago), c.otherDividends, c.sent));
        ASSERT_GE(pages.size(), 3u + 5 + 3 + 7 + 3 + 3 + 2);
        int texts = 0;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const std::vector<QRectF> lines = linesOf(pages[p]);
            TextPlacer placer(pages[p]);
            // The frames' left and right ends: no text runs out past them into the margin.
            double frameLeft = kSheetTwips.width();
            double frameRight = 0.0;
            for (const QRectF& line : lines) {
                frameLeft = std::min(frameLeft, line.left());
                frameRight = std::max(frameRight, line.right());
            }
            std::vector<std::pair<const TextCommand*, QRectF>> inks;
            for (const Drawing& d : pages[p].drawings) {
                const auto* t = std::get_if<TextCommand>(&d);
                if (t == nullptr)
                    continue;
                const QRectF ink = inkOf(*t, placer.place(*t));
                if (ink.isEmpty())
                    continue;
                ++texts;
                for (const QRectF& line : lines) {
                    EXPECT_FALSE(ink.intersects(line))
                        << where(p, *t, ink) << ", line " << line.left() << "-" << line.right() << " x "
                        << line.top() << "-" << line.bottom();
                }
                if (!lines.empty()) {
                    EXPECT_TRUE(ink.left() > frameLeft && ink.right() < frameRight)
                        << where(p, *t, ink) << ", beyond the frames' ends " << frameLeft << "-"
                        << frameRight;
                }
                for (const auto& [other, otherInk] : inks) {
                    EXPECT_FALSE(apart(ink).intersects(apart(otherInk)))
                        << where(p, *t, ink) << ", touches " << where(p, *other, otherInk);
                }
                inks.emplace_back(t, ink);
            }
        }
        EXPECT_GT(texts, 1000);

        // PRINTING_DEMO_DIR keeps the report as a PDF file there for a look.
        const QString keep = qEnvironmentVariable("PRINTING_DEMO_DIR");
        if (!keep.isEmpty()) {
            QDir().mkpath(keep);
            const auto printer = impresoraPdf(keep + QStringLiteral("/full-%1.pdf").arg(&c - cases));
            EXPECT_TRUE(printSheets(*printer, pages).printed());
        }
    }
}
