/*
 * Exercises the framed main window against a family fixture database. SetUp writes the QZ000.INI
 * settings file that Load reads for its paths, its user and the web base address. The installed
 * test shell records the forms, messages and opened URLs the window produces instead of showing
 * them. Tests check the menus, toolbar and status bar that Load builds, how the version row and
 * base address form the version page URL, and the help lookup. They also check placement on
 * activation, what each command opens and with which mode, and that every exit closes the shared
 * database in app::goBase.
 */
#include "app/start/globals.h"
#include "app/version.h"
#include "app/windows/frm_bancos.h"
#include "app/windows/main_window.h"
#include "platform/controls/barra_de_estado_zep.h"
#include "platform/profile/profile.h"
#include "platform/ui/test_shell.h"
#include "tests/support/held_locks.h"
#include "tests/support/testkit.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMenuBar>
#include <QShortcut>
#include <QTableView>
#include <QToolBar>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    // Closes any database left open before writing the settings file, so Load opens the fixture's
    // database afresh. The file uses CRLF line ends, and SysPath and DBPath both point at the
    // fixture folder.
    void SetUp() override {
        app::CierraBase();
        QFile ini(fixture.folder() + QStringLiteral("QZ000.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(
            QStringLiteral("[Options]\r\nSysPath=%1\r\nDBPath=%1\r\nDBName=family.sqlite\r\nSysUser=ANA\r\n"
                           "WebBase=https://zep.example/\r\n")
                .arg(fixture.folder())
                .toUtf8());
    }
    // Closing again after each test keeps app::goBase from carrying into the next one.
    void TearDown() override { app::CierraBase(); }

    testkit::FamilyFixture fixture;
    // Members are built in declaration order, so the fixture folder exists before it becomes the
    // Windows folder for the test's lifetime.
    testkit::ScopedWindowsFolder windowsFolder{fixture.folder()};
    ui::TestShell shell;
    // Installs the recording shell for the test's duration; it is declared after the shell, so it
    // is removed before the shell is destroyed.
    ui::ScopedShell installed{shell};
};

