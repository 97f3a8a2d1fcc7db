// import/README.md's opening of the import, run as written on a return whose folder holds the
// declarant's archive: "&Aceptar" imports it and "&Salir" adds its totals to the return.
#include "import/archive_key.h"
#include "platform/ui/test_shell.h"
#include "platform/zip/zip_write.h"
#include "tests/import/import_fixture.h"

#include <QDialog>
#include <QPushButton>
#include <gtest/gtest.h>
#include <stdexcept>

namespace readme_examples {
// The test reaches the README's opening of the import only through this declaration, handing it
// the engine whose folder, context and box 108 it has just prepared.
void abreFrmSombra(returnform::ReturnEngine& engine);
} // namespace readme_examples

namespace {

// Looks the button up by object name among the form's children and throws with that name when none
// matches, so a renamed button fails the test with a readable cause rather than a null pointer
// call.
void click(QDialog& form, const char* name) {
    auto* button = form.findChild<QPushButton*>(QString::fromLatin1(name));
    if (button == nullptr)
        throw std::logic_error(std::string("no button ") + name);
    button->click();
}

TEST(ImportExample, ImportsTheArchiveOfTheReturnsFolderAndAppliesItsTotals) {
    importtest::ImportDatabase env;
    const auto engine = importtest::engineFor(env.database());
    returnform::ReturnContext& context = engine->context();
    context.sysPath = env.folder();
    context.rutaTemp = env.folder();
    engine->loadText(108, QStringLiteral("1,000"));
    const validation::cValidacion util;
    const QString key = custom_import::KeyNombreArchivo(importtest::kDeclarante, util);
    const QString agent = QStringLiteral("6|%1|AGENTE|200903|250.40|").arg(importtest::kAgente);
    archive::writeArchive(env.folder() + custom_import::archiveName(key),
                          importtest::archiveEntries(key, {{4, {agent}}, {14, {"0.40|"}}}));

    ui::TestShell shell;
    // The one queued form is driven from inside its loop: "CmdGrabar" first so the archive is
    // imported, then "CmdCancelar" to leave, and the form's result is what the shell hands back.
    shell.queueForm([](QDialog& form) {
        click(form, "CmdGrabar");
        click(form, "CmdCancelar");
        return form.result();
    });
    {
        // The test shell is in force only for this block, so every message the opening raises is
        // recorded and the assertions below read them after it ends.
        const ui::ScopedShell scoped(shell);
        readme_examples::abreFrmSombra(*engine);
    }

    ASSERT_EQ(shell.messages().size(), 1u);
    EXPECT_TRUE(shell.messages()[0].text.startsWith(QStringLiteral("Su Archivo Personalizado contiene")))
        << shell.messages()[0].text.toStdString();
    EXPECT_EQ(env.count(QStringLiteral("TMP_F7716IMPORTA")), 1);
    // Box 108 started at "1,000" and the archive's agent line carries 250.40, so the applied
    // totals must read "1,250".
    EXPECT_EQ(engine->boxes().text(108), QStringLiteral("1,250"));
}

} // namespace
