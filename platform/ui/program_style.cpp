/*
 * A proxy style that recolours disabled captions and indicators, halves a tab's horizontal
 * padding, and draws the toolbar overflow chevrons itself. polish gives the palette's disabled
 * text roles kLockedText, which every disabled control keeps by default. drawControl and
 * drawPrimitive then let choices, tabs and commands override that colour with closedLook.
 * closedLook copies the style option and sets its disabled text roles to closedChoiceText of the
 * background's disabled colour. standardIcon hands back icons whose ChevronEngine paints at any
 * requested size.
 */
#include "platform/ui/program_style.h"

#include "platform/ui/locked_field.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QStyleOption>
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
        // The figure scales from the shorter edge. For a 16x16 rect, side is 16 and arm is 4, so
        // the chevrons are centred at about x = -2.67 and +2.67. Each is 4 wide and 8 tall, drawn
        // with a 1.6-wide pen.
        const qreal side = std::min(rect.width(), rect.height());
        const qreal arm = side / 4;
        QPainterPath path;
        // Two chevrons, one on each side of the centre, offset by arm/1.5.
        for (const qreal at : {-arm / 1.5, arm / 1.5}) {
            // Pointing right; turned below for the other directions.
            path.moveTo(at - arm / 2, -arm);
            path.lineTo(at + arm / 2, 0);
            path.lineTo(at - arm / 2, arm);
        }
        // Saved and restored so the caller's painter gets its transform and pen back.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // The path is built around the origin, so moving the origin to the rect's centre makes the
        // rotation turn about that centre.
        painter->translate(QRectF(rect).center());
        // In Qt's y-down coordinates, 90 degrees turns the rightward figure to point down and 180
        // turns it left. Any other direction is drawn pointing right.
        painter->rotate(direction_ == Qt::DownArrow ? 90 : direction_ == Qt::LeftArrow ? 180 : 0);
        // The pen is a tenth of the side, never thinner than one pixel.
        painter->setPen(QPen(ink, std::max<qreal>(1, side / 10), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(path);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        // A transparent fill leaves only the strokes visible on the icon's background.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pixmap;
    }

    // QIcon copies its engine through clone, so each copy keeps the same direction.
    QIconEngine* clone() const override { return new ChevronEngine(direction_); }

private:
    Qt::ArrowType direction_;
};

// The text roles whose disabled colour polish and closedLook both rewrite.
constexpr QPalette::ColorRole kTextRoles[] = {QPalette::Text, QPalette::WindowText, QPalette::ButtonText,
                                              QPalette::HighlightedText};

bool isCommandLabel(QStyle::ControlElement element) {
    switch (element) {
    case QStyle::CE_PushButtonLabel:
    case QStyle::CE_ToolButtonLabel:
    case QStyle::CE_MenuItem:
    case QStyle::CE_MenuBarItem:
        return true;
    default:
        return false;
    }
}

bool isChoiceLabel(QStyle::ControlElement element) {
    return element == QStyle::CE_CheckBoxLabel || element == QStyle::CE_RadioButtonLabel;
}

// A tab is chosen like an option: closed, its caption takes a closed choice's grey.
bool isTabLabel(QStyle::ControlElement element) {
    return element == QStyle::CE_TabBarTabLabel;
}

bool isChoiceIndicator(QStyle::PrimitiveElement element) {
    return element == QStyle::PE_IndicatorCheckBox || element == QStyle::PE_IndicatorRadioButton;
}

// A disabled choice's or command's colours: its caption and mark in the closed grey of the
// background they are drawn on, an indicator (a check box's, an option button's) filled with that
// background itself.
template <typename Option>
Option closedLook(const Option& option, QPalette::ColorRole background = QPalette::Window) {
    // Only the copy's Disabled colour group changes, so the caller's option and the enabled
    // colours stay as they were.
    Option copy = option;
    const QColor back = option.palette.color(QPalette::Disabled, background);
    const QColor grey = closedChoiceText(back);
    for (const QPalette::ColorRole role : kTextRoles)
        copy.palette.setColor(QPalette::Disabled, role, grey);
    // Base is set to the background colour, so a disabled indicator is filled flat with the
    // surface it sits on.
    copy.palette.setColor(QPalette::Disabled, QPalette::Base, back);
    return copy;
}

} // namespace

ProgramStyle::ProgramStyle() = default;

void ProgramStyle::polish(QPalette& palette) {
    // The base style's palette comes first, then only the disabled text colours are replaced.
    QProxyStyle::polish(palette);
    for (const QPalette::ColorRole role : kTextRoles)
        palette.setColor(QPalette::Disabled, role, kLockedText);
}

void ProgramStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    // A null option counts as enabled and goes straight to the base style.
    const bool disabled = option != nullptr && !(option->state & State_Enabled);
    // Checked in order: choice labels, then tab labels, then command labels. Choices and tabs take
    // their grey from the Window background.
    if (const auto* choice = qstyleoption_cast<const QStyleOptionButton*>(option);
        disabled && choice != nullptr && isChoiceLabel(element)) {
        const QStyleOptionButton closed = closedLook(*choice);
        QProxyStyle::drawControl(element, &closed, painter, widget);
        return;
    }
    if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        disabled && tab != nullptr && isTabLabel(element)) {
        const QStyleOptionTab closed = closedLook(*tab);
        QProxyStyle::drawControl(element, &closed, painter, widget);
        return;
    }
    // Enabled controls and disabled elements that are not command labels draw unchanged, keeping
    // polish's disabled colour.
    if (!disabled || !isCommandLabel(element)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The option is copied whole, as its own kind (a button's, a menu entry's), so the base style
    // reads every field it expects; only the disabled text changes. A button's caption lies on
    // the button's face, a menu entry's on the menu.
    const auto drawClosed = [&](const auto& copy) { QProxyStyle::drawControl(element, &copy, painter, widget); };
    // Button captions lie on the button face, so their grey comes from the Button role. Menu
    // entries use the default Window role. An option of any other kind draws unchanged.
    if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option))
        drawClosed(closedLook(*button, QPalette::Button));
    else if (const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option))
        drawClosed(closedLook(*tool, QPalette::Button));
    else if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option))
        drawClosed(closedLook(*item));
    else
        QProxyStyle::drawControl(element, option, painter, widget);
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    // Only disabled check-box and option-button indicators that carry a button option get the flat
    // look; everything else draws unchanged.
    if (button == nullptr || (option->state & State_Enabled) || !isChoiceIndicator(element)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QStyleOptionButton closed = closedLook(*button);
    QProxyStyle::drawPrimitive(element, &closed, painter, widget);
}

int ProgramStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    const int value = QProxyStyle::pixelMetric(metric, option, widget);
    // The base value is halved with integer division: 12 becomes 6, and 9 becomes 4. Every other
    // metric passes through.
    return metric == PM_TabBarTabHSpace ? value / 2 : value;
}

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                 const QWidget* widget) const {
    switch (standardIcon) {
    case SP_ToolBarHorizontalExtensionButton: {
        // The horizontal chevrons point left in a right-to-left layout, taking the direction from
        // the widget or, without one, from the application.
        const bool rightToLeft = widget ? widget->isRightToLeft() : QGuiApplication::isRightToLeft();
        return QIcon(new ChevronEngine(rightToLeft ? Qt::LeftArrow : Qt::RightArrow));
    }
    case SP_ToolBarVerticalExtensionButton:
        // The vertical overflow button's chevrons always point down.
        return QIcon(new ChevronEngine(Qt::DownArrow));
    default:
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
}

} // namespace ui
