/*
 * Lists the session user's declarations in a grid bound to a database query, either the registered
 * ones or, with historico, the sent ones. It prints the declaration on the current row. Radio
 * options choose the declaration, the annex or both, and the annex boxes are usable only when
 * Declaración is not chosen. imprime checks the choice, copies the current row's fields and writes
 * the report under a wait cursor. It then either prints the report whole at once or opens
 * frmImpxPag to preview and choose pages, and afterwards requeries the grid and puts the current
 * row back. Row changes and window activation write the current row to the status bar object
 * barra_.
 */
#include "printing/windows/frm_imprimir.h"

#include "app/status_bar.h"
#include "app/window_common/help.h"
#include "platform/text/vb_date.h"
#include "platform/text/vb_number.h"
#include "platform/ui/application.h"
#include "platform/ui/bound_grid.h"
#include "platform/ui/shell.h"
#include "platform/ui/twips.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/window_room.h"
#include "platform/validation/validacion.h"
#include "printing/printed_return/print_request.h"
#include "printing/windows/frm_impx_pag.h"
#include "printing/windows/frm_preview.h"
#include "printing/windows/print_help.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace printing {
namespace {

// Captions are matched to camposLista's fields by position. For registered returns, Periodo and
// columns 5 to 9 (N.Orden to Estado) are hidden, with Razón Social 4000 wide and Ejercicio 1000.
// For sent returns only Periodo and Estado are hidden, with Razón Social 3300. Hidden columns stay
// in the list: imprime reads N.Orden, Control and Correlativo by index in both modes.
std::vector<ui::GridColumn> columnas(bool historico) {
    const QStringList fields = camposLista();
    const QStringList captions = {"RUC",         "Razón Social", "Periodo",     "Ejercicio",
                                  "Formulario",  "N.Orden",      "Fecha Envio", "Control",
                                  "Correlativo", "Estado",       "Rectifica",   "Semana"};
    std::vector<ui::GridColumn> list;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        bool visible = true;
        int width = 0;
        if (!historico) {
            visible = !(i == 2 || (i >= 5 && i <= 9));
            width = i == 1 ? 4000 : i == 3 ? 1000 : 0;
        } else {
            visible = !(i == 2 || i == 9);
            width = i == 1 ? 3300 : 0;
        }
        ui::DisplayText display;
        // Only fec_env, matched without regard to case, gets a display function: its stored text
        // is shown through vb::dmyFromStored.
        if (fields[i].compare(QStringLiteral("fec_env"), Qt::CaseInsensitive) == 0)
            display = [](const QVariant& stored) { return vb::dmyFromStored(ui::storedText(stored)); };
        list.push_back({.field = fields[i],
                        .caption = captions[i],
                        .widthTwips = width,
                        .display = std::move(display),
                        .visible = visible});
    }
    return list;
}

} // namespace

frmImprimir::frmImprimir(const app::Session& session, bool historico, QWidget* parent, QObject* barra)
    : ui::FormDialog(parent), session_(session), historico_(historico), barra_(barra),
      grid_(new ui::BoundGrid(this)) {
    setObjectName(QStringLiteral("frmImprimir"));
    enlazaAyudaImpresion(*this, historico);
    setWindowTitle(historico ? QStringLiteral("Imprimir Formularios enviados") : QStringLiteral("Imprimir "));
    grid_->setObjectName(QStringLiteral("grdContrib"));

    auto* list = new QGroupBox(historico ? QStringLiteral("Declaraciones Enviadas")
                                         : QStringLiteral("Declaraciones registradas"),
                               this);
    auto* listLayout = new QVBoxLayout(list);
    listLayout->addWidget(grid_);

    auto* optionsBox = new QGroupBox(QStringLiteral("Opciones"), this);
    auto* optionsLayout = new QVBoxLayout(optionsBox);
    // Indexes 5, 4 and 3 name the buttons (OptImp5 and so on) and are the keys that eleccion and
    // eligeOpcion look up. toggled fires for the button turned off too, but only the one turned on
    // runs eligeOpcion.
    for (const auto& [index, caption] :
         {std::pair{5, "Declaración"}, std::pair{4, "Anexo"}, std::pair{3, "Declaración y anexo"}}) {
        auto* option = new QRadioButton(QString::fromUtf8(caption), optionsBox);
        option->setObjectName(QStringLiteral("OptImp%1").arg(index));
        optionsLayout->addWidget(option);
        options_[index] = option;
        connect(option, &QRadioButton::toggled, this, ui::guarded([this](bool on) {
                    if (on)
                        eligeOpcion();
                }));
    }
    auto* annexBox = new QGroupBox(QStringLiteral("Anexos"), this);
    auto* annexLayout = new QVBoxLayout(annexBox);
    // Index 4 is skipped. Each index is cast straight to GrupoAnexo in eleccion, so it must match
    // that enum. Every box starts disabled until eligeOpcion enables it.
    for (const auto& [index, caption] :
         {std::pair{1, "Rentas de Trabajo"}, std::pair{2, "Determinación de la Deuda Rentas de Capital "},
          std::pair{3, "Determinación de la Deuda Rentas de Trabajo "},
          std::pair{5, "Rentas exoneradas e Inafectas"}, std::pair{6, "Condóminos"},
          std::pair{7, "Fideicomisos"}, std::pair{8, "Dividendos Percibidos"}}) {
        auto* check = new QCheckBox(QString::fromUtf8(caption), annexBox);
        check->setObjectName(QStringLiteral("chkanexos7716_%1").arg(index));
        check->setEnabled(false);
        annexLayout->addWidget(check);
        annexes_[index] = check;
    }
    auto* buttons = new QVBoxLayout;
    // Button 0 previews, 1 prints directly and 2 closes.
    for (const auto& [index, caption] :
         {std::pair{0, "&Preliminar"}, std::pair{1, "&Imprimir"}, std::pair{2, "&Salir"}}) {
        auto* button = new QPushButton(QString::fromUtf8(caption), this);
        button->setObjectName(QStringLiteral("CmdImprimir%1").arg(index));
        button->setAutoDefault(false);
        buttons->addWidget(button);
        commands_[index] = button;
    }
    buttons->addStretch();
    auto* lower = new QHBoxLayout;
    lower->addWidget(optionsBox);
    lower->addWidget(annexBox);
    lower->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list, 1);
    layout->addLayout(lower);
    resize(ui::twips(8685), ui::twips(5400) + 120);

    connect(commands_[0], &QPushButton::clicked, this, ui::guarded([this] { imprime(true); }));
    connect(commands_[1], &QPushButton::clicked, this, ui::guarded([this] { imprime(false); }));
    connect(commands_[2], &QPushButton::clicked, this, &QDialog::accept);
    setExitButton(commands_[2]);
    connect(grid_, &ui::BoundGrid::doubleClick, this, ui::guarded([this] { imprime(true); }));
    // Return and Enter preview, as a double-click does. The filter returns false for those keys
    // only and true for every other key.
    grid_->setKeyDownFilter([this](int key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return true;
        imprime(true);
        return false;
    });
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            ui::guarded([this] { filaActual(); }));

    // Checking Declaración here runs eligeOpcion, so the annex boxes are disabled and unchecked
    // before any row is bound.
    options_[5]->setChecked(true);
    grid_->setColumns(columnas(historico));
    const ConsultaLista consulta = consultaDeclaraciones(session_.database, session_.sysUser, historico);
    grid_->bind(session_.database, consulta.sql, consulta.params);
    // As wide as the returns' columns, so that no date or number is read by scrolling sideways.
    ui::widenToColumns(*this, *grid_);
    // An empty list disables the grid, which stops imprime and the focusing in event. Otherwise
    // the current row goes to the status bar.
    if (grid_->rowCount() == 0)
        grid_->setEnabled(false);
    else
        filaActual();
}

