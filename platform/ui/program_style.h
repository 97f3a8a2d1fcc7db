#pragma once

#include <QProxyStyle>

namespace ui {

// The toolkit's own style, except for three things:
// - the chevrons of the menu bar's and toolbars' overflow buttons: the style reads those from
//   image files, and reading the first image file loads every image-format plugin, which costs
//   the start-up of each window with a menu bar or a toolbar. These are drawn when first shown
//   instead;
// - a disabled control that shows a value (a field, a label, a list, a grid) writes it in dark
//   text, readable on its grey (the program's palette); a disabled choice (a check box, an option
//   button, a tab) or command (a button, a menu entry) writes its caption in a grey plainly
//   lighter than an enabled one's that still reads (5.5 to 1 on its background), a choice beside
//   a flat grey indicator. So a value reads, and what cannot be chosen or done looks so, and
//   still says what it is;
// - a tab's caption takes half the padding across, so that a strip of a form's long captions
//   shows every tab whole on a screen 1024 pixels wide.
class ProgramStyle : public QProxyStyle {
    Q_OBJECT

public:
    ProgramStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

    using QProxyStyle::polish;
    void polish(QPalette& palette) override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

} // namespace ui
