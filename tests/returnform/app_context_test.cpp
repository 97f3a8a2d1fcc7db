/*
 * Tests how a return context is built from an installed session, how CargaTasas sets the tax unit
 * from the context's period, and how ShellPrompts turns messages, questions and failed statements
 * into shell messages under the form's caption.
 */
#include "returnform/app_context.h"
#include "tests/support/installed_database.h"

#include <gtest/gtest.h>

namespace returnform {
namespace {

TEST(ReturnContextOn, TheSessionsDatabaseUserAndFoldersAndNothingOpen) {
    InstalledDatabase installed;
    installed.session().sysUser = QStringLiteral("ANA");
    const ReturnContext context = ReturnContextOn(installed.session());
    EXPECT_EQ(context.database, &installed.database());
    EXPECT_EQ(context.sysUser, QStringLiteral("ANA"));
    EXPECT_EQ(context.sysPath, installed.session().sysPath);
    EXPECT_EQ(context.rutaTemp, installed.session().rutaTemp);
    // Document type "6" has length 11.
    EXPECT_EQ(context.LongitudDocumento(QStringLiteral("6")), 11);
    EXPECT_EQ(context.ruc, QString());
    EXPECT_FALSE(context.enviada);
}

TEST(CargaTasas, TheTaxUnitOfTheContextsPeriod) {
    InstalledDatabase installed;
    ReturnContext context = ReturnContextOn(installed.session());
    const struct {
        const char* periodo;
        int uit;
    } cases[] = {{"2009", 3550}, {"2008", 3500}, {"1990", 0}};
    for (const auto& c : cases) {
        context.uit = vb::Decimal(1);
        context.periodo = QString::fromLatin1(c.periodo);
        CargaTasas(context);
        EXPECT_EQ(context.uit, vb::Decimal(c.uit)) << c.periodo;
    }
}

TEST(ShellPrompts, SpeakThroughTheShellWithTheFormsCaption) {
    InstalledDatabase installed;
    ShellPrompts prompts(QStringLiteral("Formulario 7724"));
    prompts.message(QStringLiteral("Aviso"), Prompts::Icon::Exclamation);
    installed.shell().queueAnswer(ui::Answer::Yes);
    EXPECT_TRUE(prompts.question(QStringLiteral("¿Seguro?")));
    // No answer is queued for the second question, and it yields false.
    EXPECT_FALSE(prompts.question(QStringLiteral("¿Seguro?")));
    prompts.statementFailed(db::DbError(3022, QStringLiteral("duplicado")));
    const std::vector<ui::Message>& shown = installed.shell().messages();
    // One message, two questions and the failed statement make four.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].title, QStringLiteral("Formulario 7724"));
    EXPECT_EQ(shown[0].icon, ui::Icon::Exclamation);
    EXPECT_EQ(shown[1].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(shown[1].defaultButton, 2);
    EXPECT_EQ(shown[1].icon, ui::Icon::Critical);
    EXPECT_EQ(shown[3].title, QStringLiteral("Error al Ejecutar Sentencia SQL"));
}

} // namespace
} // namespace returnform
