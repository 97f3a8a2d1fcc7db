#pragma once

#include "printing/render/reading_pass.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QSizeF>

class QPainter;
class QPrinter;

// The one drawing code of report pages, for the preview's page boxes and for the printer (a real
// printer or a PDF file) alike. Pages are drawn in twips from the sheet's top-left corner.
namespace printing {

inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr int kTwipsPerPoint = 20;
// The sheet the reports are laid out on: A4.
inline constexpr QSizeF kSheetTwips{11906.0, 16838.0};

// The fixed-pitch font that stands in for "Courier New", at a size in points, as a font whose
// pixel size is in twips (for a painter scaled to twips).
QFont reportFont(int sizePoints, bool bold);

// How far below a text's y its baseline is drawn, in the font's units: the capital letters hang
// from the y, so that a line's letters, descenders included, stay within the height of its size
// whatever font stands in (the fonts that can differ have taller glyphs for a size than the one
// the layout was made for).
double baselineBelowTop(const QFontMetricsF& metrics);

// Draws the page on a painter whose coordinates are twips of the sheet.
void paintPage(QPainter& painter, const Page& page);

// The page as an image at the resolution, on the background colour (a colour in the "&H"
// notation; a system colour, high bit set, draws white).
QImage renderPage(const Page& page, double dotsPerInch, std::uint32_t background = 0x00FFFFFF);

// The colour of an "&H" value: blue, green, red from the high byte down; system colours are white.
QColor colorOf(std::uint32_t vbColor);

// Prints the sheets on the printer, one printed page per sheet, each in its own orientation and
// placed in the printable area (page_placement.h). Nothing is printed for no sheets. False when
// the printer could not be started.
bool printSheets(QPrinter& printer, const std::vector<Page>& sheets);

} // namespace printing
