/*
 * Tests closeThroughExit on a plain QDialog. Escape and the title-bar close both click the exit
 * button instead of closing the dialog directly. The form stays open unless the button's handler
 * calls done, and a disabled exit button ignores both gestures. Other keys still reach the
 * controls. The fixture counts every click in asked, and leave decides whether the handler closes.
 */
#include "platform/ui/form_exit.h"
#include "tests/platform/ui/key_input.h"
#include "tests/platform/ui/widget_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

namespace ui {
namespace {

// A form whose exit button asks before it closes: `leave` says whether it may.
class Form : public testing_support::WidgetTest {
protected:
    void SetUp() override {
        field = new QLineEdit(&form);
        exit = new QPushButton(QStringLiteral("&Salir"), &form);
        // Keeps Return in the field from pressing the exit button, which the last test checks.
        exit->setAutoDefault(false);
        QObject::connect(exit, &QPushButton::clicked, &form, [this] {
            ++asked;
            if (leave)
                form.done(QDialog::Accepted);
        });
        closeThroughExit(form, *exit);
        form.show();
        // Key presses are sent to this field, the control that has focus in normal use.
        field->setFocus();
    }

    // What the window system asks for the title bar's close.
    void closeFromTitleBar() {
        // Closing the QWindow goes through the window system's close path, as the title-bar button
        // does. processEvents delivers what follows.
        form.windowHandle()->close();
        QApplication::processEvents();
    }

    QDialog form;
    QLineEdit* field = nullptr;
    QPushButton* exit = nullptr;
    int asked = 0;
    bool leave = false;
};

TEST_F(Form, EscapeAndTheTitleBarAskTheExitButtonAndStayWhenItRefuses) {
    testing_support::press(*field, Qt::Key_Escape);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(form.isVisible());
    closeFromTitleBar();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(form.isVisible());
    // Rejected is the result a dialog has before anything sets one.
    EXPECT_EQ(form.result(), QDialog::Rejected) << "nothing rejected the form";
}

TEST_F(Form, TheExitButtonClosesTheFormWhenItAgrees) {
    leave = true;
    testing_support::press(*field, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);

    // Shown again so the title-bar path can be checked on the same form.
    form.show();
    closeFromTitleBar();
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(Form, ADisabledExitButtonKeepsTheFormOpen) {
    exit->setEnabled(false);
    testing_support::press(*field, Qt::Key_Escape);
    closeFromTitleBar();
    // Neither gesture clicked the disabled button.
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(Form, OtherKeysAreLeftToTheControls) {
    testing_support::type(*field, QStringLiteral("a"));
    testing_support::press(*field, Qt::Key_Return);
    EXPECT_EQ(field->text(), "a");
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(form.isVisible());
}

} // namespace
} // namespace ui
