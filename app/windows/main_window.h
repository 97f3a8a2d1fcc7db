#pragma once

#include "app/register_mode.h"
#include "app/session.h"
#include "schema/return_key.h"

#include <QMainWindow>
#include <QString>
#include <functional>
#include <optional>

class QAction;

namespace controls {
class BarradeEstadoZEP;
}

namespace app {

// The main window: menus, toolbar and status bar are the only way into the program. It keeps the
// session its load opened and hands it to every window it opens.
class MDIFrm : public QMainWindow {
    Q_OBJECT

public:
    explicit MDIFrm(QWidget* parent = nullptr);

    // The load: placement, the session (settings and connection), status bar, version. False when
    // the connection failed (already reported); the program then ends.
    bool Load();
    // Normal state at -60, -60 with width 9720 and height 7320 twips.
    void pCuadra();
    // The program's version and its date from the version row of form "7724"; the defaults
    // (schema::version(), "15/01/2010") stay without a row.
    void IniciaVersion();
    const QString& version() const { return version_; }
    const QString& fechaVersion() const { return fechaVersion_; }

    controls::BarradeEstadoZEP& BarradeEstadoZEP1() { return *statusBar_; }
    QAction* accion(const QString& objectName) const;
    // What "&Nueva" and its toolbar button open, given the owner, the session and the status bar:
    // the return form lives above this library.
    using AbreNueva = std::function<void(QWidget* parent, const Session& session, QObject* barra)>;
    void setAbreNueva(AbreNueva abre) { abreNueva_ = std::move(abre); }
    // What the register commands open, given the owner, the session, the status bar and the
    // command's mode: the register of saved returns (modify, delete, delete a sending) and that of
    // sent returns (order number, recovery).
    using AbreRegistro = std::function<void(QWidget* parent, const Session& session, QObject* barra,
                                            const ModoRegistro& modo)>;
    void setAbreRegistros(AbreRegistro guardadas, AbreRegistro enviadas) {
        abreGuardadas_ = std::move(guardadas);
        abreEnviadas_ = std::move(enviadas);
    }

    // What the print commands open, given the owner, the session, whether the sent returns are
    // listed and the status bar.
    using AbreImpresion =
        std::function<void(QWidget* parent, const Session& session, bool historico, QObject* barra)>;
    void setAbreImpresion(AbreImpresion abre) { abreImpresion_ = std::move(abre); }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void construyeMenus();
    void construyeBarra();
    void verificaVersion();
    void salir(bool cerrarBasePrimero);
    void cierraBase();

    void nueva();
    void modificar();
    void eliminar();
    void registrarOrden();
    void eliminarEnviada();
    void recuperar();
    void imprimir(bool historico);

    controls::BarradeEstadoZEP* statusBar_ = nullptr;
    // Open from the load until the database closes.
    std::optional<Session> session_;
    QString version_ = schema::version();
    QString fechaVersion_ = QStringLiteral("15/01/2010");
    AbreNueva abreNueva_;
    AbreRegistro abreGuardadas_;
    AbreRegistro abreEnviadas_;
    AbreImpresion abreImpresion_;
};

} // namespace app
