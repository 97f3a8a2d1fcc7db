#include "platform/ui/program_style.h"
#include "tests/platform/ui/widget_fixture.h"

#include <QImage>
#include <QPixmap>

namespace ui {
namespace {

class ProgramStyleTest : public testing_support::WidgetTest {};

int inkedPixels(const QIcon& icon, QIcon::Mode mode) {
    const QImage image = icon.pixmap(QSize(16, 16), mode).toImage();
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return inked;
}

TEST_F(ProgramStyleTest, OverflowChevronsAreDrawnInEveryMode) {
    const ProgramStyle style;
    for (const auto pixmap :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon icon = style.standardIcon(pixmap);
        ASSERT_FALSE(icon.isNull()) << pixmap;
        EXPECT_GT(inkedPixels(icon, QIcon::Normal), 8) << pixmap;
        EXPECT_GT(inkedPixels(icon, QIcon::Disabled), 8) << pixmap;
    }
}

TEST_F(ProgramStyleTest, OtherIconsAreTheToolkitStyles) {
    const ProgramStyle style;
    EXPECT_FALSE(style.standardIcon(QStyle::SP_MessageBoxWarning).isNull());
}

} // namespace
} // namespace ui
