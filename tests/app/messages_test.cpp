/*
 * Tests the message helpers against a family fixture database, with a TestShell installed so each
 * message box's text, title and icon can be checked. MensajeErrorDatos maps numbers to texts,
 * EjecutaSentencia runs a statement and reports its failure, and DescripcionError reads the ERROR
 * table. Each test starts from a fresh fixture and an empty shell.
 */
#include "app/messages.h"
#include "platform/ui/test_shell.h"
#include "tests/support/testkit.h"

#include <gtest/gtest.h>

namespace {

class MessagesTest : public ::testing::Test {
protected:
    db::Database& base() { return fixture.database(); }

    testkit::FamilyFixture fixture;
    ui::TestShell shell;
    ui::ScopedShell installed{shell};
};

TEST_F(MessagesTest, MensajeErrorDatosShowsTheFixedTextOfEachNumber) {
    const struct {
        int number;
        const char* text;
    } cases[] = {
        {3020, "Registro ha sido eliminado por otro usuario"},
        {3022, "Registro ya existe lo ingresaron en ese momento"},
        {3167, "Registro ha sido modificado o eliminado por otro usuario"},
        {3186, "No puede grabarlo. Actualmente bloqueado"},
        {3197, "La data ha cambiado"},
        {3260, "Registro bloqueado. Intente luego"},
    };
    for (const auto& c : cases) {
        shell.clearMessages();
        app::MensajeErrorDatos(c.number);
        ASSERT_EQ(shell.messages().size(), 1u);
        EXPECT_EQ(shell.messages()[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(shell.messages()[0].title, QStringLiteral("Mensaje"));
        EXPECT_EQ(shell.messages()[0].icon, ui::Icon::Information);
    }
}

// A number without a fixed text gives three lines: the number, the database's standard text for
// it, and a request to retry.
TEST_F(MessagesTest, AnUnmappedNumberGivesTheTechnicalText) {
    app::MensajeErrorDatos(3061);
    ASSERT_EQ(shell.messages().size(), 1u);
    const QStringList lines = shell.messages()[0].text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Error tecnico:  3061"));
    EXPECT_EQ(lines[1], db::standardText(3061));
    EXPECT_EQ(lines[2], QStringLiteral("Intente nuevamente por favor."));
}

// Zero and negative numbers count as no error, so nothing is shown.
TEST_F(MessagesTest, NoErrorPendingShowsNothing) {
    app::MensajeErrorDatos(0);
    app::MensajeErrorDatos(-1);
    EXPECT_TRUE(shell.messages().empty());
}

// Outside a transaction a duplicate insert returns true and adds no message; the first row's text
// "uno" survives. Inside a transaction the same insert returns false with a 3022 message, so the
// count reaches two.
TEST_F(MessagesTest, EjecutaSentenciaReportsAFailureAndTheCallerGoesOn) {
    EXPECT_FALSE(app::EjecutaSentencia(base(), QStringLiteral("DELETE FROM NOSUCHTABLE")));
    ASSERT_EQ(shell.messages().size(), 1u);
    EXPECT_EQ(shell.messages()[0].title, QStringLiteral("Error al Ejecutar Sentencia SQL"));
    EXPECT_EQ(shell.messages()[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(shell.messages()[0].text.startsWith(QStringLiteral("Error Número : 3078\n")))
        << shell.messages()[0].text.toStdString();

    EXPECT_TRUE(app::EjecutaSentencia(base(), QStringLiteral("INSERT INTO [ERROR] VALUES (?, ?)"),
                                      {QStringLiteral("0001"), QStringLiteral("uno")}));
    EXPECT_TRUE(app::EjecutaSentencia(base(), QStringLiteral("INSERT INTO [ERROR] VALUES (?, ?)"),
                                      {QStringLiteral("0001"), QStringLiteral("otro")}))
        << "a duplicate row is passed over";
    EXPECT_EQ(shell.messages().size(), 1u);
    EXPECT_EQ(app::DescripcionError(base(), 1), QStringLiteral("uno"));

    {
        db::Database::Transaction save(base());
        EXPECT_FALSE(app::EjecutaSentencia(base(), QStringLiteral("INSERT INTO [ERROR] VALUES (?, ?)"),
                                           {QStringLiteral("0001"), QStringLiteral("otro")}))
            << "inside a transaction no row is passed over";
    }
    ASSERT_EQ(shell.messages().size(), 2u);
    EXPECT_TRUE(shell.messages()[1].text.startsWith(QStringLiteral("Error Número : 3022\n")));
}

// The number is matched against a four-digit code, so 9 finds '0009'; a missing code gives an
// empty string.
TEST_F(MessagesTest, DescripcionErrorLooksUpTheFourDigitCode) {
    base().execute(QStringLiteral("INSERT INTO [ERROR] VALUES ('0009', 'nueve')"));
    EXPECT_EQ(app::DescripcionError(base(), 9), QStringLiteral("nueve"));
    EXPECT_EQ(app::DescripcionError(base(), 10), QString());
}

} // namespace
