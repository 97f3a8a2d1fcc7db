#include "printing/render/page_painter.h"

#include "printing/render/page_placement.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace printing {
namespace {

// One screen pixel at the original's 15 twips a pixel: the width of a drawn line.
constexpr double kLineWidthTwips = 15.0;
constexpr int kVerticalPitchTwips = 190;

void drawText(QPainter& painter, const TextCommand& text) {
    const QFont font = reportFont(text.size, text.bold);
    painter.setFont(font);
    const double ascent = painter.fontMetrics().ascent();
    if (!text.vertical) {
        painter.drawText(QPointF(text.x, text.y + ascent), text.text);
        return;
    }
    for (qsizetype i = 0; i < text.text.size(); ++i)
        painter.drawText(QPointF(text.x, static_cast<double>(text.y) +
                                             static_cast<double>(i) * kVerticalPitchTwips + ascent),
                         QString(text.text.at(i)));
}

void drawRectangle(QPainter& painter, const RectangleCommand& r) {
    painter.setPen(QPen(Qt::black, kLineWidthTwips));
    painter.drawLine(QPointF(r.x1, r.y1), QPointF(r.x1, r.y2));
    painter.drawLine(QPointF(r.x2, r.y1), QPointF(r.x2, r.y2));
    painter.drawLine(QPointF(r.x1, r.y1), QPointF(r.x2, r.y1));
    painter.drawLine(QPointF(r.x1, r.y2), QPointF(r.x2, r.y2));
}

QPageLayout::Orientation orientationOf(const Page& page) {
    return page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace

QFont reportFont(int sizePoints, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Nimbus Mono PS"),
                      QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(std::max(1, sizePoints) * kTwipsPerPoint);
    font.setBold(bold);
    return font;
}

void paintPage(QPainter& painter, const Page& page) {
    painter.save();
    painter.setPen(QPen(Qt::black, kLineWidthTwips));
    for (const Drawing& drawing : page.drawings) {
        if (const auto* text = std::get_if<TextCommand>(&drawing)) {
            painter.setPen(Qt::black);
            drawText(painter, *text);
        } else {
            drawRectangle(painter, std::get<RectangleCommand>(drawing));
        }
    }
    painter.restore();
}

QColor colorOf(std::uint32_t vbColor) {
    if ((vbColor & 0x80000000u) != 0)
        return Qt::white;
    return QColor(static_cast<int>(vbColor & 0xFFu), static_cast<int>((vbColor >> 8) & 0xFFu),
                  static_cast<int>((vbColor >> 16) & 0xFFu));
}

QImage renderPage(const Page& page, double dotsPerInch, std::uint32_t background) {
    const double scale = dotsPerInch / kTwipsPerInch;
    QSizeF sheet = kSheetTwips;
    if (page.landscape)
        sheet.transpose();
    QImage image((sheet * scale).toSize(), QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(dotsPerInch / 0.0254));
    image.setDotsPerMeterY(static_cast<int>(dotsPerInch / 0.0254));
    image.fill(colorOf(background));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    paintPage(painter, page);
    return image;
}

bool printSheets(QPrinter& printer, const std::vector<Page>& sheets) {
    if (sheets.empty())
        return true;
    // The painter's coordinates start at the paper's corner; each sheet is placed in the
    // printable area from there.
    printer.setFullPage(true);
    const QRectF drawn[] = {drawnArea(sheets, false), drawnArea(sheets, true)};
    printer.setPageOrientation(orientationOf(sheets.front()));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (i > 0) {
            printer.setPageOrientation(orientationOf(sheets[i]));
            if (!printer.newPage()) {
                painter.end();
                return false;
            }
        }
        painter.save();
        const double scale = printer.resolution() / kTwipsPerInch;
        painter.scale(scale, scale);
        painter.setTransform(pagePlacement(drawn[sheets[i].landscape ? 1 : 0], printableArea(printer)), true);
        paintPage(painter, sheets[i]);
        painter.restore();
    }
    return painter.end();
}

} // namespace printing
