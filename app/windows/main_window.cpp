/*
 * Runs the program's main window. The constructor builds a grey title banner, the status bar
 * control, the menus and the toolbar. Every command runs through ui::guarded into a private
 * method. Each of these methods acts only once its callback has been installed from outside and
 * Load has opened the session, and it passes the owner, the session, the status bar and the mode
 * the command needs. Load places and shows the window, opens the session, seeds the status bar's
 * properties and reads the version. Each activation puts the window back in its place. Closing the
 * window ends the session, closes the database and quits the application.
 */
#include "app/windows/main_window.h"

#include "app/messages.h"
#include "app/start/globals.h"
#include "app/start/settings.h"
#include "app/version.h"
#include "app/window_common/help.h"
#include "app/window_common/placement.h"
#include "app/windows/frm_acercade.h"
#include "app/windows/frm_bancos.h"
#include "app/windows/toolbar_icons.h"
#include "platform/controls/barra_de_estado_zep.h"
#include "platform/profile/family_settings.h"
#include "platform/profile/profile.h"
#include "platform/ui/application.h"
#include "platform/ui/shell.h"
#include "schema/return_key.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace app {

namespace {

// The object name lets accion() find the action later, since findChild searches through the menus
// too.
QAction* menuItem(QMenu* menu, const char* objectName, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(objectName));
    return action;
}

} // namespace

MDIFrm::MDIFrm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MDIFrm"));
    setWindowTitle(QStringLiteral("7724  Morvena - v ") + schema::version());
    // A close box, but neither minimise nor maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowSystemMenuHint);

    auto* picture = new QWidget(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setAutoFillBackground(true);
    QPalette palette = picture->palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    picture->setPalette(palette);
    auto* layout = new QVBoxLayout(picture);
    // The banner has two lines: the program title, then the form and the fiscal year.
    auto* image = new QLabel(app::kTituloPrograma + QStringLiteral("\nFormulario ") + schema::formulario() +
                                 QStringLiteral(" - Ejercicio ") + schema::ejercicio(),
                             picture);
    image->setObjectName(QStringLiteral("Image1"));
    image->setAlignment(Qt::AlignCenter);
    QFont font = image->font();
    font.setPointSize(16);
    font.setBold(true);
    image->setFont(font);
    layout->addWidget(image);
    setCentralWidget(picture);

    // The status bar control is added with stretch 1, so it takes the whole width; the size grip
    // is turned off.
    statusBar_ = new controls::BarradeEstadoZEP(this);
    statusBar_->setObjectName(QStringLiteral("BarradeEstadoZEP1"));
    statusBar()->addWidget(statusBar_, 1);
    statusBar()->setSizeGripEnabled(false);

    // The menus and the toolbar connect to the same private methods, so each command behaves the
    // same from either place.
    construyeMenus();
    construyeBarra();

    EnlazaAyudaF1(*this, kAyudaMDIFrm);
}

