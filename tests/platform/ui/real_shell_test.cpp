/*
 * Checks RealShell against real Qt windows. WhenShown runs a handler on each box or dialog once it
 * is shown; the handler inspects it and answers it by a click, a key or done(). The test then
 * compares what message() or runModal() returns. A Message carries text, title, icon, button set
 * and the 1-based position of the default button. The tests trace how these become a QMessageBox's
 * title, icon, captions and default, how keys and accelerators turn into an Answer, and which
 * window owns the box and takes the keyboard back afterwards.
 */
#include "platform/ui/console_shell.h"
#include "platform/ui/real_shell.h"
#include "platform/ui/shell.h"
#include "tests/platform/ui/widget_fixture.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <sstream>
#include <stdexcept>

namespace ui {
namespace {

using testing_support::WhenShown;

class RealShellTest : public testing_support::WidgetTest {};

// With the fixture's widget application in place, shell() is expected to hand out a RealShell,
// whereas shell_test, which has no application, expects the console shell.
TEST_F(RealShellTest, IsTheDefaultOnceAWidgetApplicationExists) {
    EXPECT_NE(dynamic_cast<RealShell*>(&shell()), nullptr);
}

// One box to show and how to answer it. The message's defaultButton is 1-based, so the expected
// default caption is captions[defaultButton - 1].
struct BoxCase {
    Message message;
    QMessageBox::Icon icon;
    QStringList captions; // in the order of the button set
    QString pressed;      // caption to click; empty: a key instead
    int key;              // Qt::Key_Return or Qt::Key_Escape when nothing is clicked
    Answer expected;
};

// Icon::Exclamation is expected as QMessageBox::Warning and Icon::None as NoIcon. Return answers
// with the default button, No at position 2 and Retry at position 1, and Escape gives Cancel.
TEST_F(RealShellTest, ShowsIconButtonsDefaultAndTitleAndReturnsTheAnswer) {
    const BoxCase cases[] = {
        {{"Debe ejecutar este módulo desde el Integrador del ZEP", "Error al ejecutar el módulo",
          Icon::Critical, Buttons::Ok, 1},
         QMessageBox::Critical,
         {"&Aceptar"},
         "&Aceptar",
         0,
         Answer::Ok},
        {{"¿Desea eliminar?", "Casilla 107", Icon::Question, Buttons::YesNo, 2},
         QMessageBox::Question,
         {"&Sí", "&No"},
         "&Sí",
         0,
         Answer::Yes},
        {{"¿Desea eliminar?", "Casilla 107", Icon::Question, Buttons::YesNo, 2},
         QMessageBox::Question,
         {"&Sí", "&No"},
         "",
         Qt::Key_Return,
         Answer::No},
        {{"¿Grabar los cambios?", "Casilla 116", Icon::Exclamation, Buttons::YesNoCancel, 1},
         QMessageBox::Warning,
         {"&Sí", "&No", "&Cancelar"},
         "",
         Qt::Key_Escape,
         Answer::Cancel},
        {{"¿Eliminar la declaración?", "7724", Icon::Information, Buttons::OkCancel, 2},
         QMessageBox::Information,
         {"&Aceptar", "&Cancelar"},
         "&Aceptar",
         0,
         Answer::Ok},
        {{"La impresora no responde", "Impresión", Icon::None, Buttons::RetryCancel, 1},
         QMessageBox::NoIcon,
         {"&Reintentar", "&Cancelar"},
         "",
         Qt::Key_Return,
         Answer::Retry},
    };
    RealShell real;
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.message.text.toStdString() + " / " +
                     std::to_string(static_cast<int>(c.message.buttons)));
        // Each case's handler checks the box and then answers it, and that answer is what
        // message() returns to the EXPECT below.
        WhenShown<QMessageBox> driver([&](QMessageBox& box) {
            EXPECT_EQ(box.windowTitle(), c.message.title);
            EXPECT_EQ(box.text(), c.message.text);
            EXPECT_EQ(box.icon(), c.icon);
            QStringList shown;
            for (QAbstractButton* button : box.buttons()) {
                shown << button->text();
            }
            // Only the count and the presence of each caption are compared, not their order in
            // box.buttons().
            EXPECT_EQ(shown.size(), c.captions.size());
            for (const QString& caption : c.captions) {
                EXPECT_TRUE(shown.contains(caption)) << caption.toStdString();
            }
            ASSERT_NE(box.defaultButton(), nullptr);
            EXPECT_EQ(box.defaultButton()->text(), c.captions.at(c.message.defaultButton - 1));
            if (!c.pressed.isEmpty()) {
                for (QAbstractButton* button : box.buttons()) {
                    if (button->text() == c.pressed) {
                        button->click();
                    }
                }
            } else {
                // A key sent straight to the box, with no button clicked.
                QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
                QApplication::sendEvent(&box, &press);
            }
        });
        EXPECT_EQ(real.message(c.message), c.expected);
        // acted() fails the case if no box was ever shown to the handler.
        EXPECT_TRUE(driver.acted());
    }
}