EleccionImpresion frmImprimir::eleccion() const {
    EleccionImpresion e;
    // Anexo for option 4, both for option 3, and Declaración for anything else, option 5 included.
    e.opcion = options_.at(4)->isChecked()   ? OpcionImpresion::Anexo
               : options_.at(3)->isChecked() ? OpcionImpresion::DeclaracionYAnexo
                                             : OpcionImpresion::Declaracion;
    for (const auto& [index, check] : annexes_) {
        if (check->isChecked())
            e.anexos.insert(static_cast<GrupoAnexo>(index));
    }
    return e;
}

void frmImprimir::eligeOpcion() {
    // Choosing Declaración also unchecks every annex, so eleccion never reports annexes with it.
    const bool anexos = !options_.at(5)->isChecked();
    for (const auto& [index, check] : annexes_) {
        check->setEnabled(anexos);
        if (!anexos)
            check->setChecked(false);
    }
}

bool frmImprimir::event(QEvent* e) {
    // On each activation, including a return from a preview, focus goes back to the grid and the
    // status bar is rewritten.
    if (e->type() == QEvent::WindowActivate && grid_->isEnabled()) {
        grid_->setFocus();
        filaActual();
    }
    return ui::FormDialog::event(e);
}

void frmImprimir::filaActual() {
    // With no current row the status bar is left as it was.
    if (grid_->currentRow() < 0)
        return;
    app::escribeBarra(barra_, {grid_->text(0), grid_->text(1), grid_->text(4), session_.periodo});
}

void frmImprimir::imprime(bool preliminar) {
    const EleccionImpresion e = eleccion();
    // The choice is checked before the grid, so an invalid choice is reported even when the list
    // is empty.
    if (const std::optional<QString> error = revisaEleccion(e)) {
        validation::cValidacion().MuestraMensaje(*error, QStringLiteral("Error"), 1, 1, 1);
        return;
    }
    if (!grid_->isEnabled() || grid_->currentRow() < 0)
        return;
    // Kept to put the current row back after requery. For example, row 4 comes back only while the
    // refreshed grid still has at least five rows.
    const int position = grid_->currentRow();
    FilaDeclaracion fila;
    fila.ruc = grid_->text(0);
    fila.nombre = grid_->text(1);
    fila.correl = grid_->text(8);
    fila.norden = grid_->text(5);
    fila.control = grid_->text(7);
    // Semana is read with vb::Val from column 11 and narrowed to 16 bits.
    fila.semana = static_cast<std::int16_t>(vb::Val(grid_->text(11)).toInt64());
    std::optional<ReporteEscrito> reporte;
    {
        // The wait cursor covers only writing the report, not the dialogs that follow.
        const ui::WaitCursor wait;
        reporte = escribeReporte(session_, fila, historico_, e);
    }
    // A report that could not be written whole was told and is not shown.
    if (!reporte)
        return;
    if (!preliminar) {
        // A direct print always covers the whole report.
        MuestraReporte(session_.database, reporte->ruta, QStringLiteral("xx"), std::nullopt, historico_,
                       this);
        return;
    }
    // The report's page count goes to the page-range dialog. The grid is requeried after that
    // dialog closes, whatever was done there.
    frmImpxPag range(session_.database, reporte->ruta, reporte->hojas, historico_, this);
    ui::shell().runModal(range);
    grid_->requery();
    if (position < grid_->rowCount())
        grid_->setCurrentRow(position);
}

void abreImpresion(QWidget* parent, const app::Session& session, bool historico, QObject* barra) {
    frmImprimir dialog(session, historico, parent, barra);
    ui::shell().runModal(dialog);
}

} // namespace printing
