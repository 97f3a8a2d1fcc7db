/*
 * Checks that each of nine program dialogs treats Escape and the title-bar close as one press of
 * its exit button. For each dialog, a fresh form is built from its factory and shown, a spy counts
 * clicks on `exitButton()`, and then either Escape is sent or `close()` is called. The test
 * expects exactly one click and the form hidden afterwards. The factories come from `forms`, which
 * captures the installed session by reference.
 */
#include "app/windows/frm_acercade.h"
#include "app/windows/frm_bancos.h"
#include "platform/ui/form_dialog.h"
#include "printing/windows/frm_consist.h"
#include "printing/windows/frm_imprimir.h"
#include "printing/windows/frm_impx_pag.h"
#include "printing/windows/frm_preview.h"
#include "registers/windows/frm_abrir_env.h"
#include "registers/windows/frm_mod_for.h"
#include "registers/windows/frm_recuperar.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/installed_database.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Factory = std::function<std::unique_ptr<ui::FormDialog>()>;

struct FormCase {
    const char* name;
    Factory make;
};

// Does nothing with what it is handed; the register forms take a callback of this shape.
void noReturn(QWidget*, const returnform::ReturnToLoad&) {}

// Each factory captures `session` by reference, so the list and every form it makes must not
// outlive the session passed in.
std::vector<FormCase> forms(const app::Session& session) {
    return {
        {"frmBancos", [&session] { return std::make_unique<app::frmBancos>(session.database, 2); }},
        {"frmAcercade", [&session] { return std::make_unique<app::frmAcercade>(session.database); }},
        {"frmModFor",
         [&session] {
             return std::make_unique<registers::frmModFor>(session, registers::modfor::Modo{}, nullptr,
                                                           noReturn);
         }},
        {"frmAbrirEnv",
         [&session] { return std::make_unique<registers::frmAbrirEnv>(session, false, nullptr, noReturn); }},
        {"FrmRecuperar",
         [&session] {
             return std::make_unique<registers::FrmRecuperar>(session, registers::recuperar::DatosOrigen{});
         }},
        {"frmImprimir", [&session] { return std::make_unique<printing::frmImprimir>(session, false); }},
        {"frmImpxPag",
         [&session] {
             return std::make_unique<printing::frmImpxPag>(session.database, QStringLiteral("00000001.PRN"),
                                                           3, false);
         }},
        {"frmPreview",
         [&session] {
             return std::make_unique<printing::frmPreview>(session.database, QStringLiteral("00000001.PRN"),
                                                           std::nullopt, false);
         }},
        {"FrmConsist",
         [&session] {
             return std::make_unique<printing::FrmConsist>(
                 session.database, QStringLiteral("/nonexistent/Mens.txt"), testkit::relojFijo());
         }},
    };
}

// Escape, where the focus is, and the title-bar close take the form's exit button: the button is
// pressed once and the form leaves as that button leaves it.
TEST(FormEscape, EscapeAndTheTitleBarClosePressTheExitButton) {
    InstalledDatabase installed;
    for (const FormCase& c : forms(installed.session())) {
        SCOPED_TRACE(c.name);
        for (const bool titleBar : {false, true}) {
            // A new form for each way of closing, because the first pass leaves its form hidden.
            const std::unique_ptr<ui::FormDialog> form = c.make();
            // Fails the case at once, since the spy below needs a button to watch.
            ASSERT_NE(form->exitButton(), nullptr);
            form->show();
            // Made after `show()`, so only clicks that the close itself causes are counted.
            QSignalSpy pressed(form->exitButton(), &QAbstractButton::clicked);
            // `close()` goes through the close event as the title-bar button does. Escape goes to
            // the focused child, or to the form if nothing has focus, as a user's key press would.
            if (titleBar)
                form->close();
            else
                QTest::keyClick(form->focusWidget() ? form->focusWidget() : form.get(), Qt::Key_Escape);
            // Exactly one, so a close that never presses the button, or presses it twice, both
            // fail.
            EXPECT_EQ(pressed.count(), 1) << (titleBar ? "title bar" : "Escape");
            EXPECT_FALSE(form->isVisible()) << (titleBar ? "title bar" : "Escape");
        }
    }
}

} // namespace
