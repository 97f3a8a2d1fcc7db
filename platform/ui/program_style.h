#pragma once

#include <QProxyStyle>

namespace ui {

// The toolkit's own style, except for the chevrons of the menu bar's and toolbars' overflow
// buttons: the style reads those from image files, and reading the first image file loads every
// image-format plugin, which costs the start-up of each window with a menu bar or a toolbar.
// These are drawn when first shown instead.
class ProgramStyle : public QProxyStyle {
    Q_OBJECT

public:
    ProgramStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace ui
