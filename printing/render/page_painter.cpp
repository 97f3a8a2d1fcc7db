#include "printing/render/page_painter.h"

#include "printing/render/page_placement.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <deque>

namespace printing {
namespace {

// One screen pixel at 15 twips a pixel: the width of a drawn line.
constexpr double kLineWidthTwips = 15.0;
constexpr int kVerticalPitchTwips = 190;

// The fonts of one page, each made and measured once: a page of a listing draws hundreds of texts
// in two or three fonts.
class PageFonts {
public:
    explicit PageFonts(QPainter& painter) : painter_(painter) {}

    // Sets the text's font on the painter when it is not the one set; answers how far below a
    // text's y its baseline lies.
    double use(const TextCommand& text) {
        const std::pair<int, bool> key{text.size, text.bold};
        if (current_ != nullptr && current_->key == key)
            return current_->baseline;
        auto found = std::find_if(fonts_.begin(), fonts_.end(), [&](const Font& f) { return f.key == key; });
        if (found == fonts_.end()) {
            painter_.setFont(reportFont(text.size, text.bold));
            fonts_.push_back({key, painter_.font(), baselineBelowTop(QFontMetricsF(painter_.font()))});
            current_ = &fonts_.back();
            return current_->baseline;
        }
        current_ = &*found;
        painter_.setFont(found->font);
        return found->baseline;
    }

private:
    struct Font {
        std::pair<int, bool> key;
        QFont font;
        double baseline = 0;
    };

    QPainter& painter_;
    std::deque<Font> fonts_; // stable addresses for current_
    const Font* current_ = nullptr;
};

void drawText(QPainter& painter, PageFonts& fonts, const TextCommand& text) {
    const double baseline = fonts.use(text);
    if (!text.vertical) {
        painter.drawText(QPointF(text.x, text.y + baseline), text.text);
        return;
    }
    for (qsizetype i = 0; i < text.text.size(); ++i)
        painter.drawText(QPointF(text.x, static_cast<double>(text.y) +
                                             static_cast<double>(i) * kVerticalPitchTwips + baseline),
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

double baselineBelowTop(const QFontMetricsF& metrics) {
    return std::min(metrics.ascent(), metrics.capHeight() > 0.0 ? metrics.capHeight() : metrics.ascent());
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
    PageFonts fonts(painter);
    const QPen textPen(Qt::black);
    const QPen linePen(Qt::black, kLineWidthTwips);
    bool drawingText = false;
    painter.setPen(linePen);
    for (const Drawing& drawing : page.drawings) {
        if (const auto* text = std::get_if<TextCommand>(&drawing)) {
            if (!drawingText)
                painter.setPen(textPen);
            drawingText = true;
            drawText(painter, fonts, *text);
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
