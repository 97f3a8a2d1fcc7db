#include "returnform/app_context.h"
#include "tests/app/installed_database.h"

#include <gtest/gtest.h>

namespace returnform {
namespace {

TEST(ReturnContextFromApp, TakesTheSharedVariablesAndTheValuesInForce) {
    InstalledDatabase installed;
    app::gsRuc = QStringLiteral("10123456789");
    app::gsCorrel = QStringLiteral("002");
    app::giOperacion = 2;
    app::gbEnviada = true;
    const ReturnContext context = ReturnContextFromApp();
    EXPECT_EQ(context.uit, vb::Decimal(3550));
    EXPECT_EQ(context.tasaDividendos, vb::Decimal::fromRaw(410));
    EXPECT_EQ(context.ruc, QStringLiteral("10123456789"));
    EXPECT_EQ(context.correl, QStringLiteral("002"));
    EXPECT_EQ(context.operacion, 2);
    EXPECT_TRUE(context.enviada);
    EXPECT_EQ(context.database, &installed.database());
    EXPECT_EQ(context.LongitudDocumento(QStringLiteral("6")), 11);

    // The year's values are read once: the recalculation uses the context, not the database.
    ReturnEngine engine(context);
    installed.database().execute(QStringLiteral("DELETE FROM [PARAM] WHERE [Numero] = '404'"));
    engine.context().enviada = false;
    engine.typeText(107, QStringLiteral("500000"));
    EXPECT_EQ(engine.boxes().text(507), QStringLiteral("(85,200)"));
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
