#include "platform/ui/locked_field.h"
#include "platform/ui/program_style.h"
#include "tests/platform/ui/widget_fixture.h"
#include "tests/support/painted_contrast.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <tuple>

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

// Under the program's style a disabled control reads (at least 4.5 to 1): one that shows a value
// in dark text, a disabled choice or command in a grey plainly lighter than its enabled caption,
// which tells that it cannot be used.
TEST_F(ProgramStyleTest, DisabledControlsReadAndDisabledChoicesAndCommandsLookDisabled) {
    QWidget form;
    auto* label = new QLabel(QStringLiteral("Cantidad de registros : 2"), &form);
    auto* field = new QLineEdit(QStringLiteral("C0000002"), &form);
    auto* option = new QCheckBox(QStringLiteral("Anexo"), &form);
    auto* button = new QPushButton(QStringLiteral("Archivo personalizado"), &form);
    int top = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{label, field, option, button}) {
        w->setGeometry(0, top, 200, 30);
        top += 30;
    }
    form.show();
    const QRect optionCaption = testkit::captionPart(*option);
    const QRect buttonCaption = testkit::captionPart(*button);
    const double enabledOption = testkit::paintedContrast(*option, optionCaption);
    const double enabledButton = testkit::paintedContrast(*button, buttonCaption);
    form.setEnabled(false);
    EXPECT_GE(testkit::paintedContrast(*label, label->rect()), 4.5);
    EXPECT_GE(testkit::paintedContrast(*field, field->rect().adjusted(3, 3, -3, -3)), 4.5);
    for (const auto& [name, widget, caption, enabled] :
         {std::tuple{"check box", static_cast<QWidget*>(option), optionCaption, enabledOption},
          std::tuple{"push button", static_cast<QWidget*>(button), buttonCaption, enabledButton}}) {
        SCOPED_TRACE(name);
        const double disabled = testkit::paintedContrast(*widget, caption);
        EXPECT_GE(disabled, 4.5);
        EXPECT_LT(disabled, enabled - 4) << "enabled " << enabled;
    }
}

// A disabled choice's caption reads on every background a form gives it, at a contrast plainly
// below black's there (above 10 to 1); on a background too dark for any lighter grey to read it
// stays black.
TEST(ClosedChoiceText, ReadsOnItsBackgroundAndIsPlainlyLighterThanBlack) {
    for (const QColor back :
         {QColor(Qt::white), QColor(0xEF, 0xEF, 0xEF), QColor(0xC0, 0xC0, 0xC0), QColor(0xC0, 0xFF, 0xFF)}) {
        SCOPED_TRACE(back.name().toStdString());
        const QColor grey = closedChoiceText(back);
        EXPECT_GE(testkit::contrast(grey.rgb(), back.rgb()), 5.5);
        EXPECT_LT(testkit::contrast(grey.rgb(), back.rgb()), 6.0);
        EXPECT_TRUE(grey.red() == grey.green() && grey.green() == grey.blue());
    }
    EXPECT_EQ(closedChoiceText(QColor(0x80, 0x80, 0x80)), QColor(Qt::black));
}

} // namespace
} // namespace ui
