#include "printing/render/page_painter.h"

#include "platform/text/cp1252.h"
#include "printing/render/page_placement.h"

#include <QFontDatabase>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <array>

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

// Every character of the code page the report files are written in that inks.
QString codePageCharacters() {
    QString characters;
    for (int byte = 0x21; byte <= 0xFF; ++byte) {
        const QChar c(vb::fromCp1252(static_cast<char>(byte)));
        if (c.isPrint() && !c.isSpace())
            characters += c;
    }
    return characters;
}

// The reach of the report font of a weight, per pixel of its size: measured once, at a size large
// enough to be exact, since unhinted letters grow with the size.
Reach reachPerPixel(bool bold) {
    static const std::array<Reach, 2> reaches = [] {
        constexpr int kMeasuredPixels = 2048;
        const QString characters = codePageCharacters();
        std::array<Reach, 2> out{};
        for (const bool b : {false, true}) {
            QFont font = reportFont(1, b);
            font.setPixelSize(kMeasuredPixels);
            const QRectF ink = QFontMetricsF(font).tightBoundingRect(characters);
            out[b ? 1 : 0] = {-ink.top() / kMeasuredPixels, ink.bottom() / kMeasuredPixels};
        }
        return out;
    }();
    return reaches[bold ? 1 : 0];
}

} // namespace

TextPlacer::TextPlacer(const Page& page) {
    for (const Drawing& drawing : page.drawings) {
        if (const auto* r = std::get_if<RectangleCommand>(&drawing)) {
            const double left = std::min(r->x1, r->x2);
            const double right = std::max(r->x1, r->x2);
            lines_.push_back({double(r->y1), left, right});
            lines_.push_back({double(r->y2), left, right});
            const double top = std::min(r->y1, r->y2);
            const double bottom = std::max(r->y1, r->y2);
            uprights_.push_back({left, top, bottom});
            uprights_.push_back({right, top, bottom});
        }
    }
    std::sort(lines_.begin(), lines_.end(), [](const Line& a, const Line& b) { return a.y < b.y; });
    std::sort(uprights_.begin(), uprights_.end(),
              [](const Upright& a, const Upright& b) { return a.x < b.x; });
}

const TextPlacer::Font& TextPlacer::font(int pixelSize, bool bold) {
    const std::pair key{pixelSize, bold};
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        QFont f = reportFont(1, bold);
        f.setPixelSize(pixelSize);
        found = fonts_.emplace(key, Font{f, QFontMetricsF(f), reachOf(f)}).first;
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

double TextPlacer::clearOfUpright(const TextCommand& text, const Font& font, double top) const {
    // Only a line this close can touch the first letter: whatever the font, a letter's ink starts
    // at most a little left of the text's x.
    constexpr double kNear = 2 * kKeptClear;
    auto upright = std::lower_bound(uprights_.begin(), uprights_.end(), text.x - kNear,
                                    [](const Upright& u, double x) { return u.x < x; });
    double x = text.x;
    std::optional<double> inkLeft;
    for (; upright != uprights_.end() && upright->x <= text.x; ++upright) {
        if (upright->bottom < top || upright->top > top + font.reach.cell())
            continue;
        if (!inkLeft) {
            // Blanks before the first letter (an amount aligned to its column) keep it off already.
            const qsizetype first =
                std::find_if(text.text.cbegin(), text.text.cend(), [](QChar c) { return !c.isSpace(); }) -
                text.text.cbegin();
            if (first == text.text.size())
                return x;
            inkLeft = text.x + font.metrics.horizontalAdvance(text.text.first(first)) +
                      font.metrics.leftBearing(text.text.at(first));
        }
        x = std::max(x, text.x + upright->x + kKeptClear - *inkLeft);
    }
    return x;
}

PlacedText TextPlacer::place(const TextCommand& text) {
    const int pixelSize = std::max(1, int(text.size)) * kTwipsPerPoint;
    const Font* f = &font(pixelSize, text.bold);
    double top = text.y;
    double x = text.x;
    if (!text.vertical) {
        const auto cellOf = [](const Font& of) { return of.reach.cell(); };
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
        x = clearOfUpright(text, *f, top);
    }
    return {f->font, QPointF(x, top + f->reach.above)};
}

void TextPainter::paint(const TextCommand& text, const PlacedText& placed) {
    if (!current_ || *current_ != placed.font) {
        painter_.setFont(placed.font);
        current_ = placed.font;
    }
    drawAt(painter_, text, placed);
}

bool fontInstalled(const QString& family) {
    const QStringList installed = QFontDatabase::families();
    return std::any_of(installed.cbegin(), installed.cend(), [&family](const QString& name) {
        // A family two foundries make is listed once for each, as "Family [foundry]".
        const qsizetype foundry = name.indexOf(QLatin1String(" ["));
        return QStringView(name)
                   .first(foundry < 0 ? name.size() : foundry)
                   .compare(family, Qt::CaseInsensitive) == 0;
    });
}

QString reportFamily() {
    static const QString chosen = [] {
        const auto found = std::find_if(kReportFamilies.cbegin(), kReportFamilies.cend(), fontInstalled);
        return found == kReportFamilies.cend() ? QString() : *found;
    }();
    return chosen;
}

QFont reportFont(int sizePoints, bool bold) {
    QFont font;
    const QString family = reportFamily();
    font.setFamilies(family.isEmpty() ? kReportFamilies : QStringList{family});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(std::max(1, sizePoints) * kTwipsPerPoint);
    font.setBold(bold);
    return font;
}

Reach reachOf(const QFont& font) {
    const Reach perPixel = reachPerPixel(font.bold());
    const double pixels = font.pixelSize();
    return {perPixel.above * pixels, perPixel.below * pixels};
}

void paintPage(QPainter& painter, const Page& page) {
    painter.save();
    TextPlacer placer(page);
    TextPainter texts(painter);
    const QPen textPen(Qt::black);
    const QPen linePen(Qt::black, kLineWidthTwips);
    bool drawingText = false;
    painter.setPen(linePen);
    for (const Drawing& drawing : page.drawings) {
        if (const auto* text = std::get_if<TextCommand>(&drawing)) {
            if (!drawingText)
                painter.setPen(textPen);
            drawingText = true;
            texts.paint(*text, placer.place(*text));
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

PrintOutcome printSheets(QPrinter& printer, const std::vector<Page>& sheets) {
    if (sheets.empty())
        return {};
    // The painter's coordinates start at the paper's corner; each sheet is placed in the
    // printable area from there.
    printer.setFullPage(true);
    const QRectF drawn[] = {drawnArea(sheets, false), drawnArea(sheets, true)};
    printer.setPageOrientation(orientationOf(sheets.front()));
    return printThrough(printer, [&] {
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
            painter.setTransform(pagePlacement(drawn[sheets[i].landscape ? 1 : 0], printableArea(printer)),
                                 true);
            paintPage(painter, sheets[i]);
            painter.restore();
        }
        return painter.end();
    });
}

} // namespace printing