// Lists a menu's captions, writing a dash for each separator, so menu layouts compare as plain
// lists.
QStringList captions(const QMenu* menu) {
    QStringList out;
    for (const QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

TEST_F(MainWindowTest, LoadShowsTheFramedWindowWithItsMenusToolbarAndStatusBar) {
    app::MDIFrm mdi;
    ASSERT_TRUE(mdi.Load());
    EXPECT_EQ(mdi.windowTitle(), QStringLiteral("7724  Morvena - v 1.0"));
    // Load leaves only the close box: the window has no minimize or maximize buttons.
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
    EXPECT_EQ(captions(menuOf(2)), (QStringList{"&Codigos de profesión", "&Bancos", "&Consulta de UIT"}));
    EXPECT_EQ(captions(menuOf(3)), (QStringList{"&Contenido de la Ayuda", "-", "&Acerca de ..."}));

    QStringList tips;
    // Toolbar entries compare by tooltip; the separators and the final entry with an empty tooltip
    // are part of the expected layout.
    for (const QAction* a : mdi.findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions())
        tips << (a->isSeparator() ? QStringLiteral("-") : a->toolTip());
    EXPECT_EQ(tips, (QStringList{"Nueva", "Modifcar", "Eliminar", "Imprimir", "Salir", "-", "Numero de orden",
                                 "-", "-", ""}));

    // Commands whose forms are still to come stand in their place, disabled.
    const struct {
        const char* action;
        bool enabled;
    } commands[] = {
        {"mnuNueva", true},
        {"mnuModificar", true},
        {"mnuEliminar", true},
        {"mnuImprimir", true},
        {"mnuSalir", true},
        {"mnuRegistrarOrden", true},
        {"mnuEliminarEnviada", true},
        {"mnuRecuperar", true},
        {"mnuImprimirEnviada", true},
        {"mnuProfesiones", true},
        {"mnuBancos", true},
        {"mnuUIT", true},
        {"mnuContenido", true},
        {"mnuAcercade", true},
        {"mnuVersion", true},
        {"tbNueva", true},
        {"tbModificar", true},
        {"tbEliminar", true},
        {"tbImprimir", true},
        {"tbSalir", true},
        {"tbOrden", true},
        {"tbAyuda", true},
    };
    // Each named action must exist before it is read; the null check asserts first, so a missing
    // name stops the test instead of dereferencing null.
    for (const auto& c : commands) {
        const QAction* action = mdi.accion(QString::fromLatin1(c.action));
        ASSERT_NE(action, nullptr) << c.action;
        EXPECT_EQ(action->isEnabled(), c.enabled) << c.action;
    }

    const auto& bar = mdi.BarradeEstadoZEP1();
    // The status bar carries the form, the period and the RUC flag from Load but no taxpayer yet,
    // so the document number and name are empty.
    EXPECT_EQ(bar.property("formulario").toString(), QStringLiteral("7724"));
    EXPECT_EQ(bar.property("periodo_ejercicio").toString(), QStringLiteral("2009"));
    EXPECT_EQ(bar.property("esruc").toInt(), 1);
    EXPECT_EQ(bar.property("numdoc").toString(), QString());
    EXPECT_EQ(bar.property("razonsocial").toString(), QString());
    // Without a PARAM 856 row, Load keeps version 1.0 and date 15/01/2010, matching the first case
    // of the next test.
    EXPECT_EQ(mdi.version(), QStringLiteral("1.0"));
    EXPECT_EQ(mdi.fechaVersion(), QStringLiteral("15/01/2010"));
}

TEST_F(MainWindowTest, TheVersionComesFromItsParameterRowIntoThePageAddress) {
    const QString page =
        QStringLiteral("https://zep.example/zep/zepdown/independientes/independientes.htm?p=7724");
    // The Funcion text splits on blanks: the first token is the version and the second the date,
    // and anything after that is ignored. A missing token leaves its part empty.
    const struct {
        const char* funcion; // nullptr: no row
        const char* version;
        const char* fecha;
        const char* address;
    } cases[] = {
        {nullptr, "1.0", "15/01/2010", "&v=1.0&f=15012010#p7724"},
        {"2.3 28/02/2010", "2.3", "28/02/2010", "&v=2.3&f=28022010#p7724"},
        {"1.0 22/11/2013     790", "1.0", "22/11/2013", "&v=1.0&f=22112013#p7724"},
        {"1.5", "1.5", "", "&v=1.5&f=#p7724"},
        {"", "", "", "&v=&f=#p7724"},
    };
    for (const auto& c : cases) {
        shell.clearOpenedUrls();
        // Each case rewrites the 856 row and builds a new window, since Load is what reads the
        // version.
        fixture.database().execute(QStringLiteral("DELETE FROM PARAM WHERE Numero = '856'"));
        if (c.funcion) {
            fixture.database().execute(QStringLiteral("INSERT INTO PARAM VALUES ('856', '7724', ?, '')"),
                                       {QString::fromLatin1(c.funcion)});
        }
        app::MDIFrm mdi;
        ASSERT_TRUE(mdi.Load());
        EXPECT_EQ(mdi.version(), QString::fromLatin1(c.version)) << c.funcion;
        EXPECT_EQ(mdi.fechaVersion(), QString::fromLatin1(c.fecha)) << c.funcion;

        mdi.accion(QStringLiteral("mnuVersion"))->trigger();
        ASSERT_EQ(shell.openedUrls().size(), 1u);
        // The slashes are dropped from the date in the f parameter, so 28/02/2010 gives
        // f=28022010.
        EXPECT_EQ(shell.openedUrls()[0].toString(QUrl::FullyDecoded), page + QString::fromLatin1(c.address));
        // With a base address present, the command shows no message.
        EXPECT_TRUE(shell.messages().empty());
        mdi.close();
    }
}

TEST_F(MainWindowTest, VersionPageAddressJoinsTheBaseAddressAndTheVersion) {
    const struct {
        const char* base;
        const char* fecha;
        const char* expected;
    } cases[] = {
        {"http://zep.example", "15/01/2010",
         "http://zep.example/zep/zepdown/independientes/independientes.htm?p=7724&v=1.0&f=15012010#p7724"},
        {"http://zep.example/", "5/1/2010",
         "http://zep.example/zep/zepdown/independientes/independientes.htm?p=7724&v=1.0&f=05012010#p7724"},
    };
    for (const auto& c : cases) {
        // A trailing slash on the base is not doubled. A date like 5/1/2010 is padded to 05012010
        // before its slashes are dropped.
        EXPECT_EQ(app::DireccionVersion(QString::fromLatin1(c.base), QStringLiteral("1.0"),
                                        QString::fromLatin1(c.fecha)),
                  QString::fromLatin1(c.expected));
    }
}

TEST_F(MainWindowTest, WithoutABaseAddressTheVersionPageNamesItsSetting) {
    // Blanks the WebBase entry in the file SetUp wrote, so the command reports the missing setting
    // by name and file instead of opening a page.
    profile::WritePrivateProfileString(QStringLiteral("Options"), QStringLiteral("WebBase"), QString(),
                                       QStringLiteral("QZ000.INI"));
    app::MDIFrm mdi;
    ASSERT_TRUE(mdi.Load());
    mdi.accion(QStringLiteral("mnuVersion"))->trigger();
    EXPECT_TRUE(shell.openedUrls().empty());
    ASSERT_EQ(shell.messages().size(), 1u);
    EXPECT_TRUE(shell.messages()[0].text.contains(QStringLiteral("\"WebBase\"")));
    EXPECT_TRUE(shell.messages()[0].text.contains(QStringLiteral("QZ000.INI")));
}

// A settings file put in place as another name of the database while the session runs is not read:
// closing it would drop the engine's locks on the database.
TEST_F(MainWindowTest, TheVersionPageReadsNoSettingsFileThatIsTheDatabase) {
    app::MDIFrm mdi;
    ASSERT_TRUE(mdi.Load());
    const QString database = fixture.databasePath();
    // Records the locks the session holds on the database file after Load, for comparison after
    // each link attempt.
    const testkit::HeldLocks before = testkit::heldLocks(database);
    ASSERT_GT(before.ownRecordLocks, 0);
    ASSERT_TRUE(before.sessionByte);
    const QString ini = fixture.folder() + QStringLiteral("QZ000.INI");
    // A hard link and then a symbolic link each make QZ000.INI the database file. Each must be
    // refused with a message naming the path, and neither may change the lock count or drop the
    // session byte.
    for (const bool hard : {true, false}) {
        SCOPED_TRACE(hard ? "hard link" : "symbolic link");
        // Removing the settings file SetUp wrote lets the link take its name.
        ASSERT_TRUE(QFile::remove(ini));
        ASSERT_TRUE(
            hard ? ::link(QFile::encodeName(database).constData(), QFile::encodeName(ini).constData()) == 0
                 : QFile::link(database, ini));
        shell.clearMessages();
        mdi.accion(QStringLiteral("mnuVersion"))->trigger();
        EXPECT_TRUE(shell.openedUrls().empty());
        ASSERT_EQ(shell.messages().size(), 1u);
        EXPECT_TRUE(shell.messages()[0].text.startsWith(
            QStringLiteral("\"%1\" no se puede usar como archivo de configuración: es la base de datos")
                .arg(ini)))
            << shell.messages()[0].text.toStdString();
        const testkit::HeldLocks after = testkit::heldLocks(database);
        EXPECT_EQ(after.ownRecordLocks, before.ownRecordLocks);
        EXPECT_TRUE(after.sessionByte);
    }
}

TEST_F(MainWindowTest, HelpOpensTheInstalledFileOrSaysThereIsNone) {
    app::MDIFrm mdi;
    ASSERT_TRUE(mdi.Load());
    auto* f1 = mdi.findChild<QShortcut*>(QStringLiteral("AyudaF1"));
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(f1->key(), QKeySequence(Qt::Key_F1));
    // The menu item, the toolbar button and the F1 shortcut run the same help command, so each
    // expectation below is checked three times.
    const std::function<void()> commands[] = {
        [&] { mdi.accion(QStringLiteral("mnuContenido"))->trigger(); },
        [&] { mdi.accion(QStringLiteral("tbAyuda"))->trigger(); },
        [&] { emit f1->activated(); },
    };
    for (const auto& command : commands)
        command();
    // Without the help file, each command gives one message naming the expected path under the
    // 7724 folder, titled like the window, and opens nothing.
    ASSERT_EQ(shell.messages().size(), 3u);
    for (const ui::Message& m : shell.messages()) {
        EXPECT_TRUE(m.text.contains(fixture.folder() + QStringLiteral("7724/QZ7724.html")))
            << m.text.toStdString();
        EXPECT_EQ(m.title, mdi.windowTitle());
    }
    EXPECT_TRUE(shell.openedUrls().empty());

    shell.clearMessages();
    // An empty file is enough for the help to count as installed.
    QFile help(fixture.folder() + QStringLiteral("7724/QZ7724.html"));
    ASSERT_TRUE(QDir().mkpath(fixture.folder() + QStringLiteral("7724")));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    for (const auto& command : commands)
        command();
    EXPECT_TRUE(shell.messages().empty());
    ASSERT_EQ(shell.openedUrls().size(), 3u);
    // Only the F1 shortcut adds a fragment to the help URL; the menu and the toolbar open the file
    // with none.
    const char* fragments[] = {"", "", "1039"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(shell.openedUrls()[i].toLocalFile(), help.fileName());
        EXPECT_EQ(shell.openedUrls()[i].fragment(), QString::fromLatin1(fragments[i]));
    }

    // The file is there, but nothing could show it: say that, not that it is missing.
    shell.setOpenUrlResult(false);
    commands[0]();
    ASSERT_EQ(shell.messages().size(), 1u);
    EXPECT_TRUE(shell.messages()[0].text.startsWith(QStringLiteral("No se pudo mostrar la ayuda")))
        << shell.messages()[0].text.toStdString();
}

TEST_F(MainWindowTest, ActivationPutsTheWindowBackInItsPlace) {
    app::MDIFrm mdi;
    ASSERT_TRUE(mdi.Load());
    // Load sets 9555/15 by 7320/15, which is 637 by 488. Once the events run, activation widens it
    // to 9720/15, 648, with the same height.
    EXPECT_EQ(mdi.size(), QSize(9555 / 15, 7320 / 15));
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &mdi) << "shown as the active form";
    // The width tells the activation's placement from the load's; the position the offscreen
    // platform reports here is still the one it queued when the window was shown.
    EXPECT_EQ(mdi.size(), QSize(9720 / 15, 7320 / 15));
    // The window is moved and resized twice, and each activation puts it back at 648 by 488 and
    // position (-4, -4), so the placement applies on every activation.
    for (int i = 0; i < 2; ++i) {
        mdi.move(40, 30);
        mdi.resize(300, 200);
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&mdi, &activate);
        EXPECT_EQ(mdi.size(), QSize(9720 / 15, 7320 / 15));
        EXPECT_EQ(mdi.pos(), QPoint(-4, -4));
    }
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
                 {"mnuAcercade", -1, "app::frmAcercade"}};
    for (const auto& c : cases) {
        int seen = -1;
        // The queued handler records which lookup the frmBancos form was built for. The about box
        // is no frmBancos, so seen stays -1 for it.
        shell.queueForm([&](QDialog& form) {
            if (const auto* lookup = qobject_cast<const app::frmBancos*>(&form))
                seen = lookup->consulta();
            return 0;
        });
        mdi.accion(QString::fromLatin1(c.action))->trigger();
        ASSERT_FALSE(shell.forms().empty());
        EXPECT_EQ(shell.forms().back().className, QString::fromLatin1(c.form)) << c.action;
        EXPECT_EQ(seen, c.consulta) << c.action;
    }
    // Each of the four commands opened exactly one modal form.
    EXPECT_EQ(shell.forms().size(), 4u);
}