// Alt and a button's underlined letter answer as the button does, in every box.
TEST_F(RealShellTest, EveryButtonAnswersToItsAccelerator) {
    // The letters are the underlined letters of the captions: S from &Sí, N from &No, C from
    // &Cancelar, A from &Aceptar and R from &Reintentar.
    const struct {
        Buttons buttons;
        Qt::Key key;
        Answer expected;
    } cases[] = {
        {Buttons::YesNoCancel, Qt::Key_N, Answer::No},  {Buttons::YesNoCancel, Qt::Key_S, Answer::Yes},
        {Buttons::YesNoCancel, Qt::Key_C, Answer::Cancel}, {Buttons::YesNo, Qt::Key_N, Answer::No},
        {Buttons::OkCancel, Qt::Key_C, Answer::Cancel},   {Buttons::OkCancel, Qt::Key_A, Answer::Ok},
        {Buttons::Ok, Qt::Key_A, Answer::Ok},             {Buttons::RetryCancel, Qt::Key_R, Answer::Retry},
    };
    RealShell real;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.buttons)) + " / " + std::to_string(c.key));
        bool answered = false;
        WhenShown<QMessageBox> driver([&](QMessageBox& box) {
            // The box is made the active window so that the Alt combination reaches it as a
            // shortcut.
            QApplication::setActiveWindow(&box);
            QTest::keyClick(&box, c.key, Qt::AltModifier);
            // A button pressed by its accelerator clicks a moment later; the limit only ends a wait
            // for an accelerator that does nothing.
            QElapsedTimer waited;
            waited.start();
            while (box.isVisible() && waited.elapsed() < 20000)
                QTest::qWait(10);
            // answered is true only if the accelerator closed the box. Otherwise the first button
            // is clicked so that message() can return, and the failure is reported below.
            answered = !box.isVisible();
            if (!answered)
                box.buttons().constFirst()->click();
        });
        const Answer answer = real.message(Message{
            "¿El formulario ha sido modificado, desea guardar los cambios?", "Casilla 116", Icon::Question,
            c.buttons, 1});
        ASSERT_TRUE(driver.acted());
        EXPECT_TRUE(answered) << "the accelerator left the box open";
        EXPECT_EQ(answer, c.expected);
    }
}

// The text contains tags and an ampersand. A QMessageBox left at its automatic format could render
// them as rich text, so Qt::PlainText is required.
TEST_F(RealShellTest, MessageTextIsNeverReadAsMarkup) {
    RealShell real;
    WhenShown<QMessageBox> driver([](QMessageBox& box) {
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        box.buttons().constFirst()->click();
    });
    real.message(Message{"<b>Razón</b> & Cía", "T", Icon::Information});
    EXPECT_TRUE(driver.acted());
}

// The 200x100 form over a 600x400 owner at (100,120) must be centred within 2 pixels of the
// owner's centre, about (400,320). done(7) gives the code runModal returns.
TEST_F(RealShellTest, RunsTheFormModallyCentredOnItsOwnerAndReturnsItsResult) {
    QWidget owner;
    owner.setGeometry(100, 120, 600, 400);
    owner.show();
    QDialog form(&owner);
    form.setFixedSize(200, 100);
    QRect seen;
    WhenShown<QDialog> driver([&](QDialog& shown) {
        EXPECT_TRUE(shown.isModal());
        seen = shown.geometry();
        shown.done(7);
    });
    RealShell real;
    EXPECT_EQ(real.runModal(form), 7);
    EXPECT_TRUE(driver.acted());
    EXPECT_NEAR(seen.center().x(), owner.geometry().center().x(), 2);
    EXPECT_NEAR(seen.center().y(), owner.geometry().center().y(), 2);
}

// A box asked while no window has the keyboard yet (an earlier box has just closed) still belongs
// over the modal form it was asked from, not the screen's centre.
TEST_F(RealShellTest, ABoxAskedWhileNoWindowIsActiveOpensOverTheModalForm) {
    QDialog form;
    form.setWindowModality(Qt::ApplicationModal);
    form.show();
    QApplication::processEvents();
    // No active window, as between two boxes. The modal form is the only window left to own the
    // box.
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    QWidget* owner = nullptr;
    WhenShown<QMessageBox> driver([&](QMessageBox& box) {
        owner = box.parentWidget();
        box.buttons().constFirst()->click();
    });
    RealShell real;
    real.message(Message{"¿Confirma que va a eliminar la declaración?", "Eliminar Formularios",
                         Icon::Question, Buttons::YesNo, 2});
    EXPECT_TRUE(driver.acted());
    EXPECT_EQ(owner, &form);
}

// The window below takes the keyboard back when a form or a box over it closes.
TEST_F(RealShellTest, TheOwnerIsActiveAgainAfterTheFormOrTheBox) {
    // The form and the box are each closed inside runModal and message. After pending events run,
    // the owner must be the active window again.
    QWidget owner;
    owner.show();
    owner.activateWindow();
    QApplication::processEvents();
    QDialog form(&owner);
    WhenShown<QDialog> closesForm([](QDialog& shown) { shown.done(0); });
    RealShell real;
    real.runModal(form);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &owner);
    WhenShown<QMessageBox> closesBox([](QMessageBox& box) { box.buttons().constFirst()->click(); });
    real.message(Message{"Hecho", "T", Icon::Information});
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &owner);
}

// A ConsoleShell built on an empty input stream and a string output refuses any form with
// std::logic_error.
TEST_F(RealShellTest, ConsoleShellRefusesToRunAForm) {
    std::istringstream in;
    std::ostringstream out;
    ConsoleShell console(in, out, false);
    QDialog form;
    form.setWindowTitle("Casilla 107");
    EXPECT_THROW(console.runModal(form), std::logic_error);
}

} // namespace
} // namespace ui
