/*
 * Checks that MuestraMensaje shows its box through whatever shell is installed. With a TestShell
 * installed by ScopedShell for the test's scope, each call is recorded as one message with its
 * text, title, icon and buttons.
 */
#include "platform/ui/shell.h"
#include "platform/ui/test_shell.h"
#include "platform/validation/validacion.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

TEST(MuestraMensaje, ShowsOneBoxThroughTheShell) {
    ui::TestShell shell;
    const ui::ScopedShell installed(shell);
    const validation::cValidacion util;

    const QString text = QString::fromUtf8("La fecha de pago no es válida");
    // The assertions below tie these arguments to an Information icon and a single Ok button.
    util.MuestraMensaje(text, QStringLiteral("Pagos"), 1, 1, 1);
    util.MuestraMensaje(QStringLiteral("Grabado"), QStringLiteral("Comprobante"), 4, 1, 1);

    ASSERT_EQ(shell.messages().size(), 2u);
    const ui::Message& first = shell.messages()[0];
    EXPECT_EQ(first.text, text);
    EXPECT_EQ(first.title, QStringLiteral("Pagos"));
    EXPECT_EQ(first.icon, ui::Icon::Information);
    EXPECT_EQ(first.buttons, ui::Buttons::Ok);
    EXPECT_EQ(shell.messages()[1].title, QStringLiteral("Comprobante"));
}

} // namespace
