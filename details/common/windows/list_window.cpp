/*
 * Shows a ListForm model in a dialog with a grid, count and total labels, and four buttons. The
 * grid pulls its row count and cells from the model through callbacks. Each button calls the model
 * and then muestra to redraw everything from it. Nuevo and Modificar receive a DetailContext from
 * the model and open the detail form through abreDetalle_. The context's recargaLista is wired to
 * Get_RET, so each saved row shows in the list at once.
 */
#include "details/common/windows/list_window.h"

#include "platform/ui/application.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/twips.h"
#include "platform/ui/window_room.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace details {

ListWindow::ListWindow(ListDescription description, ListContext context, AbreDetalle abreDetalle,
                       QWidget* parent, const ListLook& look)
    : DetailForm(description.name, parent), list_(std::move(description), std::move(context)),
      abreDetalle_(std::move(abreDetalle)) {
    // description has been moved into list_, so the model's copy is the one read from here on.
    const ListDescription& d = list_.description();
    presenta(d.caption, d.helpTopic);
    resize(ui::twips(look.width), ui::twips(look.height));

    frame_ = new QGroupBox(d.frameCaption, this);
    frame_->setObjectName(QStringLiteral("Frame6"));
    grid_ = new ui::TableGrid(frame_);
    grid_->setObjectName(look.grid);
    QStringList captions;
    for (const GridColumn& c : d.columns)
        captions << c.caption;
    grid_->setCaptions(captions);
    for (std::size_t c = 0; c < d.columns.size(); ++c)
        grid_->setColumnHidden(static_cast<int>(c), !d.columns[c].visible);
    // The callbacks capture this, so the grid reads the model's current rows on every refresh
    // instead of keeping a copy.
    grid_->setSource({[this] { return list_.rowCount(); },
                      [this](int row, int column) { return list_.celda(row, column); }});

    count_ = ui::borderedLabel(frame_, look.count);
    auto* totalCaption = new QLabel(d.totalCaption, frame_);
    totalCaption->setObjectName(look.totalCaption);
    total_ = ui::borderedLabel(frame_, look.total);
    auto* secondCaption = new QLabel(d.secondTotalCaption, frame_);
    secondCaption->setObjectName(QStringLiteral("Label100"));
    secondTotal_ = ui::borderedLabel(frame_, QStringLiteral("lblTotal_trib"));
    // The second total and its caption appear only for lists that name a second amount column.
    const bool second = !d.secondAmountColumn.isEmpty();
    secondCaption->setVisible(second);
    secondTotal_->setVisible(second);
    totals_ = new QGridLayout;
    totals_->addWidget(count_, 0, 0);
    totals_->addWidget(totalCaption, 0, 1);
    totals_->addWidget(total_, 0, 2);
    totals_->addWidget(secondCaption, 1, 1);
    totals_->addWidget(secondTotal_, 1, 2);

    frameLayout_ = new QVBoxLayout(frame_);
    frameLayout_->addWidget(grid_);
    frameLayout_->addLayout(totals_);
    buttons_ = ui::buttonRow<4>(frame_, frameLayout_, look.buttons,
                                {QStringLiteral("&Nuevo"), list_.modificarCaption(),
                                 QStringLiteral("&Eliminar"), QStringLiteral("&Salir")});
    // "&Nuevo" and "&Eliminar" follow editable, while the second button follows puedeModificar,
    // and its caption comes from the model.
    CmdITF(0)->setEnabled(list_.editable());
    CmdITF(1)->setEnabled(list_.puedeModificar());
    CmdITF(2)->setEnabled(list_.editable());
    setExitButton(CmdITF(3));
    (new QVBoxLayout(this))->addWidget(frame_);

    connect(CmdITF(0), &QPushButton::clicked, this, ui::guarded([this] { Nuevo(); }));
    connect(CmdITF(1), &QPushButton::clicked, this, ui::guarded([this] { Modificar(); }));
    connect(CmdITF(2), &QPushButton::clicked, this, ui::guarded([this] { Eliminar(); }));
    connect(CmdITF(3), &QPushButton::clicked, this, ui::guarded([this] { Salir(); }));
    // A double click edits the row only in an editable list.
    connect(grid_, &ui::TableGrid::doubleClick, this, ui::guarded([this] {
                if (list_.editable())
                    Modificar();
            }));
    // The model tracks the current row, so its Modificar and Eliminar act on the row the user
    // selected.
    connect(grid_, &ui::TableGrid::currentRowChanged, this,
            ui::guarded([this](int row) { list_.setActual(row); }));
    muestra();
}

void ListWindow::Get_RET() {
    list_.Get_RET();
    muestra();
}

void ListWindow::muestra() {
    grid_->refresh();
    // A row wider than the window widens it rather than hide its last columns.
    ui::widenToColumns(*this, *grid_);
    // The refresh may reset the grid's selection, so the model's current row is selected again
    // afterwards.
    grid_->setCurrentRow(list_.actual());
    count_->setText(list_.LblCtd_ITF());
    total_->setText(list_.lblTotal_ITF());
    secondTotal_->setText(list_.lblTotal_trib());
}

void ListWindow::abre(std::optional<DetailContext> context) {
    // An empty context means the model opened nothing, and the list is only redrawn. Otherwise the
    // detail form runs until it closes, and the model is then told so before the redraw.
    if (context) {
        // The list behind the detail form follows each row it writes.
        context->recargaLista = [this] { Get_RET(); };
        abreDetalle_(std::move(*context));
        list_.alCerrarDetalle();
    }
    muestra();
}

void ListWindow::Nuevo() {
    abre(list_.Nuevo());
}

void ListWindow::Modificar() {
    abre(list_.Modificar());
}

void ListWindow::Eliminar() {
    // When no rows were left to delete, the focus goes to "&Nuevo".
    if (list_.Eliminar() == ListForm::Borrado::SinFilas)
        CmdITF(0)->setFocus();
    muestra();
}

void ListWindow::Salir() {
    // The window closes only when the model's Salir agrees.
    if (list_.Salir())
        done(QDialog::Accepted);
}

} // namespace details
