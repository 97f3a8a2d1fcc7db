/*
 * Tests the framed main window app::MDIFrm. Each test writes a fresh QZ000.INI into a temporary
 * family folder, points the Windows folder there and installs a TestShell. Load() is then called
 * before anything else. Menu actions are reached by name through accion() and triggered directly.
 * The shell records what would otherwise be visible: message boxes, opened URLs and modal forms.
 */
#include "app/globals.h"
#include "app/main_window.h"
#include "platform/controls/barra_de_estado_zep.h"
#include "platform/ui/test_shell.h"
#include "tests/support/testkit.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    // Globals are reset first so values left by an earlier test cannot satisfy this test's checks.
    // The INI uses CRLF line ends, and both SysPath and DBPath point at the fixture folder.
    void SetUp() override {
        app::resetGlobals();
        QFile ini(fixture.folder() + QStringLiteral("QZ000.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Options]\r\nSysPath=%1\r\nDBPath=%1\r\nDBName=family.sqlite\r\nSysUser=ANA\r\n"
                                 "WebBase=https://zep.example/\r\n")
                      .arg(fixture.folder())
                      .toUtf8());
    }
    void TearDown() override { app::resetGlobals(); }

    testkit::FamilyFixture fixture;
    testkit::ScopedWindowsFolder windowsFolder{fixture.folder()};
    ui::TestShell shell;
    ui::ScopedShell installed{shell};
};

