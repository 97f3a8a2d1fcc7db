/*
 * Tests the inconsistency dialog. Faults written with escribeMens to the path from rutaMens appear
 * read-only in TxtPreliminar, in the order written. The form widens to fit its longest fault, and
 * it shows a fixed message when the list is empty or the file is missing. MuestraInconsistencias
 * opens the same form modally through whatever shell is installed. Each test makes its own
 * temporary folder and database.
 */
#include "platform/ui/test_shell.h"
#include "printing/windows/frm_consist.h"
#include "returnform/validation/mens_file.h"
#include "tests/support/fixed_clock.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using printing::FrmConsist;

// The session's database the form is handed, in `dir`.
std::unique_ptr<db::Database> baseIn(const QTemporaryDir& dir) {
    // With create set, the database file is made inside the temporary folder and goes away with
    // it.
    return db::Database::open(dir.filePath(QStringLiteral("base.sqlite")), {.create = true});
}

TEST(FrmConsist, ShowsTheFaultsInOrderReadOnly) {
    QTemporaryDir dir;
    const QString path = returnform::validation::rutaMens(dir.path() + u'/');
    QStringList faults;
    // Sixty faults, each longer than ninety characters, are more than the box can show at once, so
    // it must scroll.
    for (int n = 1; n <= 60; ++n)
        faults << QStringLiteral(
                      "Falta número %1 de la declaración, con un texto más largo que noventa caracteres "
                      "para que se desplace")
                      .arg(n);
    // escribeMens returns an empty string on success.
    ASSERT_EQ(returnform::validation::escribeMens(path, faults), QString());

    const std::unique_ptr<db::Database> base = baseIn(dir);
    FrmConsist form(*base, path, testkit::relojFijo());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Inconsistencias detectadas"));
    const auto* heading = form.findChild<QLabel*>(QStringLiteral("Label1"));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text(),
              QStringLiteral("En su declaración se han detectado las siguientes inconsistencias :"));
    EXPECT_EQ(form.TxtPreliminar().toPlainText(), faults.join(u'\n'));
    EXPECT_TRUE(form.TxtPreliminar().isReadOnly());
    EXPECT_EQ(form.cmdImprimir().text(), QStringLiteral("&Imprimir"));
    EXPECT_TRUE(form.cmdImprimir().isEnabled());
    EXPECT_EQ(form.CmdGrabar().text(), QStringLiteral("&Aceptar"));

    // The scroll range is checked only after show(), once the form has its size.
    form.show();
    EXPECT_GT(form.TxtPreliminar().verticalScrollBar()->maximum(), 0);
    // Aceptar closes the form and accepts it.
    form.CmdGrabar().click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// A fault that fits the screen reads whole, without the horizontal scroll bar.
TEST(FrmConsist, TheFormWidensToItsLongestFault) {
    QTemporaryDir dir;
    const QString path = returnform::validation::rutaMens(dir.path() + u'/');
    const QString longest =
        QStringLiteral("Ingrese el importe a pagar de Rentas de Capital - Casilla 166 (en Deuda)");
    ASSERT_EQ(returnform::validation::escribeMens(path, {QStringLiteral("Corta"), longest}), QString());
    const std::unique_ptr<db::Database> base = baseIn(dir);
    FrmConsist form(*base, path, testkit::relojFijo());
    form.show();
    const QPlainTextEdit& text = form.TxtPreliminar();
    const int needed = QFontMetrics(text.font()).horizontalAdvance(longest);
    // This guards the precondition that the fault fits in three quarters of the screen; otherwise
    // the form cannot be expected to widen to it.
    ASSERT_LT(needed, QApplication::primaryScreen()->availableGeometry().width() * 3 / 4);
    EXPECT_GE(text.viewport()->width(), needed);
    EXPECT_EQ(text.horizontalScrollBar()->maximum(), 0);
}

TEST(FrmConsist, SaysSoWhenTheListIsEmptyOrUnreadable) {
    QTemporaryDir dir;
    const QString path = returnform::validation::rutaMens(dir.path() + u'/');
    ASSERT_EQ(returnform::validation::escribeMens(path, {}), QString());
    const std::unique_ptr<db::Database> base = baseIn(dir);
    EXPECT_EQ(FrmConsist(*base, path, testkit::relojFijo()).TxtPreliminar().toPlainText(),
              QStringLiteral("La información de la declaración no presenta inconsistencias."));
    // This file is never written, and a missing list reads the same as an empty one.
    EXPECT_EQ(FrmConsist(*base, dir.path() + QStringLiteral("/none.txt"), testkit::relojFijo())
                  .TxtPreliminar()
                  .toPlainText(),
              QStringLiteral("La información de la declaración no presenta inconsistencias."));
}

TEST(FrmConsist, OpensModallyThroughTheShell) {
    QTemporaryDir dir;
    const QString path = returnform::validation::rutaMens(dir.path() + u'/');
    ASSERT_EQ(returnform::validation::escribeMens(path, {QStringLiteral("Ingrese el banco")}), QString());
    ui::TestShell shell;
    // For this scope, forms opened through the shell go to the test shell, which runs the queued
    // callback in place of a user.
    const ui::ScopedShell installed(shell);
    QString shown;
    shell.queueForm([&](QDialog& form) {
        shown = static_cast<FrmConsist&>(form).TxtPreliminar().toPlainText();
        static_cast<FrmConsist&>(form).CmdGrabar().click();
        return form.result();
    });
    // The temporary database lives until the end of this statement, long enough for the modal
    // form.
    printing::MuestraInconsistencias(*baseIn(dir), path, testkit::relojFijo());
    ASSERT_EQ(shell.forms().size(), 1u);
    EXPECT_EQ(shell.forms()[0].title, QStringLiteral("Inconsistencias detectadas"));
    EXPECT_EQ(shown, QStringLiteral("Ingrese el banco"));
}

} // namespace
