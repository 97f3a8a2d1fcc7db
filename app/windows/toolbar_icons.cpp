/*
 * Paints the toolbar icons at run time. toolbarIcon fills a 16-pixel transparent square and opens
 * an antialiased painter with a one-pixel dark pen. It then hands the painter to draw, which
 * switches on the icon. The document icons share sheet, and the ruled icons share lines. A case
 * may change the pen or brush, and each icon gets a fresh painter, so those changes never reach
 * another icon.
 */
#include "app/windows/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace app {
namespace {

// Every icon is square, with this side in pixels.
constexpr int kSide = 16;

const QColor kInk(48, 48, 48);
const QColor kPaper(255, 255, 255);

// A sheet with a folded corner, the base of the document icons.
void sheet(QPainter& p) {
    // The .5 coordinates centre the one-pixel pen on pixel rows and columns, so edges stay sharp
    // under antialiasing.
    QPainterPath page;
    page.moveTo(3.5, 1.5);
    page.lineTo(9.5, 1.5);
    page.lineTo(12.5, 4.5);
    page.lineTo(12.5, 14.5);
    page.lineTo(3.5, 14.5);
    page.closeSubpath();
    p.setBrush(kPaper);
    p.drawPath(page);
    // Draws the fold: down from the cut and across to the right edge, closing the corner.
    p.drawPolyline(QPolygonF({{9.5, 1.5}, {9.5, 4.5}, {12.5, 4.5}}));
}

// Draws a horizontal line at each y from left to right with the current pen.
void lines(QPainter& p, double left, double right, std::initializer_list<double> ys) {
    for (const double y : ys)
        p.drawLine(QPointF(left, y), QPointF(right, y));
}

void draw(QPainter& p, ToolbarIcon icon) {
    switch (icon) {
    case ToolbarIcon::Nueva:
        sheet(p);
        break;
    case ToolbarIcon::Modificar:
        sheet(p);
        lines(p, 5, 10, {7.5, 9.5, 11.5});
        // The wider red stroke is drawn last, across the sheet and its ruled lines.
        p.setPen(QPen(QColor(160, 40, 40), 2));
        p.drawLine(QPointF(8, 14), QPointF(15, 7));
        break;
    case ToolbarIcon::Eliminar:
        p.setBrush(QColor(210, 210, 210));
        p.drawRect(QRectF(4.5, 4.5, 7, 10));
        // The bin's lid is a line above the body, with a short handle line above it.
        lines(p, 2.5, 13.5, {3.5});
        p.drawLine(QPointF(6.5, 1.5), QPointF(9.5, 1.5));
        p.drawLine(QPointF(6.5, 6.5), QPointF(6.5, 12.5));
        p.drawLine(QPointF(9.5, 6.5), QPointF(9.5, 12.5));
        break;
    case ToolbarIcon::Imprimir:
        p.setBrush(kPaper);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(190, 190, 190));
        p.drawRect(QRectF(1.5, 6.5, 13, 6));
        p.setBrush(kPaper);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
        break;
    case ToolbarIcon::Salir:
        p.setPen(QPen(QColor(170, 30, 30), 2.5));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        break;
    case ToolbarIcon::Orden:
        p.setBrush(kPaper);
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        lines(p, 3.5, 12.5, {5.5, 8.5, 11.5});
        break;
    case ToolbarIcon::Ayuda: {
        p.setBrush(QColor(40, 90, 170));
        // The disc is filled without an outline. The question mark then uses a white pen with
        // round caps, which also turns the single point below it into a round dot.
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(QPen(kPaper, 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath mark;
        mark.moveTo(5.5, 6);
        mark.cubicTo(5.5, 2.5, 10.5, 2.5, 10.5, 6);
        mark.cubicTo(10.5, 8, 8, 8, 8, 10);
        p.drawPath(mark);
        p.drawPoint(QPointF(8, 12.5));
        break;
    }
    }
}

} // namespace

QIcon toolbarIcon(ToolbarIcon icon) {
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 1));
    draw(p, icon);
    // Painting must end before the pixmap is copied into the icon.
    p.end();
    return QIcon(pixmap);
}

} // namespace app
