#include "platform/ui/program_style.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QWidget>
#include <algorithm>

namespace ui {

namespace {

// Two chevrons pointing the way the hidden items lie, drawn at whatever size is asked.
class ChevronEngine : public QIconEngine {
public:
    explicit ChevronEngine(Qt::ArrowType direction) : direction_(direction) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        const QPalette palette = QGuiApplication::palette();
        const QColor ink = mode == QIcon::Disabled ? palette.color(QPalette::Disabled, QPalette::WindowText)
                                                   : palette.color(QPalette::Active, QPalette::WindowText);
        const qreal side = std::min(rect.width(), rect.height());
        const qreal arm = side / 4;
        QPainterPath path;
        for (const qreal at : {-arm / 1.5, arm / 1.5}) {
            // Pointing right; turned below for the other directions.
            path.moveTo(at - arm / 2, -arm);
            path.lineTo(at + arm / 2, 0);
            path.lineTo(at - arm / 2, arm);
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(QRectF(rect).center());
        painter->rotate(direction_ == Qt::DownArrow ? 90 : direction_ == Qt::LeftArrow ? 180 : 0);
        painter->setPen(QPen(ink, std::max<qreal>(1, side / 10), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(path);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new ChevronEngine(direction_); }

private:
    Qt::ArrowType direction_;
};

} // namespace

ProgramStyle::ProgramStyle() = default;

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                 const QWidget* widget) const {
    switch (standardIcon) {
    case SP_ToolBarHorizontalExtensionButton: {
        const bool rightToLeft = widget ? widget->isRightToLeft() : QGuiApplication::isRightToLeft();
        return QIcon(new ChevronEngine(rightToLeft ? Qt::LeftArrow : Qt::RightArrow));
    }
    case SP_ToolBarVerticalExtensionButton:
        return QIcon(new ChevronEngine(Qt::DownArrow));
    default:
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
}

} // namespace ui
