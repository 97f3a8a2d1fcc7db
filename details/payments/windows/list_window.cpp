/*
 * Shows a payment or credit list as a grid with a count and one or two totals, backed by ListForm.
 * Buttons and double-click go to ListForm, which returns the context for the detail callback.
 * muestra rebuilds the whole grid from ListForm and sets showing_ while it does, so the selection
 * changes it causes do not reach ListForm. Details receive a reload callback that refreshes the
 * grid.
 */
#include "details/payments/windows/list_window.h"

#include "platform/ui/twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace details::payments {

namespace {

QLabel* etiquetaConBorde(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

ListWindow::ListWindow(ListDescription description, ListContext context, AbreDetalle abreDetalle,
                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      list_(std::move(description), std::move(context)), abreDetalle_(std::move(abreDetalle)) {
    const ListDescription& d = list_.description();
    setObjectName(QStringLiteral("ListWindow"));
    setWindowTitle(d.caption);
    setProperty("helpTopic", d.helpTopic);
    resize(ui::twips(7710), ui::twips(4185));

    frame_ = new QGroupBox(d.frameCaption, this);
    frame_->setObjectName(QStringLiteral("Frame6"));
    grid_ = new QTableWidget(frame_);
    grid_->setObjectName(QStringLiteral("Grid_ITF"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setColumnCount(static_cast<int>(d.columns.size()));
    QStringList captions;
    for (const GridColumn& c : d.columns)
        captions << c.caption;
    grid_->setHorizontalHeaderLabels(captions);
    // Hidden columns still receive cell values, so column c of the grid is always column c of the
    // description.
    for (int c = 0; c < grid_->columnCount(); ++c)
        grid_->setColumnHidden(c, !d.columns.at(static_cast<std::size_t>(c)).visible);

    count_ = etiquetaConBorde(frame_, "LblCtd_ITF");
    totalCaption_ = new QLabel(d.totalCaption, frame_);
    totalCaption_->setObjectName(QStringLiteral("Label12"));
    total_ = etiquetaConBorde(frame_, "lblTotal_ITF");
    secondCaption_ = new QLabel(d.secondTotalCaption, frame_);
    secondCaption_->setObjectName(QStringLiteral("Label100"));
    secondTotal_ = etiquetaConBorde(frame_, "lblTotal_trib");
    // The second total and its caption appear only for a list with a second amount column.
    const bool second = !d.secondAmountColumn.isEmpty();
    secondCaption_->setVisible(second);
    secondTotal_->setVisible(second);

    auto* labels = new QGridLayout;
    labels->addWidget(count_, 0, 0);
    labels->addWidget(totalCaption_, 0, 1);
    labels->addWidget(total_, 0, 2);
    labels->addWidget(secondCaption_, 1, 1);
    labels->addWidget(secondTotal_, 1, 2);

    auto* row = new QHBoxLayout;
    const char* texts[] = {"&Nuevo", "&Modificar", "&Eliminar", "&Salir"};
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i] = new QPushButton(QString::fromLatin1(texts[i]), frame_);
        buttons_[i]->setObjectName(QStringLiteral("CmdITF(%1)").arg(i));
        buttons_[i]->setAutoDefault(false);
        row->addWidget(buttons_[i]);
    }
    // Nuevo, Modificar and Eliminar follow the list's editable state; Salir stays enabled.
    for (int i = 0; i < 3; ++i)
        CmdITF(i)->setEnabled(list_.editable());

    auto* inner = new QVBoxLayout(frame_);
    inner->addWidget(grid_);
    inner->addLayout(labels);
    inner->addLayout(row);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame_);

    connect(CmdITF(0), &QPushButton::clicked, this, &ListWindow::Nuevo);
    connect(CmdITF(1), &QPushButton::clicked, this, &ListWindow::Modificar);
    connect(CmdITF(2), &QPushButton::clicked, this, &ListWindow::Eliminar);
    connect(CmdITF(3), &QPushButton::clicked, this, &ListWindow::Salir);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] {
        if (list_.editable())
            Modificar();
    });
    // The first argument is the new current row; -1 and changes made inside muestra are ignored.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int current) {
        if (!showing_ && current >= 0)
            list_.setActual(current);
    });
    muestra();
}

void ListWindow::Get_RET() {
    list_.Get_RET();
    muestra();
}

void ListWindow::muestra() {
    showing_ = true;
    // Every cell is recreated on each call.
    grid_->setRowCount(list_.rowCount());
    for (int r = 0; r < list_.rowCount(); ++r) {
        for (int c = 0; c < grid_->columnCount(); ++c)
            grid_->setItem(r, c, new QTableWidgetItem(list_.celda(r, c)));
    }
    // The selection is restored only when the list has a current row.
    if (list_.actual() >= 0)
        grid_->setCurrentCell(list_.actual(), 0);
    count_->setText(list_.LblCtd_ITF());
    total_->setText(list_.lblTotal_ITF());
    secondTotal_->setText(list_.lblTotal_trib());
    showing_ = false;
}

DetailContext ListWindow::conRecarga(DetailContext context) {
    // The detail can reload and redisplay the list after it saves.
    context.recargaLista = [this] { Get_RET(); };
    return context;
}

void ListWindow::Nuevo() {
    // A missing context means there is nothing to open.
    if (const auto context = list_.Nuevo())
        abreDetalle_(conRecarga(*context));
}

void ListWindow::Modificar() {
    const auto context = list_.Modificar();
    if (!context)
        return;
    abreDetalle_(conRecarga(*context));
    // After the detail closes, the list state is restored and redrawn. Nuevo does neither and
    // depends on the reload callback.
    list_.restaura();
    muestra();
}

void ListWindow::Eliminar() {
    // When the last row is removed, focus goes to Nuevo.
    if (list_.Eliminar() == ListForm::Borrado::SinFilas)
        CmdITF(0)->setFocus();
    muestra();
}

void ListWindow::Salir() {
    // Closes with Accepted only when ListForm allows it.
    if (list_.Salir())
        done(QDialog::Accepted);
}

} // namespace details::payments
