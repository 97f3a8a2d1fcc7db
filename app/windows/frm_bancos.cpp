/*
 * Shows one code list from the database in a read-only table with a single exit button. The
 * constructor builds the grid over a standard item model and then calls Load. Load sets the title
 * and headers from consulta_, fills the model from ConsultaCodigos or ConsultaUIT, and either
 * disables an empty grid or makes its first row current. event focuses the grid whenever the
 * window activates. On show, it gives any spare width to the last column, except for the UIT list.
 * MostrarConsulta runs the dialog modally.
 */
#include "app/windows/frm_bancos.h"

#include "app/code_lookups.h"
#include "app/window_common/placement.h"
#include "platform/ui/shell.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/wait_cursor.h"
#include "schema/param_codes.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace app {
namespace {

// The grid shows the formatted text, while the value it came from stays under Qt::UserRole for
// code that reads the cell.
QStandardItem* cell(const CeldaConsulta& celda) {
    auto* item = new QStandardItem(celda.mostrado);
    item->setData(celda.valor, Qt::UserRole);
    item->setEditable(false);
    return item;
}

// Reads only the first two cells of each row and appends them after any rows already in the model.
void load(QStandardItemModel& model, const std::vector<FilaConsulta>& rows) {
    for (const FilaConsulta& row : rows)
        model.appendRow({cell(row[0]), cell(row[1])});
}

} // namespace

frmBancos::frmBancos(const db::Database& base, std::uint8_t consulta, QWidget* parent)
    : ui::FormDialog(parent), consulta_(consulta), grid_(new QTableView(this)),
      model_(new QStandardItemModel(this)), cmdSalir_(new QPushButton(QStringLiteral("&Salir"), this)) {
    setObjectName(QStringLiteral("frmBancos"));
    setWindowTitle(QStringLiteral("Consultas"));
    grid_->setObjectName(QStringLiteral("grdBancos"));
    cmdSalir_->setObjectName(QStringLiteral("CmdSalir"));
    // Salir does not become the default button when it takes focus.
    cmdSalir_->setAutoDefault(false);

    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->setVisible(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSalir_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttons);

    connect(cmdSalir_, &QPushButton::clicked, this, &QDialog::accept);
    setExitButton(cmdSalir_);
    // Load runs inside the constructor, so the model is full and the size fixed before the dialog
    // is first shown.
    Load(base);
}

void frmBancos::Load(const db::Database& base) {
    setFixedSize(twips(7065), twips(4140));
    // The wait cursor lasts for the rest of Load, which covers the database read.
    const ui::WaitCursor wait;
    // Every list starts with these headers; the UIT case replaces them with date and value.
    model_->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descripción")});
    switch (consulta_) {
    case 1:
        setWindowTitle(QStringLiteral("Consulta de Profesiones"));
        load(*model_, ConsultaCodigos(base, schema::param::kProfesiones));
        break;
    case 2:
        setWindowTitle(QStringLiteral("Consulta de Bancos"));
        load(*model_, ConsultaCodigos(base, schema::param::kBancos));
        break;
    case 3:
        setWindowTitle(QStringLiteral("Consulta de UIT"));
        model_->setHorizontalHeaderLabels({QStringLiteral("Fecha"), QStringLiteral("Valor")});
        load(*model_, ConsultaUIT(base));
        // Sets the UIT value column to a fixed width; event never stretches this list's last
        // column.
        grid_->setColumnWidth(1, twips(1500));
        break;
    default:
        // No list chosen: nothing to show.
        break;
    }
    // Every code and description reads whole: a long one scrolls rather than being cut.
    ui::widenColumns(*grid_);
    // An empty list leaves a disabled grid, which event then never focuses. Otherwise, row 0
    // becomes current, so the arrow keys start from the top.
    if (model_->rowCount() == 0)
        grid_->setEnabled(false);
    else
        grid_->setCurrentIndex(model_->index(0, 0));
}

bool frmBancos::event(QEvent* e) {
    // Focus goes to the grid each time the window activates, but only when the grid holds rows.
    if (e->type() == QEvent::WindowActivate && grid_->isEnabled())
        grid_->setFocus();
    if (e->type() == QEvent::Show && consulta_ != 3) {
        // A short list fills the view with its last column.
        QHeaderView& header = *grid_->horizontalHeader();
        // For example, a viewport 450 pixels wide over headers 400 long leaves 50, and column 1
        // grows by those 50. A negative or zero remainder changes nothing.
        const int spare = grid_->viewport()->width() - header.length();
        if (spare > 0)
            header.resizeSection(1, header.sectionSize(1) + spare);
    }
    // Every event, handled here or not, still goes on to the base class.
    return ui::FormDialog::event(e);
}

void MostrarConsulta(QWidget* owner, const db::Database& base, std::uint8_t consulta) {
    frmBancos form(base, consulta, owner);
    ui::shell().runModal(form);
}

} // namespace app
