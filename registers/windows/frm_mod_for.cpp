/*
 * Binds the saved-returns register to the modfor rules, in the mode given at construction. Load
 * hides the columns the mode does not use and binds the rows. The first button, a double click and
 * Enter in the grid all run primerBoton. It either deletes the row's return through
 * modfor::elimina and rereads the list, or opens the row's saved return in the return form and
 * then puts the cursor back at the same position. Each activation requeries the rows and writes
 * the status bar from the current row.
 */
#include "registers/windows/frm_mod_for.h"

#include "app/window_common/help.h"
#include "platform/text/vb_date.h"
#include "platform/ui/application.h"
#include "platform/ui/bound_grid.h"

#include <QCoreApplication>
#include <QPushButton>

namespace registers {
namespace {

// Twelve columns in the order of modfor::Columna, since rows are read by position. Estado shows a
// picture and text for the stored values 0 and 9; Rectifica shows 0 as NO and 1 as SI. The field
// nOrden is bound twice, at NOrden and at Orden.
std::vector<ui::GridColumn> columnas() {
    const auto fecha = [](const QVariant& stored) { return vb::dmyFromStored(ui::storedText(stored)); };
    constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    return {
        {QStringLiteral("doc_id_d"), QStringLiteral("Ruc")},
        {QStringLiteral("Nombre"), QStringLiteral("Razón social")},
        {QStringLiteral("periodo"), QStringLiteral("Ejercicio")},
        {QStringLiteral("formulario"), QStringLiteral("Formulario")},
        {QStringLiteral("Estado"),
         QStringLiteral("Estado"),
         0,
         left,
         {},
         true,
         {},
         {{0, ui::CellPicture::Correct, QStringLiteral("Sin inconsistencias")},
          {9, ui::CellPicture::Warning, QStringLiteral("Con inconsistencias")}}},
        {QStringLiteral("nOrden"), QStringLiteral("Nro. Orden")},
        {QStringLiteral("fec_env"), QStringLiteral("Fec. de Envio"), 0, left, fecha},
        {QStringLiteral("Control"), QStringLiteral("Nro. Control")},
        {QStringLiteral("Correl"), QStringLiteral("Correlativo")},
        {QStringLiteral("Rectifica"), QStringLiteral("Rectifica"), 0, left,
         ui::translate({{0, QStringLiteral("NO")}, {1, QStringLiteral("SI")}})},
        {QStringLiteral("nOrden"), QStringLiteral("Orden")},
        {QStringLiteral("semana"), QStringLiteral("Semana")},
    };
}

// The history mode gets a wider and taller dialog; the captions and the first button's text come
// from modfor::textos.
RegisterDialog::Forma forma(const modfor::Modo& modo) {
    const modfor::Textos textos = modfor::textos(modo);
    return {QStringLiteral("frmModFor"),
            textos.caption,
            modo.historico ? 8800 : 8475,
            modo.historico ? 4530 : 4455,
            textos.frame,
            textos.label,
            {textos.primerBoton, QStringLiteral("&Salir")}};
}

} // namespace

frmModFor::frmModFor(const app::Session& session, const modfor::Modo& modo, QObject* barra,
                     AbreDeclaracion abre, QWidget* parent)
    : RegisterDialog(forma(modo), session, barra, std::move(abre), parent), modo_(modo) {
    grid_->setColumns(columnas());
    connect(buttons_[0], &QPushButton::clicked, this, ui::guarded([this] { primerBoton(); }));
    connect(buttons_[1], &QPushButton::clicked, this, ui::guarded([this] { salir(); }));
    connect(grid_, &ui::BoundGrid::doubleClick, this, ui::guarded([this] { primerBoton(); }));
    // Any key other than Return or Enter returns true; those two run the first button and return
    // false.
    grid_->setKeyDownFilter([this](int key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return true;
        ui::guarded([this] { primerBoton(); })();
        return false;
    });
    Load();
    // Connected after Load. Unlike frmAbrirEnv, the bar is not written at construction, only on a
    // row change or an activation.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            ui::guarded([this] { alCambiarFila(); }));
}

void frmModFor::Load() {
    if (modo_.historico) {
        // In history mode Estado and the second order column are hidden, and F1 opens the help on
        // sendings.
        grid_->setColumnHidden(modfor::Estado, true);
        grid_->setColumnHidden(modfor::Orden, true);
        app::EnlazaAyudaF1(*this, app::kAyudaEnviadas);
    } else {
        // Otherwise Nombre widens to 3300 twips and every column from NOrden through Orden (5 to
        // 10) is hidden, leaving Ruc, Nombre, Ejercicio, Formulario, Estado and Semana.
        grid_->setColumnWidthTwips(modfor::Nombre, 3300);
        for (int column = modfor::NOrden; column <= modfor::Orden; ++column)
            grid_->setColumnHidden(column, true);
    }
    const app::Consulta c = modfor::consulta(base_, session_.sysUser, modo_);
    abreFilas(c.sql, c.params);
}

void frmModFor::Activate() {
    // The grid is disabled when Load found no rows, or while the frame is disabled because a form
    // opened from here is open; in both cases nothing is requeried.
    if (!grid_->isEnabled())
        return;
    // The rows as stored now; the current row keeps its place (the last one when it is gone).
    grid_->requery();
    grid_->viewport()->update();
    grid_->setFocus();
    app::escribeBarra(barra_, modfor::estadoBarra(filaDe(*grid_), session_.periodo));
}

void frmModFor::alCambiarFila() {
    if (grid_->currentRow() < 0)
        return;
    app::escribeBarra(barra_, modfor::estadoBarra(filaDe(*grid_), session_.periodo));
}

void frmModFor::primerBoton() {
    // Fila reads the grid each time a column is asked for; it is not a copy of the row taken here.
    const Fila fila = filaDe(*grid_);
    const int posicion = grid_->currentRow();
    if (posicion < 0)
        return;
    if (modo_.eliminar) {
        // The dialog's title is the caption of the second question. On success the list is bound
        // again without abreFilas, so the width and enabled state stay as they were.
        if (modfor::elimina(base_, fila, modo_, session_.periodo, windowTitle())) {
            // The list read again from its start.
            const app::Consulta c = modfor::consulta(base_, session_.sysUser, modo_);
            grid_->bind(base_, c.sql, c.params);
        }
        grid_->setFocus();
        return;
    }
    const returnform::ReturnToLoad ret = modfor::aperturaModificar(fila);
    // Disabled while the return form is open, so an activation does not requery under it;
    // afterwards the old position is made current again, clamped to the last row.
    habilita(false);
    abre_(this, ret);
    habilita(true);
    QCoreApplication::processEvents();
    Activate();
    if (grid_->rowCount() > 0)
        grid_->setCurrentRow(std::min(posicion, grid_->rowCount() - 1));
    grid_->viewport()->update();
}

void frmModFor::salir() {
    // Writes an empty bar on the main window before closing.
    app::escribeBarra(barra_, {});
    accept();
}

} // namespace registers
