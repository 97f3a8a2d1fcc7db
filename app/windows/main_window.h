#pragma once

#include "app/register_mode.h"
#include "app/version.h"
#include "platform/db/database.h"

#include <QMainWindow>
#include <QString>
#include <functional>

class QAction;

namespace controls {
class BarradeEstadoZEP;
}

namespace app {

// The program's help file, gsSysPath + "7724/QZ7724.html".
QString ArchivoAyuda();
// Shows the help file: its contents for topic 0, else the topic's anchor. Without a help file
// installed, says so in a box titled `titulo`.
void MuestraAyuda(const QString& titulo, int topico = 0);
// F1 over the window shows the help at the topic, titled with the window's caption.
void EnlazaAyudaF1(QWidget& window, int topico);
// The same for a window whose topic follows what it shows (a tab's topic): asked at each F1.
void EnlazaAyudaF1(QWidget& window, std::function<int()> topico);

// The help topic that F1 opens over the main window.
inline constexpr int kAyudaMDIFrm = 1039;
// The help topic of the sent returns: their register, print dialog, page range and preview.
inline constexpr int kAyudaEnviadas = 1041;

// The main window: menus, toolbar and status bar are the only way into the program.
class MDIFrm : public QMainWindow {
    Q_OBJECT

public:
    explicit MDIFrm(QWidget* parent = nullptr);

    // The load: placement, settings, connection, status bar, version. False when the
    // connection failed (already reported); the program then ends.
    bool Load();
    // Normal state at -60, -60 with width 9720 and height 7320 twips.
    void pCuadra();

    controls::BarradeEstadoZEP& BarradeEstadoZEP1() { return *statusBar_; }
    QAction* accion(const QString& objectName) const;
    // What "&Nueva" and its toolbar button open, given the owner and the status bar: the return
    // form lives above this library.
    void setAbreNueva(std::function<void(QWidget* parent, QObject* barra)> abre) {
        abreNueva_ = std::move(abre);
    }
    // What the register commands open, given the owner, the open database, the status bar and the
    // command's mode: the register of saved returns (modify, delete, delete a sending) and that of
    // sent returns (order number, recovery).
    using AbreRegistro =
        std::function<void(QWidget* parent, db::Database& base, QObject* barra, const ModoRegistro& modo)>;
    void setAbreRegistros(AbreRegistro guardadas, AbreRegistro enviadas) {
        abreGuardadas_ = std::move(guardadas);
        abreEnviadas_ = std::move(enviadas);
    }

    // What the print commands open, given the owner, the open database, whether the sent returns
    // are listed and the status bar.
    using AbreImpresion =
        std::function<void(QWidget* parent, db::Database& base, bool historico, QObject* barra)>;
    void setAbreImpresion(AbreImpresion abre) { abreImpresion_ = std::move(abre); }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void construyeMenus();
    void construyeBarra();
    void verificaVersion();
    void salir(bool cerrarBasePrimero);

    void nueva();
    void modificar();
    void eliminar();
    void registrarOrden();
    void eliminarEnviada();
    void recuperar();
    void imprimir(bool historico);

    controls::BarradeEstadoZEP* statusBar_ = nullptr;
    std::function<void(QWidget*, QObject*)> abreNueva_;
    AbreRegistro abreGuardadas_;
    AbreRegistro abreEnviadas_;
    AbreImpresion abreImpresion_;
};

} // namespace app
