#include "returnform/app_context.h"
#include "tests/support/installed_database.h"

#include <gtest/gtest.h>

namespace returnform {
namespace {

TEST(ReturnContextOn, TheDatabaseAndTheDocumentLookupsAndNothingOpen) {
    InstalledDatabase installed;
    const ReturnContext context = ReturnContextOn(installed.database());
    EXPECT_EQ(context.database, &installed.database());
    EXPECT_EQ(context.LongitudDocumento(QStringLiteral("6")), 11);
    EXPECT_EQ(context.ruc, QString());
    EXPECT_FALSE(context.enviada);
}

TEST(ShellPrompts, SpeakThroughTheShellWithTheFormsCaption) {
    InstalledDatabase installed;
    ShellPrompts prompts(QStringLiteral("Formulario 7724"));
    prompts.message(QStringLiteral("Aviso"), Prompts::Icon::Exclamation);
    installed.shell().queueAnswer(ui::Answer::Yes);
    EXPECT_TRUE(prompts.question(QStringLiteral("¿Seguro?")));
    EXPECT_FALSE(prompts.question(QStringLiteral("¿Seguro?")));
    prompts.statementFailed(db::DbError(3022, QStringLiteral("duplicado")));
    const std::vector<ui::Message>& shown = installed.shell().messages();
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