TEST_F(MainWindowTest, RegisterCommandsSetTheirModeAndOpenTheirRegister) {
    app::MDIFrm mdi;
    ASSERT_TRUE(mdi.Load());
    struct Seen {
        char registro;
        app::ModoRegistro modo;
        QObject* barra;
    };
    std::vector<Seen> seen;
    // note builds an opener that records its letter, the mode and the status bar it received. It
    // also checks that the session carries the open database and the user from the settings file.
    const auto note = [&](char registro) {
        return [&seen, registro](QWidget* parent, const app::Session& session, QObject* barra,
                                 const app::ModoRegistro& modo) {
            EXPECT_NE(parent, nullptr);
            EXPECT_EQ(&session.database, app::goBase.get());
            EXPECT_EQ(session.sysUser, QStringLiteral("ANA"));
            seen.push_back({registro, modo, barra});
        };
    };
    // The first opener serves the G commands and the second the E commands, as the cases below
    // expect.
    mdi.setAbreRegistros(note('G'), note('E'));
    const struct {
        const char* action;
        char registro;
        app::ModoRegistro modo;
    } cases[] = {
        {"mnuModificar", 'G', {.operacion = 2}},
        {"tbModificar", 'G', {.operacion = 2}},
        {"mnuEliminar", 'G', {.operacion = 3}},
        {"tbEliminar", 'G', {.operacion = 3}},
        {"mnuEliminarEnviada", 'G', {.operacion = 3, .historico = true}},
        {"mnuRegistrarOrden", 'E', {.operacion = 2, .enviada = true}},
        {"tbOrden", 'E', {.operacion = 2, .enviada = true}},
        {"mnuRecuperar", 'E', {.operacion = 2, .enviada = true, .recupera = true}},
    };
    // Each command hands its whole mode: none follows from a command run before it.
    for (const auto& c : cases) {
        seen.clear();
        mdi.accion(QString::fromLatin1(c.action))->trigger();
        // Each trigger must call exactly one opener, exactly once.
        ASSERT_EQ(seen.size(), 1u) << c.action;
        const Seen& s = seen.front();
        EXPECT_EQ(s.registro, c.registro) << c.action;
        EXPECT_EQ(s.modo.operacion, c.modo.operacion) << c.action;
        EXPECT_EQ(s.modo.enviada, c.modo.enviada) << c.action;
        EXPECT_EQ(s.modo.historico, c.modo.historico) << c.action;
        EXPECT_EQ(s.modo.recupera, c.modo.recupera) << c.action;
        EXPECT_EQ(s.barra, &mdi.BarradeEstadoZEP1()) << c.action;
    }
}