void MDIFrm::construyeMenus() {
    QMenu* declaraciones = menuBar()->addMenu(QStringLiteral("&Declaraciones"));
    connect(menuItem(declaraciones, "mnuNueva", QStringLiteral("&Nueva")), &QAction::triggered, this,
            ui::guarded([this] { nueva(); }));
    connect(menuItem(declaraciones, "mnuModificar", QStringLiteral("&Modificar")), &QAction::triggered, this,
            ui::guarded([this] { modificar(); }));
    connect(menuItem(declaraciones, "mnuEliminar", QStringLiteral("&Eliminar")), &QAction::triggered, this,
            ui::guarded([this] { eliminar(); }));
    declaraciones->addSeparator();
    connect(menuItem(declaraciones, "mnuImprimir", QStringLiteral("&Imprimir")), &QAction::triggered, this,
            ui::guarded([this] { imprimir(false); }));
    declaraciones->addSeparator();
    // The menu's Salir leaves closing the database to closeEvent; the toolbar's Salir closes it
    // before close() as well.
    connect(menuItem(declaraciones, "mnuSalir", QStringLiteral("&Salir")), &QAction::triggered, this,
            ui::guarded([this] { salir(false); }));

    QMenu* enviadas = menuBar()->addMenu(QStringLiteral("Declaraciones &Enviadas"));
    connect(menuItem(enviadas, "mnuRegistrarOrden", QStringLiteral("&Registrar número de orden")),
            &QAction::triggered, this, ui::guarded([this] { registrarOrden(); }));
    connect(menuItem(enviadas, "mnuEliminarEnviada", QStringLiteral("&Eliminar")), &QAction::triggered, this,
            ui::guarded([this] { eliminarEnviada(); }));
    enviadas->addSeparator();
    connect(menuItem(enviadas, "mnuRecuperar", QStringLiteral("&Recuperar Declaración")), &QAction::triggered,
            this, ui::guarded([this] { recuperar(); }));
    enviadas->addSeparator();
    connect(menuItem(enviadas, "mnuImprimirEnviada", QStringLiteral("&Imprimir")), &QAction::triggered, this,
            ui::guarded([this] { imprimir(true); }));

    QMenu* consultas = menuBar()->addMenu(QStringLiteral("&Consultas"));
    const std::pair<const char*, const char*> lookups[] = {{"mnuProfesiones", "&Codigos de profesión"},
                                                           {"mnuBancos", "&Bancos"},
                                                           {"mnuUIT", "&Consulta de UIT"}};
    // The numbers follow the order of lookups: 1 professions, 2 banks, 3 UIT, which are the values
    // frmBancos expects. The init-capture copies consulta before incrementing it, so each lambda
    // keeps its own number.
    std::uint8_t consulta = 1;
    for (const auto& [name, caption] : lookups) {
        connect(menuItem(consultas, name, QString::fromUtf8(caption)), &QAction::triggered, this,
                ui::guarded([this, cual = consulta++] {
                    // Before Load has opened a session, these lookups do nothing.
                    if (session_)
                        MostrarConsulta(this, session_->database, cual);
                }));
    }

    QMenu* ayudaMenu = menuBar()->addMenu(QStringLiteral("&Ayuda"));
    connect(menuItem(ayudaMenu, "mnuContenido", QStringLiteral("&Contenido de la Ayuda")),
            &QAction::triggered, this, ui::guarded([this] { MuestraAyuda(windowTitle()); }));
    ayudaMenu->addSeparator();
    connect(menuItem(ayudaMenu, "mnuAcercade", QStringLiteral("&Acerca de ...")), &QAction::triggered, this,
            ui::guarded([this] {
                if (session_)
                    MostrarAcercaDe(this, session_->database);
            }));

    // This action sits directly on the menu bar, with no menu of its own.
    QAction* version = menuBar()->addAction(QStringLiteral("&Verificar Versión"));
    version->setObjectName(QStringLiteral("mnuVersion"));
    connect(version, &QAction::triggered, this, ui::guarded([this] { verificaVersion(); }));
}

void MDIFrm::construyeBarra() {
    QToolBar* bar = addToolBar(QStringLiteral("Toolbar1"));
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setMovable(false);
    // Each button's caption doubles as its tooltip. Every button is created enabled.
    auto button = [&](const char* name, ToolbarIcon icon, const QString& tip, bool enabled) {
        QAction* action = bar->addAction(toolbarIcon(icon), tip);
        action->setObjectName(QString::fromLatin1(name));
        action->setToolTip(tip);
        action->setEnabled(enabled);
        return action;
    };
    connect(button("tbNueva", ToolbarIcon::Nueva, QStringLiteral("Nueva"), true), &QAction::triggered, this,
            ui::guarded([this] { nueva(); }));
    connect(button("tbModificar", ToolbarIcon::Modificar, QStringLiteral("Modifcar"), true),
            &QAction::triggered, this, ui::guarded([this] { modificar(); }));
    connect(button("tbEliminar", ToolbarIcon::Eliminar, QStringLiteral("Eliminar"), true),
            &QAction::triggered, this, ui::guarded([this] { eliminar(); }));
    connect(button("tbImprimir", ToolbarIcon::Imprimir, QStringLiteral("Imprimir"), true),
            &QAction::triggered, this, ui::guarded([this] { imprimir(false); }));
    connect(button("tbSalir", ToolbarIcon::Salir, QStringLiteral("Salir"), true), &QAction::triggered, this,
            ui::guarded([this] { salir(true); }));
    bar->addSeparator();
    connect(button("tbOrden", ToolbarIcon::Orden, QStringLiteral("Numero de orden"), true),
            &QAction::triggered, this, ui::guarded([this] { registrarOrden(); }));
    bar->addSeparator();
    bar->addSeparator();
    // The help button has no caption and no tooltip, only its icon.
    QAction* help = button("tbAyuda", ToolbarIcon::Ayuda, QString(), true);
    help->setToolTip(QString());
    connect(help, &QAction::triggered, this, ui::guarded([this] { MuestraAyuda(windowTitle()); }));
}

// Every command returns silently when its callback is not installed or no session is open.
void MDIFrm::nueva() {
    if (abreNueva_ && session_)
        abreNueva_(this, *session_, statusBar_);
}

void MDIFrm::imprimir(bool historico) {
    if (abreImpresion_ && session_)
        abreImpresion_(this, *session_, historico, statusBar_);
}

// The modes for each command are: modify gives operation 2 and delete gives operation 3 on the
// saved register. The order number gives 2 with enviada, and recovery adds recupera, both on the
// sent register. Deleting a sent return gives 3 with historico, on the saved register.
void MDIFrm::modificar() {
    if (abreGuardadas_ && session_)
        abreGuardadas_(this, *session_, statusBar_, {.operacion = 2});
}

