#pragma once

#include "printing/render/reading_pass.h"

#include <QRectF>
#include <QTransform>
#include <vector>

class QPrinter;

// Where a report's pages land on the paper. Reports are laid out in twips from the corner of an A4
// sheet, and their drawing does not sit in its middle (the printed return's frame starts 2.6 mm
// from the left edge and ends about 16 mm from the right one). Each page is therefore placed with
// the drawn area of its report centred across the printable area; down the page it keeps the
// layout's own top where that lies in the printable area (a short page is not pushed to the
// middle of the sheet) and moves only as far as it must to stay inside. It is made smaller only
// when it does not fit. The printer and the preview place pages alike; the report files do not
// change.
namespace printing {

// The box around every drawing of the pages of one orientation, in twips of the sheet (texts by
// the metrics of the report font); empty when they draw nothing.
QRectF drawnArea(const std::vector<Page>& pages, bool landscape);

// Maps twips of the sheet so that `drawn` lands inside `area` (both in twips): centred across it,
// its top where the layout puts it as far as the area allows, scaled down by as much as it needs
// to fit and never enlarged. Nothing drawn: the sheet's corner goes to the area's.
QTransform pagePlacement(const QRectF& drawn, const QRectF& area);

// The printable area of the printer's paper in its current orientation, in twips from the paper's
// corner: the paper less the printer's margins, which are at least its hardware margins.
QRectF printableArea(const QPrinter& printer);

// The whole sheet in its orientation, in twips: the area the preview centres its pages in.
QRectF sheetArea(bool landscape);

} // namespace printing