TEST_F(MainWindowTest, PrintCommandsSayWhichReturnsToList) {
    app::MDIFrm mdi;
    ASSERT_TRUE(mdi.Load());
    std::vector<bool> seen; // historico passed
    // The print opener receives the report folder, which is the fixture folder plus RPT, and the
    // historico flag, which only the print command for sent declarations sets.
    mdi.setAbreImpresion(
        [this, &seen, &mdi](QWidget* parent, const app::Session& session, bool historico, QObject* barra) {
            EXPECT_NE(parent, nullptr);
            EXPECT_EQ(&session.database, app::goBase.get());
            EXPECT_EQ(session.rutaRpt, fixture.folder() + QStringLiteral("RPT"));
            EXPECT_EQ(barra, &mdi.BarradeEstadoZEP1());
            seen.push_back(historico);
        });
    for (const auto& [action, historico] : {std::pair{"mnuImprimir", false}, std::pair{"tbImprimir", false},
                                            std::pair{"mnuImprimirEnviada", true}}) {
        seen.clear();
        mdi.accion(QString::fromLatin1(action))->trigger();
        ASSERT_EQ(seen.size(), 1u) << action;
        EXPECT_EQ(seen.front(), historico) << action;
    }
}

TEST_F(MainWindowTest, OpeningALookupAgainLoadsItAfresh) {
    app::MDIFrm mdi;
    ASSERT_TRUE(mdi.Load());
    std::vector<int> rows;
    // A bank row is inserted before each opening. Counts of 1 then 2 show the second opening reads
    // the table again rather than reusing the first grid.
    for (const char* banco : {"53", "09"}) {
        fixture.database().execute(QStringLiteral("INSERT INTO PARAM VALUES ('004', ?, 'BANCO', '')"),
                                   {QString::fromLatin1(banco)});
        shell.queueForm([&](QDialog& form) {
            rows.push_back(form.findChild<QTableView*>(QStringLiteral("grdBancos"))->model()->rowCount());
            return 0;
        });
        mdi.accion(QStringLiteral("mnuBancos"))->trigger();
    }
    EXPECT_EQ(rows, (std::vector<int>{1, 2}));
}

