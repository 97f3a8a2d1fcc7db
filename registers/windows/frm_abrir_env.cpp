/*
 * Binds the sent-returns register to the abrirenv rules. The constructor sets the grid's columns,
 * routes every button and the double click through boton, loads the rows and then follows the
 * current row on the status bar. The first button opens the row's sending in the return form or,
 * in recovery mode, runs FrmRecuperar modally with the row's data. The third button is shown only
 * in recovery mode and opens the sending as well. After any of these actions the rows are read
 * again, so the grid shows what the other form stored.
 */
#include "registers/windows/frm_abrir_env.h"

#include "platform/text/vb_date.h"
#include "platform/text/vb_format.h"
#include "platform/ui/application.h"
#include "platform/ui/bound_grid.h"
#include "platform/ui/shell.h"
#include "platform/ui/wait_cursor.h"
#include "registers/recovery.h"
#include "registers/sent_register.h"
#include "registers/windows/frm_recuperar.h"

#include <QCoreApplication>
#include <QPushButton>

namespace registers {
namespace {

// Ten columns in the order of abrirenv::Columna, since rows are read by position. The year is
// formatted "####" and the sending date goes through vb::dmyFromStored from its stored text.
std::vector<ui::GridColumn> columnas() {
    const auto fecha = [](const QVariant& stored) { return vb::dmyFromStored(ui::storedText(stored)); };
    const auto anio = [](const QVariant& stored) { return vb::Format(ui::storedText(stored), "####"); };
    constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    return {
        {QStringLiteral("doc_id_d"), QStringLiteral("RUC")},
        {QStringLiteral("Nombre"), QStringLiteral("Razón Social")},
        {QStringLiteral("Periodof"), QStringLiteral("Ejercicio"), 0, left, anio},
        {QStringLiteral("Formulario"), QStringLiteral("Formulario")},
        {QStringLiteral("norden"), QStringLiteral("N. Orden")},
        {QStringLiteral("fec_env"), QStringLiteral("Fecha Env."), 0, left, fecha},
        {QStringLiteral("Control"), QStringLiteral("Control")},
        {QStringLiteral("Correl"), QStringLiteral("Correl")},
        {QStringLiteral("rectifica"), QStringLiteral("Rectifica")},
        {QStringLiteral("Semana"), QStringLiteral("Semana")},
    };
}

// Built once and shared by every instance. The button order fixes the indexes used in the
// constructor: 0 is the first action, 1 leaves (the Forma default for salir), 2 views.
const RegisterDialog::Forma& forma() {
    static const RegisterDialog::Forma f{
        QStringLiteral("frmAbrirEnv"),
        QString::fromUtf16(abrirenv::kCaption),
        9195,
        4530,
        QStringLiteral("Declaraciones Enviadas"),
        QStringLiteral(
            "Seleccione la Declaración en la que  desea registrar el numero de orden asignado por KAVEL :"),
        {QStringLiteral("&Registrar"), QStringLiteral("&Salir"), QStringLiteral("&Visualizar")}};
    return f;
}

} // namespace

frmAbrirEnv::frmAbrirEnv(const app::Session& session, bool recupera, QObject* barra, AbreDeclaracion abre,
                         QWidget* parent)
    : RegisterDialog(forma(), session, barra, std::move(abre), parent), recupera_(recupera) {
    grid_->setColumns(columnas());
    // Every button's work runs inside boton, so an exception it throws ends that action and shows
    // in the "Error" box.
    connect(buttons_[0], &QPushButton::clicked, this, [this] { boton([this] { primerBoton(); }); });
    connect(buttons_[1], &QPushButton::clicked, this, [this] { boton([this] { accept(); }); });
    connect(buttons_[2], &QPushButton::clicked, this, [this] { boton([this] { visualizar(); }); });
    connect(grid_, &ui::BoundGrid::doubleClick, this, [this] { boton([this] { primerBoton(); }); });
    Load();
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            ui::guarded([this] { escribeBarraDeLaFila(); }));
    // The list's first row is current without a change of row: the bar names it from the start.
    escribeBarraDeLaFila();
}

void frmAbrirEnv::escribeBarraDeLaFila() {
    // Skipped while a form opened from the register is open (habilitado false) and when the grid
    // has no current row.
    if (habilitado() && grid_->currentRow() >= 0)
        app::escribeBarra(barra_, abrirenv::estadoBarra(filaDe(*grid_), session_.periodo));
}

void frmAbrirEnv::Load() {
    // The third button and the caption "Recuperar" appear only when the register was opened by the
    // recovery command.
    buttons_[2]->setVisible(recupera_);
    if (recupera_)
        buttons_[0]->setText(QStringLiteral("Recuperar"));
    // The wait cursor lasts until the rows are bound, to the end of Load.
    const ui::WaitCursor wait;
    const app::Consulta c = abrirenv::consulta(base_, session_.sysUser);
    abreFilas(c.sql, c.params);
}

void frmAbrirEnv::boton(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        ui::showMessage(abrirenv::textoError(e), QStringLiteral("Error"));
    }
}

// Rebinds without abreFilas, so the dialog's width and the grid's enabled state stay as Load left
// them.
void frmAbrirEnv::releeDesdeElPrincipio() {
    const app::Consulta c = abrirenv::consulta(base_, session_.sysUser);
    grid_->bind(base_, c.sql, c.params);
}

// The position is taken before anything opens, so that after the return form closes the same
// position is made current again, clamped to the last row: with 5 rows left and position 7, row 4
// becomes current.
void frmAbrirEnv::primerBoton() {
    const int posicion = grid_->currentRow();
    if (posicion < 0)
        return;
    if (recupera_) {
        // The register is disabled while FrmRecuperar runs, so an activation of the register does
        // not requery under it; RegisterDialog::event checks habilitado.
        habilita(false);
        {
            // The form lives only in this block: it is destroyed before the register is enabled
            // and its rows read again.
            FrmRecuperar form(session_, recuperar::datosOrigen(filaDe(*grid_)), this);
            ui::shell().runModal(form);
        }
        habilita(true);
        releeDesdeElPrincipio();
        return;
    }
    abre_(this, abrirenv::apertura(filaDe(*grid_), recupera_));
    // Pending events are processed before Activate requeries the rows the return form may have
    // changed.
    QCoreApplication::processEvents();
    Activate();
    if (grid_->rowCount() > 0)
        grid_->setCurrentRow(std::min(posicion, grid_->rowCount() - 1));
}

void frmAbrirEnv::visualizar() {
    if (grid_->currentRow() < 0)
        return;
    // Opens without disabling the register, then reads the rows again from the start.
    abre_(this, abrirenv::apertura(filaDe(*grid_), recupera_));
    releeDesdeElPrincipio();
}

// Runs on each activation through RegisterDialog::event while the register is enabled, and after
// the first button's work; a failed requery shows in the "Error" box.
void frmAbrirEnv::Activate() {
    try {
        grid_->requery();
        if (grid_->isEnabled()) {
            grid_->viewport()->update();
            grid_->setFocus();
        }
    } catch (const std::exception& e) {
        ui::showMessage(abrirenv::textoError(e), QStringLiteral("Error"));
    }
}

} // namespace registers
