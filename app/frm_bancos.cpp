/*
 * Shows a read-only, single-selection list of code and description chosen by giConsulta:
 * professions (PARAM list "979"), banks ("004") or tax units ("404"). The constructor ends by
 * calling Load, so giConsulta must be set before the dialog is built; MostrarConsulta does that.
 * Load fills the model from goBase through loadCodes or loadTaxUnits, and each cell keeps its raw
 * value under Qt::UserRole beside the shown text. Escape is swallowed and the title bar has no
 * close button, so only Salir closes it.
 */
#include "app/frm_bancos.h"

#include "app/globals.h"
#include "app/param_lookups.h"
#include "app/placement.h"
#include "platform/db/collation.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "platform/ui/shell.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace app {
namespace {

// Restores the pointer however the load ends.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Copying is deleted so the override cursor is pushed once and restored once.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The stored value under Qt::UserRole lets a reader of the model get the unformatted value, such
// as the ddmmyyyy date or the amount's CStr, not the formatted text.
QStandardItem* cell(const QString& shown, const QVariant& stored) {
    auto* item = new QStandardItem(shown);
    item->setData(stored, Qt::UserRole);
    item->setEditable(false);
    return item;
}

// Professions and banks: the two-character code and 36 characters of the name, without the row
// whose trimmed code is "00", in the engine's order.
void loadCodes(QStandardItemModel& model, const QString& numero) {
    // The list's condition comes from condicionListaParam, and `numero` is the one bound value.
    const db::Recordset rs = goBase->query(
        QStringLiteral("SELECT substr([Argumento], 1, 2) AS Codigo, substr([Funcion], 1, 36) AS descrip "
                       "FROM [PARAM] WHERE %1 AND trim([Argumento]) <> '00' ORDER BY rowid")
            .arg(condicionListaParam()),
        {numero});
    for (int i = 0; i < rs.rowCount(); ++i)
        model.appendRow({cell(rs.text(i, 0), rs.value(i, 0)), cell(rs.text(i, 1), rs.value(i, 1))});
}

// Tax units: the date from which each holds (ddmmyyyy from its yyyymmdd key) and its amount,
// newest first.
void loadTaxUnits(QStandardItemModel& model) {
    // The yyyymmdd key is reordered, so a key starting "20090115" shows as "15012009". Sorting the
    // trimmed key descending puts the newest date first, because yyyymmdd text sorts as dates do.
    const db::Recordset rs = goBase->query(
        QStringLiteral(
            "SELECT substr([Argumento], 7, 2) || substr([Argumento], 5, 2) || substr([Argumento], 1, 4) "
            "AS Codigo, [Funcion] FROM [PARAM] WHERE %1 ORDER BY %2 DESC")
            .arg(condicionListaParam(), db::trimmedKey(QStringLiteral("[Argumento]"))),
        {QStringLiteral("404")});
    for (int i = 0; i < rs.rowCount(); ++i) {
        const QString date = rs.text(i, 0);
        // The shown date gets its slashes from the mask while the stored one stays ddmmyyyy. The
        // amount is grouped by thousands with no decimals.
        const vb::Decimal value = vb::Val(vb::Trim(rs.text(i, 1)));
        model.appendRow({cell(vb::Format(date, "0#/0#/####"), date),
                         cell(vb::Format(value, "###,###"), vb::CStr(value))});
    }
}

} // namespace

frmBancos::frmBancos(QWidget* parent)
    : QDialog(parent), grid_(new QTableView(this)), model_(new QStandardItemModel(this)),
      cmdSalir_(new QPushButton(QStringLiteral("&Salir"), this)) {
    setObjectName(QStringLiteral("frmBancos"));
    setWindowTitle(QStringLiteral("Consultas"));
    // With CustomizeWindowHint and only the title hint, the frame has no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    grid_->setObjectName(QStringLiteral("grdBancos"));
    cmdSalir_->setObjectName(QStringLiteral("CmdSalir"));
    // Enter in the grid then does not press Salir by default.
    cmdSalir_->setAutoDefault(false);

    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->setVisible(false);
    grid_->horizontalHeader()->setStretchLastSection(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSalir_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttons);

    connect(cmdSalir_, &QPushButton::clicked, this, &QDialog::accept);
    Load();
}

void frmBancos::Load() {
    setFixedSize(twips(7065), twips(4140));
    const WaitCursor wait;
    model_->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descripción")});
    switch (giConsulta) {
    case 1:
        setWindowTitle(QStringLiteral("Consulta de Profesiones"));
        loadCodes(*model_, QStringLiteral("979"));
        break;
    case 2:
        setWindowTitle(QStringLiteral("Consulta de Bancos"));
        loadCodes(*model_, QStringLiteral("004"));
        break;
    case 3:
        setWindowTitle(QStringLiteral("Consulta de UIT"));
        model_->setHorizontalHeaderLabels({QStringLiteral("Fecha"), QStringLiteral("Valor")});
        loadTaxUnits(*model_);
        // For tax units the last column stops stretching and the amount column gets a fixed width.
        grid_->horizontalHeader()->setStretchLastSection(false);
        grid_->setColumnWidth(1, twips(1500));
        break;
    default:
        // No list chosen: nothing to show.
        break;
    }
    // An empty list disables the grid, and event() then gives it no focus. Otherwise the first row
    // is made current so the keyboard starts there.
    if (model_->rowCount() == 0)
        grid_->setEnabled(false);
    else
        grid_->setCurrentIndex(model_->index(0, 0));
}

bool frmBancos::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && grid_->isEnabled())
        grid_->setFocus();
    return QDialog::event(e);
}

void frmBancos::keyPressEvent(QKeyEvent* e) {
    // Closed only by its own button.
    if (e->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(e);
}

// The mode is set before construction because the constructor's Load reads it. It stays set after
// the dialog closes.
void MostrarConsulta(QWidget* owner, std::uint8_t consulta) {
    giConsulta = consulta;
    frmBancos form(owner);
    ui::shell().runModal(form);
}

} // namespace app
