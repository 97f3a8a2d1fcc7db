#include "printing/render/page_placement.h"

#include "printing/render/page_painter.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinter>
#include <algorithm>

namespace printing {
namespace {

constexpr double kVerticalPitchTwips = 190.0;

QRectF boundsOf(const TextCommand& text) {
    const QFontMetricsF metrics(reportFont(text.size, text.bold));
    if (!text.vertical)
        return {double(text.x), double(text.y), metrics.horizontalAdvance(text.text), metrics.height()};
    double width = 0.0;
    for (const QChar c : text.text)
        width = std::max(width, metrics.horizontalAdvance(c));
    const double lines = static_cast<double>(std::max<qsizetype>(text.text.size(), 1) - 1);
    return {double(text.x), double(text.y), width, lines * kVerticalPitchTwips + metrics.height()};
}

QRectF boundsOf(const RectangleCommand& r) {
    return QRectF(QPointF(r.x1, r.y1), QPointF(r.x2, r.y2)).normalized();
}

} // namespace

QRectF drawnArea(const std::vector<Page>& pages, bool landscape) {
    QRectF area;
    for (const Page& page : pages) {
        if (page.landscape != landscape)
            continue;
        for (const Drawing& drawing : page.drawings) {
            const QRectF bounds = std::visit([](const auto& d) { return boundsOf(d); }, drawing);
            // A rectangle of one line has no width or height yet is drawn.
            area = area.isNull() ? bounds : area.united(bounds);
        }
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
