#pragma once

#include "printing/render/print_file.h"
#include "printing/render/reading_pass.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <QSizeF>
#include <QStringList>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class QPainter;
class QPrinter;

// The one drawing code of report pages, for the preview's page boxes and for the printer (a real
// printer or a PDF file) alike. Pages are drawn in twips from the sheet's top-left corner.
namespace printing {

inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr int kTwipsPerPoint = 20;
// The sheet the reports are laid out on: A4.
inline constexpr QSizeF kSheetTwips{11906.0, 16838.0};

// The families the reports are printed in, the first the machine has: "Liberation Mono", which
// scripts/install-deps installs (fonts-liberation2) and whose letters have the widths and heights
// of the "Courier New" the layouts were drawn in; then "Courier New" itself and the fixed-pitch
// fonts other packages bring.
inline const QStringList kReportFamilies{QStringLiteral("Liberation Mono"), QStringLiteral("Courier New"),
                                         QStringLiteral("Nimbus Mono PS"),
                                         QStringLiteral("DejaVu Sans Mono")};

// Whether the font configuration offers the family, under its own name.
bool fontInstalled(const QString& family);

// The family of kReportFamilies the machine has, found once; "" for none of them. Asked for by its
// own name, so that no font configuration's stand-in for another name decides which prints.
QString reportFamily();

// The report font at a size in points, as a font whose pixel size is in twips (for a painter
// scaled to twips): reportFamily(), else any fixed-pitch font the font configuration offers.
QFont reportFont(int sizePoints, bool bold);

// How far the letters of a report font reach above and below their baseline: the ink of every
// character of the report's code page, rather than the ascent and descent the font declares, which
// some fonts make far larger than any of its letters.
struct Reach {
    double above;
    double below;
    double cell() const { return above + below; }
};
Reach reachOf(const QFont& font);

// A text as its page draws it: the font, and where the baseline of its first character starts.
// The baseline may stand a little right of the text's x, where a line drawn just left of the x would
// touch the first letter.
struct PlacedText {
    QFont font;
    QPointF baseline;
};

// Places the texts of one page. A text at (x, y) has the top of its character cell (its letters'
// reach, reachOf) at y, so that its capitals stand below a line drawn at that y; a text written on
// a line starts its cell just below the line, so that accents keep off it too. Where the cell is
// taller than the band between its top and the next line under the text, the font is made smaller
// to fit the band: the font standing in may have a taller cell for a size than the layout's. A text
// starting just right of an upright line moves right until its first letter keeps off the line.
class TextPlacer {
public:
    explicit TextPlacer(const Page& page);

    PlacedText place(const TextCommand& text);

private:
    struct Line {
        double y;
        double left;
        double right;
    };
    // An upright side of a rectangle.
    struct Upright {
        double x;
        double top;
        double bottom;
    };
    struct Font {
        QFont font;
        QFontMetricsF metrics;
        Reach reach;
    };

    // A text and the right end of its line, measured when first asked.
    struct Span {
        const TextCommand* text;
        const Font* font;
        std::optional<double> right;
    };

    const Font& font(int pixelSize, bool bold);
    // The y of the first line between from and to (both included) that runs under the text.
    std::optional<double> lineNear(Span& span, double from, double to) const;

    // How far right of an upright line ending at or left of x the text must start.
    double clearOfUpright(const TextCommand& text, const Font& font, double top) const;

    std::vector<Line> lines_;       // the rectangles' top and bottom sides, by y
    std::vector<Upright> uprights_; // their left and right sides, by x
    std::map<std::pair<int, bool>, Font> fonts_;
};

// Draws texts where and as their placement says (a vertical text one character under the other).
// The painter's font is set only when it changes: a page of a listing draws hundreds of texts in
// two or three fonts.
class TextPainter {
public:
    explicit TextPainter(QPainter& painter) : painter_(painter) {}
    void paint(const TextCommand& text, const PlacedText& placed);

private:
    QPainter& painter_;
    std::optional<QFont> current_;
};

// Draws the page on a painter whose coordinates are twips of the sheet.
void paintPage(QPainter& painter, const Page& page);

// The colour of an "&H" value: blue, green, red from the high byte down; system colours are white.
QColor colorOf(std::uint32_t vbColor);

// Prints the sheets on the printer, one printed page per sheet, each in its own orientation and
// placed in the printable area (page_placement.h). Nothing is printed for no sheets. A file the
// printer writes (a PDF) takes its name only whole (printThrough); otherwise the outcome says whether
// the printer could not be started or which file could not be written and why.
PrintOutcome printSheets(QPrinter& printer, const std::vector<Page>& sheets);

} // namespace printing