// Notes whether the database was still open when the main window was unloaded.
class UnloadWatch : public QObject {
public:
    // Returns false so the Close event still reaches the window; baseOpenAtUnload stays empty if
    // no Close event arrives.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Close)
            baseOpenAtUnload = static_cast<bool>(app::goBase);
        return false;
    }
    std::optional<bool> baseOpenAtUnload;
};

TEST_F(MainWindowTest, EveryExitUnloadsTheWindowAndClosesTheDatabase) {
    const struct {
        const char* how;
        bool baseOpenAtUnload; // the toolbar closes the database first
    } cases[] = {{"mnuSalir", true}, {"tbSalir", false}, {"close box", true}};
    for (const auto& c : cases) {
        app::MDIFrm mdi;
        ASSERT_TRUE(mdi.Load());
        ASSERT_TRUE(app::goBase);
        UnloadWatch watch;
        mdi.installEventFilter(&watch);
        // The close box has no action, so accion returns null for it and the window is closed
        // directly.
        if (QAction* action = mdi.accion(QString::fromLatin1(c.how)))
            action->trigger();
        else
            mdi.close();
        // Every path closes the database and hides the window. Only the toolbar exit closes the
        // database before the Close event.
        EXPECT_FALSE(app::goBase) << c.how;
        EXPECT_FALSE(mdi.isVisible()) << c.how;
        ASSERT_TRUE(watch.baseOpenAtUnload.has_value()) << c.how;
        EXPECT_EQ(*watch.baseOpenAtUnload, c.baseOpenAtUnload) << c.how;
    }
}

} // namespace