void MDIFrm::eliminar() {
    if (abreGuardadas_ && session_)
        abreGuardadas_(this, *session_, statusBar_, {.operacion = 3});
}

void MDIFrm::registrarOrden() {
    if (abreEnviadas_ && session_)
        abreEnviadas_(this, *session_, statusBar_, {.operacion = 2, .enviada = true});
}

void MDIFrm::eliminarEnviada() {
    if (abreGuardadas_ && session_)
        abreGuardadas_(this, *session_, statusBar_, {.operacion = 3, .historico = true});
}

void MDIFrm::recuperar() {
    if (abreEnviadas_ && session_)
        abreEnviadas_(this, *session_, statusBar_, {.operacion = 2, .enviada = true, .recupera = true});
}

// Returns null when no action has that object name.
QAction* MDIFrm::accion(const QString& objectName) const {
    return findChild<QAction*>(objectName);
}

bool MDIFrm::Load() {
    // Places the window at 0, 0 with height 7320 and width 9555 twips. The activation that follows
    // makes pCuadra replace this with its own place and size.
    UbicaFormulario(*this, 0, 0, 7320, 9555);
    show();
    // Showing makes the window the active form, also where no window manager does so; the
    // activation then puts it in its place.
    activateWindow();
    // When the session does not open, Load returns false and session_ stays empty, so every
    // command remains a no-op.
    std::optional<Session> session = AbreSesion();
    if (!session)
        return false;
    session_.emplace(std::move(*session));
    // These are dynamic properties that the status bar control reads. No document or name is set
    // yet, and esruc is given as a 16-bit integer.
    statusBar_->setProperty("numdoc", QString());
    statusBar_->setProperty("razonsocial", QString());
    statusBar_->setProperty("formulario", schema::formulario());
    statusBar_->setProperty("periodo_ejercicio", session_->periodo);
    statusBar_->setProperty("esruc", qint16{1});
    IniciaVersion();
    return true;
}

void MDIFrm::IniciaVersion() {
    // The defaults are set again first, so a call with no session, or with no version row, leaves
    // them in place.
    version_ = schema::version();
    fechaVersion_ = QStringLiteral("15/01/2010");
    if (!session_)
        return;
    if (const std::optional<QString> funcion = FuncionVersion(session_->database, schema::formulario())) {
        // The version is the first three characters and the date is the ten characters starting at
        // index 4; the character at index 3 is not read.
        version_ = funcion->mid(0, 3);
        fechaVersion_ = funcion->mid(4, 10);
    }
}

void MDIFrm::pCuadra() {
    // Differs from Load's placement: this one is 60 twips up and left, with a width of 9720.
    UbicaFormulario(*this, -60, -60, 7320, 9720);
}

bool MDIFrm::event(QEvent* e) {
    // The window is put back in its place each time it becomes the active form.
    if (e->type() == QEvent::WindowActivate)
        pCuadra();
    return QMainWindow::event(e);
}

void MDIFrm::verificaVersion() {
    // Refuses when the family settings file resolves to the open database's own file, and does so
    // before reading any setting from it.
    if (const QString ini = profile::resolve(profile::kFamilyIni);
        session_ && session_->database.isOwnFile(ini)) {
        ui::showMessage(db::ownFileRefusal(ini, QStringLiteral("archivo de configuración"),
                                           QStringLiteral("Ponga en su lugar el archivo de configuración del "
                                                          "sistema.")),
                        windowTitle(), ui::Icon::Critical);
        return;
    }
    // With no WebBase setting there is no address to build, so the user is told which key and file
    // to fill in.
    const QString base = profile::familySetting(QStringLiteral("WebBase"));
    if (base.isEmpty()) {
        ui::showMessage(
            QStringLiteral("No se ha configurado la dirección del sitio web: clave \"WebBase\" de la "
                           "sección [%1] del archivo %2.")
                .arg(profile::kFamilySection, profile::resolve(profile::kFamilyIni)),
            windowTitle(), ui::Icon::Information);
        return;
    }
    // The shell's answer is not needed: the browser reports its own failures.
    ui::shell().openUrl(QUrl(DireccionVersion(base, version_, fechaVersion_)));
}

void MDIFrm::cierraBase() {
    // The session names the database: it ends first.
    session_.reset();
    CierraBase();
}

// Whether or not the database was closed first, close() reaches closeEvent, which closes it again.
void MDIFrm::salir(bool cerrarBasePrimero) {
    if (cerrarBasePrimero)
        cierraBase();
    close();
}

// The close is always accepted, and the application quits with it, so closing this window ends the
// program whichever way it is closed.
void MDIFrm::closeEvent(QCloseEvent* e) {
    cierraBase();
    e->accept();
    QCoreApplication::quit();
}

} // namespace app