// Separators are rendered as "-" so a menu's layout compares as one list.
QStringList captions(const QMenu* menu) {
    QStringList out;
    for (const QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// The window keeps only its close button. The status bar and the globals are checked because Load
// fills them.
TEST_F(MainWindowTest, LoadShowsTheFramedWindowWithItsMenusToolbarAndStatusBar) {
    app::MDIFrm mdi;
    ASSERT_TRUE(mdi.Load());
    EXPECT_EQ(mdi.windowTitle(), QStringLiteral("7724  Morvena - v 1.0"));
    EXPECT_FALSE(mdi.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(mdi.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(mdi.windowFlags() & Qt::WindowCloseButtonHint);

    QStringList menus;
    for (const QAction* a : mdi.menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"&Declaraciones", "Declaraciones &Enviadas", "&Consultas", "&Ayuda",
                                  "&Verificar Versión"}));
    const auto menuOf = [&](int i) { return mdi.menuBar()->actions().at(i)->menu(); };
    EXPECT_EQ(captions(menuOf(0)),
              (QStringList{"&Nueva", "&Modificar", "&Eliminar", "-", "&Imprimir", "-", "&Salir"}));
    EXPECT_EQ(captions(menuOf(1)), (QStringList{"&Registrar número de orden", "&Eliminar", "-",
                                                "&Recuperar Declaración", "-", "&Imprimir"}));
    EXPECT_EQ(captions(menuOf(2)),
              (QStringList{"&Codigos de profesión", "&Bancos", "&Consulta de UIT"}));
    EXPECT_EQ(captions(menuOf(3)), (QStringList{"&Contenido de la Ayuda", "-", "&Acerca de ..."}));

    QStringList tips;
    for (const QAction* a : mdi.findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions())
        tips << (a->isSeparator() ? QStringLiteral("-") : a->toolTip());
    EXPECT_EQ(tips, (QStringList{"Nueva", "Modifcar", "Eliminar", "Imprimir", "Salir", "-", "Numero de orden", "-",
                                 "-", ""}));

    const auto& bar = mdi.BarradeEstadoZEP1();
    EXPECT_EQ(bar.property("formulario").toString(), QStringLiteral("7724"));
    EXPECT_EQ(bar.property("periodo_ejercicio").toString(), QStringLiteral("2009"));
    EXPECT_EQ(bar.property("esruc").toInt(), 1);
    EXPECT_EQ(bar.property("numdoc").toString(), QString());
    EXPECT_FALSE(app::gbRecupera);
    EXPECT_EQ(app::gsVersion, QStringLiteral("1.0"));
    EXPECT_EQ(app::gsFechaVersion, QStringLiteral("15/01/2010"));
}

// The parameter row's third value "2.3 28/02/2010" is split into gsVersion and gsFechaVersion. The
// date then appears in the page address with its slashes dropped, as f=28022010.
TEST_F(MainWindowTest, TheVersionComesFromItsParameterRowIntoThePageAddress) {
    fixture.database().execute(QStringLiteral("INSERT INTO PARAM VALUES ('856', '7724', '2.3 28/02/2010', '')"));
    app::MDIFrm mdi;
    ASSERT_TRUE(mdi.Load());
    EXPECT_EQ(app::gsVersion, QStringLiteral("2.3"));
    EXPECT_EQ(app::gsFechaVersion, QStringLiteral("28/02/2010"));

    mdi.accion(QStringLiteral("mnuVersion"))->trigger();
    ASSERT_EQ(shell.openedUrls().size(), 1u);
    EXPECT_EQ(shell.openedUrls()[0].toString(),
              QStringLiteral("https://zep.example/zep/zepdown/independientes/independientes.htm?p=7724&v=2.3&f="
                             "28022010#p7724"));
}

// With no help file present, the first trigger shows one message and opens nothing. Once an empty
// 7724/QZ7724.html exists, the same action opens it as a local file.
TEST_F(MainWindowTest, HelpSaysSoWhenNoHelpFileIsInstalled) {
    app::MDIFrm mdi;
    ASSERT_TRUE(mdi.Load());
    mdi.accion(QStringLiteral("mnuContenido"))->trigger();
    ASSERT_EQ(shell.messages().size(), 1u);
    EXPECT_TRUE(shell.openedUrls().empty());

    QFile help(fixture.folder() + QStringLiteral("7724/QZ7724.html"));
    ASSERT_TRUE(QDir().mkpath(fixture.folder() + QStringLiteral("7724")));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    mdi.accion(QStringLiteral("mnuContenido"))->trigger();
    ASSERT_EQ(shell.openedUrls().size(), 1u);
    EXPECT_EQ(shell.openedUrls()[0].toLocalFile(), help.fileName());
}

TEST_F(MainWindowTest, ActivationPutsTheWindowBackInItsPlace) {
    app::MDIFrm mdi;
    ASSERT_TRUE(mdi.Load());
    // The expected sizes are integer quotients: 9555 / 15 = 637 and 7320 / 15 = 488. After pCuadra
    // the width becomes 9720 / 15 = 648 and the window moves to (-4, -4).
    EXPECT_EQ(mdi.size(), QSize(9555 / 15, 7320 / 15));
    mdi.resize(300, 200);
    mdi.pCuadra();
    EXPECT_EQ(mdi.size(), QSize(9720 / 15, 7320 / 15));
    EXPECT_EQ(mdi.pos(), QPoint(-4, -4));
}

TEST_F(MainWindowTest, TheLookupsAndTheAboutBoxOpenModallyFromTheirMenus) {
    app::MDIFrm mdi;
    ASSERT_TRUE(mdi.Load());
    const struct {
        const char* action;
        int consulta;
        const char* form;
    } cases[] = {{"mnuProfesiones", 1, "app::frmBancos"},
                 {"mnuBancos", 2, "app::frmBancos"},
                 {"mnuUIT", 3, "app::frmBancos"},
                 {"mnuAcercade", 3, "app::frmAcercade"}};
    for (const auto& c : cases) {
        int seen = -1;
        // The queued handler runs while the modal form is open, so it reads giConsulta as the form
        // sees it and then closes it with 0.
        shell.queueForm([&](QDialog&) {
            seen = app::giConsulta;
            return 0;
        });
        mdi.accion(QString::fromLatin1(c.action))->trigger();
        ASSERT_FALSE(shell.forms().empty());
        EXPECT_EQ(shell.forms().back().className, QString::fromLatin1(c.form)) << c.action;
        EXPECT_EQ(seen, c.consulta) << c.action;
    }
    // One form per menu entry: four in all.
    EXPECT_EQ(shell.forms().size(), 4u);
}

// Exiting must reset goBase as well as hide the window.
TEST_F(MainWindowTest, ExitClosesTheDatabase) {
    app::MDIFrm mdi;
    ASSERT_TRUE(mdi.Load());
    ASSERT_TRUE(app::goBase);
    mdi.accion(QStringLiteral("mnuSalir"))->trigger();
    EXPECT_FALSE(app::goBase);
    EXPECT_FALSE(mdi.isVisible());
}

} // namespace
