#include "printing/render/page_placement.h"

#include "printing/render/page_painter.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinter>
#include <QRawFont>
#include <algorithm>
#include <map>
#include <utility>

namespace printing {
namespace {

constexpr double kVerticalPitchTwips = 190.0;

// The report font at each size and weight a report uses, made once: a font and its metrics cost
// more to make than to ask.
struct FontOfText {
    QFontMetricsF metrics;
    QRawFont own; // the font itself, without the fonts that draw what it lacks
};

class ReportMetrics {
public:
    const FontOfText& of(const TextCommand& text) {
        const std::pair key{text.size, text.bold};
        auto found = fonts_.find(key);
        if (found == fonts_.end()) {
            const QFont font = reportFont(text.size, text.bold);
            found = fonts_.emplace(key, FontOfText{QFontMetricsF(font), QRawFont::fromFont(font)}).first;
        }
        return found->second;
    }

private:
    std::map<std::pair<int, bool>, FontOfText> fonts_;
};

QRectF verticalBounds(const TextCommand& text, const QFontMetricsF& metrics) {
    double width = 0.0;
    for (const QChar c : text.text)
        width = std::max(width, metrics.horizontalAdvance(c));
    const double lines = static_cast<double>(std::max<qsizetype>(text.text.size(), 1) - 1);
    return {double(text.x), double(text.y), width, lines * kVerticalPitchTwips + metrics.height()};
}

// Whether a line of text may end right of `right`. In the report's font of fixed pitch no
// character the font holds advances further than its widest; one it lacks is drawn by another
// font, of any width.
bool mayEndPast(const TextCommand& text, const FontOfText& font, double right) {
    const double widest = font.metrics.maxWidth() * static_cast<double>(text.text.size() + 1);
    if (text.x + widest > right)
        return true;
    return !std::all_of(text.text.cbegin(), text.text.cend(),
                        [&font](QChar c) { return !c.isSurrogate() && font.own.supportsCharacter(c); });
}

} // namespace

QRectF drawnArea(const std::vector<Page>& pages, bool landscape) {
    ReportMetrics metrics;
    QRectF area;
    const auto add = [&area](const QRectF& bounds) {
        // A rectangle of one line has no width or height yet is drawn.
        area = area.isNull() ? bounds : area.united(bounds);
    };
    // A line of text is shaped to learn its width only where it may reach past all the rest: its
    // other edges are known without.
    std::vector<const TextCommand*> lines;
    for (const Page& page : pages) {
        if (page.landscape != landscape)
            continue;
        for (const Drawing& drawing : page.drawings) {
            if (const auto* r = std::get_if<RectangleCommand>(&drawing)) {
                add(QRectF(QPointF(r->x1, r->y1), QPointF(r->x2, r->y2)).normalized());
                continue;
            }
            const auto& text = std::get<TextCommand>(drawing);
            const QFontMetricsF& m = metrics.of(text).metrics;
            if (text.vertical) {
                add(verticalBounds(text, m));
            } else {
                add(QRectF(double(text.x), double(text.y), 0.0, m.height()));
                lines.push_back(&text);
            }
        }
    }
    for (const TextCommand* text : lines) {
        const FontOfText& font = metrics.of(*text);
        if (mayEndPast(*text, font, area.right()))
            add(QRectF(double(text->x), double(text->y), font.metrics.horizontalAdvance(text->text),
                       font.metrics.height()));
    }
    return area;
}

QTransform pagePlacement(const QRectF& drawn, const QRectF& area) {
    if (drawn.isNull() || drawn.width() <= 0.0 || drawn.height() <= 0.0)
        return QTransform::fromTranslate(area.left(), area.top());
    const double scale = std::min({1.0, area.width() / drawn.width(), area.height() / drawn.height()});
    const double top = std::clamp(drawn.top(), area.top(), area.bottom() - scale * drawn.height());
    QTransform placement;
    placement.translate(area.center().x(), top);
    placement.scale(scale, scale);
    placement.translate(-drawn.center().x(), -drawn.top());
    return placement;
}

QRectF printableArea(const QPrinter& printer) {
    QPageLayout layout = printer.pageLayout();
    // A printer set to draw from the paper's edge still cannot print in its margins.
    layout.setMode(QPageLayout::StandardMode);
    const QRectF points = layout.paintRect(QPageLayout::Point);
    const double twips = kTwipsPerPoint;
    return {points.x() * twips, points.y() * twips, points.width() * twips, points.height() * twips};
}

QRectF sheetArea(bool landscape) {
    QSizeF sheet = kSheetTwips;
    if (landscape)
        sheet.transpose();
    return {QPointF(0.0, 0.0), sheet};
}

} // namespace printing
