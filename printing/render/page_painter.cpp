#include "printing/render/page_painter.h"

#include "printing/render/page_placement.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace printing {
namespace {

// One screen pixel at 15 twips a pixel: the width of a drawn line.
constexpr double kLineWidthTwips = 15.0;
constexpr int kVerticalPitchTwips = 190;
// What a text's cell keeps clear of a line it is fitted above or moved below, the line's own half
// width included.
constexpr double kKeptClear = kLineWidthTwips / 2 + 8.0;

void drawAt(QPainter& painter, const TextCommand& text, const PlacedText& placed) {
    if (!text.vertical) {
        painter.drawText(placed.baseline, text.text);
        return;
    }
    for (qsizetype i = 0; i < text.text.size(); ++i)
        painter.drawText(placed.baseline + QPointF(0.0, static_cast<double>(i) * kVerticalPitchTwips),
                         QString(text.text.at(i)));
}

void drawRectangle(QPainter& painter, const RectangleCommand& r) {
    painter.drawLine(QPointF(r.x1, r.y1), QPointF(r.x1, r.y2));
    painter.drawLine(QPointF(r.x2, r.y1), QPointF(r.x2, r.y2));
    painter.drawLine(QPointF(r.x1, r.y1), QPointF(r.x2, r.y1));
    painter.drawLine(QPointF(r.x1, r.y2), QPointF(r.x2, r.y2));
}

QPageLayout::Orientation orientationOf(const Page& page) {
    return page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace

TextPlacer::TextPlacer(const Page& page) {
    for (const Drawing& drawing : page.drawings) {
        if (const auto* r = std::get_if<RectangleCommand>(&drawing)) {
            const double left = std::min(r->x1, r->x2);
            const double right = std::max(r->x1, r->x2);
            lines_.push_back({double(r->y1), left, right});
            lines_.push_back({double(r->y2), left, right});
        }
    }
    std::sort(lines_.begin(), lines_.end(), [](const Line& a, const Line& b) { return a.y < b.y; });
}

const TextPlacer::Font& TextPlacer::font(int pixelSize, bool bold) {
    const std::pair key{pixelSize, bold};
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        QFont f = reportFont(1, bold);
        f.setPixelSize(pixelSize);
        found = fonts_.emplace(key, Font{f, QFontMetricsF(f)}).first;
    }
    return found->second;
}

std::optional<double> TextPlacer::lineNear(Span& span, double from, double to) const {
    auto line =
        std::lower_bound(lines_.begin(), lines_.end(), from, [](const Line& l, double y) { return l.y < y; });
    for (; line != lines_.end() && line->y <= to; ++line) {
        // Most texts have no line that close: they are measured only when one is.
        if (!span.right)
            span.right = span.text->x + span.font->metrics.horizontalAdvance(span.text->text);
        if (line->left < *span.right && line->right > span.text->x)
            return line->y;
    }
    return std::nullopt;
}

PlacedText TextPlacer::place(const TextCommand& text) {
    const int pixelSize = std::max(1, int(text.size)) * kTwipsPerPoint;
    const Font* f = &font(pixelSize, text.bold);
    double top = text.y;
    if (!text.vertical) {
        const auto cellOf = [](const Font& of) { return of.metrics.ascent() + of.metrics.descent(); };
        Span span{&text, f, std::nullopt};
        // A text written on a line (a count on the top of its box) starts its cell just below the
        // line, so that an accent over a capital does not touch it.
        if (const auto on = lineNear(span, top - kKeptClear, top + kKeptClear))
            top = *on + kKeptClear;
        if (const auto below = lineNear(span, top, top + cellOf(*f) + kKeptClear)) {
            // A band less than half the cell is no band of the text's own: the text is left as it is.
            const double room = *below - top - kKeptClear;
            if (room >= cellOf(*f) / 2) {
                int fitted = static_cast<int>(pixelSize * room / cellOf(*f));
                while (fitted > 1 && cellOf(font(fitted, text.bold)) > room)
                    --fitted;
                f = &font(fitted, text.bold);
            }
        }
    }
    return {f->font, QPointF(text.x, top + f->metrics.ascent())};
}

void paintText(QPainter& painter, const TextCommand& text, const PlacedText& placed) {
    painter.setFont(placed.font);
    drawAt(painter, text, placed);
}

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
    TextPlacer placer(page);
    const QPen textPen(Qt::black);
    const QPen linePen(Qt::black, kLineWidthTwips);
    bool drawingText = false;
    std::optional<QFont> current;
    painter.setPen(linePen);
    for (const Drawing& drawing : page.drawings) {
        if (const auto* text = std::get_if<TextCommand>(&drawing)) {
            if (!drawingText)
                painter.setPen(textPen);
            drawingText = true;
            const PlacedText placed = placer.place(*text);
            // A page of a listing draws hundreds of texts in two or three fonts.
            if (!current || *current != placed.font) {
                painter.setFont(placed.font);
                current = placed.font;
            }
            drawAt(painter, *text, placed);
        } else {
            if (drawingText)
                painter.setPen(linePen);
            drawingText = false;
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
