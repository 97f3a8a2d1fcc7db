/*
 * Builds the dividend, trust and co-owner grids of the return form and keeps them in step with
 * their working tables in the engine's database. buildGrids creates each grid with its count and
 * total labels and its buttons, and registers the buttons in controls_ under their Control.
 * Get_Dividendos, Get_Fideicomiso and Get_Condominos rebind a grid to its table and recompute the
 * labels from the database. The dividend and trust buttons go through pulsaGrid, which hands a
 * GridList the grid's description, a snapshot of its rows and the matching Get_ refresh. The
 * co-owner buttons open the dialog or delete a row, then refresh the grid.
 */
#include "details/common/amounts.h"
#include "details/income/grids/dividendos.h"
#include "details/income/grids/grid_list.h"
#include "details/income/grids/grid_totals.h"
#include "details/income/grids/windows/entry.h"
#include "platform/ui/bound_grid.h"
#include "returnwindow/form_layout.h"
#include "returnwindow/frm7714.h"
#include "returnwindow/frm7714_support.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace returnform::window {

using detail::ask;

// Needs the Dividendos and Fideicomiso pages already in pages_ with box layouts, and the co-owner
// option frame already registered as Control::fraCondominios; controls_.at throws
// std::out_of_range if that frame is absent, so buildGrids must run after the option frames are
// built.
void Frm7714::buildGrids() {
    // A frame with the grid, a row of labels and a row of buttons.
    struct Framed {
        QGroupBox* frame;
        QHBoxLayout* labels;
        QHBoxLayout* buttons;
    };
    const auto addFrame = [](QWidget& host, QBoxLayout& into, const QString& caption, const char* name) {
        auto* frame = new QGroupBox(caption, &host);
        frame->setObjectName(QString::fromLatin1(name));
        into.addWidget(frame);
        auto* layout = new QVBoxLayout(frame);
        auto* labels = new QHBoxLayout;
        auto* buttons = new QHBoxLayout;
        layout->addLayout(labels);
        layout->addLayout(buttons);
        return Framed{frame, labels, buttons};
    };
    const auto addGrid = [](Framed& f, const char* name, std::vector<ui::GridColumn> columns) {
        auto* grid = new ui::BoundGrid(f.frame);
        grid->setObjectName(QString::fromLatin1(name));
        grid->setColumns(std::move(columns));
        // Inserting at index 0 puts the grid above the label and button rows that addFrame already
        // added, and stretch 1 gives the grid the frame's spare height.
        static_cast<QVBoxLayout*>(f.frame->layout())->insertWidget(0, grid, 1);
        return grid;
    };
    const auto addLabel = [](Framed& f, const char* name) {
        auto* label = new QLabel(f.frame);
        label->setObjectName(QString::fromLatin1(name));
        f.labels->addWidget(label);
        return label;
    };
    const auto addButton = [this](Framed& f, Control c, const QString& name, const char* caption) {
        auto* button = new QPushButton(QString::fromUtf8(caption), f.frame);
        button->setObjectName(name);
        button->setAutoDefault(false);
        f.buttons->addWidget(button);
        // Registering the button lets control(c) find it, for example when pulsaGrid moves focus
        // to the Nuevo button.
        controls_[c] = button;
        return button;
    };
    const auto page = [this](Page p) -> std::pair<QWidget&, QBoxLayout&> {
        return {*pages_[p], *static_cast<QBoxLayout*>(pages_[p]->layout())};
    };

    auto [dividendPage, dividendLayout] = page(Page::Dividendos);
    Framed dividends =
        addFrame(dividendPage, dividendLayout, details::income::grids::kMarcoDividendos, "fraDividendos");
    gridDividendos_ = addGrid(dividends, "Grid_Dividendos",
                              {{QStringLiteral("num_ruc"), QStringLiteral("RUC"), 1300},
                               {QStringLiteral("des_entpagadora"), QStringLiteral("Razón social"), 3000},
                               {QStringLiteral("fec_retenida"), QStringLiteral("Fecha de pago"), 1200,
                                Qt::AlignLeft | Qt::AlignVCenter, details::fechaMostrada},
                               {QStringLiteral("mto_distribuido"), QStringLiteral("Dividendo Percibido"),
                                1500, Qt::AlignRight | Qt::AlignVCenter},
                               {QStringLiteral("mto_retenido"), QStringLiteral("Retención"), 1200,
                                Qt::AlignRight | Qt::AlignVCenter}});
    lblCtdRetenciones_ = addLabel(dividends, "LblCtd_Retenciones");
    dividends.labels->addStretch(1);
    // These caption labels get an empty object name and are not kept: only the value labels beside
    // them are rewritten.
    addLabel(dividends, "")->setText(QStringLiteral("Total Dividendo Percibido :"));
    lblTotalDistribuido_ = addLabel(dividends, "lblTotal_Distribuido");
    addLabel(dividends, "")->setText(QStringLiteral("Total Retención:"));
    lblTotalRetencion_ = addLabel(dividends, "LblTotal_Retencion");
    const char* dividendCaptions[] = {"&Nuevo", "&Modificar", "&Eliminar"};
    const Control dividendButtons[] = {Control::CmdDividendos0, Control::CmdDividendos1,
                                       Control::CmdDividendos2};
    for (int i = 0; i < 3; ++i) {
        QPushButton* button = addButton(dividends, dividendButtons[i],
                                        QStringLiteral("CmdDividendos%1").arg(i), dividendCaptions[i]);
        connect(button, &QPushButton::clicked, this, ui::guarded([this, i] { dividendos(i); }));
    }
    dividends.buttons->addStretch(1);
    connect(gridDividendos_, &ui::BoundGrid::doubleClick, this, ui::guarded([this] {
                // A double click acts as "&Modificar" (index 1), and only while the return is not
                // marked as sent.
                if (!engine_.context().enviada)
                    dividendos(1);
            }));

    auto [trustPage, trustLayout] = page(Page::Fideicomiso);
    Framed trusts =
        addFrame(trustPage, trustLayout, QStringLiteral("Inversión Fideicomiso"), "fraFideicomiso");
    gridFideicomisos_ = addGrid(
        trusts, "TDBGrid1",
        {{QStringLiteral("tip_doc_fiduciario"), QStringLiteral("Tipo Doc. Fiduciario"), 1200},
         {QStringLiteral("num_doc_fiduciario"), QStringLiteral("Num. Doc. Fiduciario"), 1300},
         {QStringLiteral("tip_doc_fideicomitente"), QStringLiteral("Tipo Doc. Fideicomitente"), 1200},
         {QStringLiteral("num_doc_fideicomitente"), QStringLiteral("Número de Doc. Fideicomitente"), 1300},
         {QStringLiteral("tip_patrimonio"), QStringLiteral("Tipo de Patrimonio"), 1000},
         {QStringLiteral("des_tip_patrimonio"), QStringLiteral("Patrimonio"), 2000},
         {QStringLiteral("tip_fideicomiso"), QStringLiteral("Tipo de Fideicomiso"), 1000},
         {QStringLiteral("des_tip_fideicomiso"), QStringLiteral("Descripción tipo de fideicomiso"), 2000},
         {QStringLiteral("mto_saldo"), QStringLiteral("Saldo al 31/12/2006"), 1300,
          Qt::AlignRight | Qt::AlignVCenter}});
    label18_ = addLabel(trusts, "label18");
    trusts.labels->addStretch(1);
    label17_ = addLabel(trusts, "Label17");
    label17_->setText(QStringLiteral("Total Saldo al 31/12/2006"));
    // The trust total label is a registered control, so Get_Fideicomiso writes it through the
    // engine's controls instead of setting its text directly as the dividend totals are set.
    controls_[Control::LblTotalFid] = addLabel(trusts, "LblTotalFid");
    const char* trustCaptions[] = {"&Nuevo", "&Modificar", "&Eliminar"};
    const Control trustButtons[] = {Control::cmdFideicomisos3, Control::cmdFideicomisos4,
                                    Control::cmdFideicomisos5};
    for (int i = 0; i < 3; ++i) {
        // The object names run cmdFideicomisos3 to cmdFideicomisos5, while the handler still gets
        // 0 to 2, the same button indexes as the dividend grid.
        QPushButton* button = addButton(trusts, trustButtons[i],
                                        QStringLiteral("cmdFideicomisos%1").arg(i + 3), trustCaptions[i]);
        connect(button, &QPushButton::clicked, this, ui::guarded([this, i] { fideicomisos(i); }));
    }
    trusts.buttons->addStretch(1);
    connect(gridFideicomisos_, &ui::BoundGrid::doubleClick, this, ui::guarded([this] {
                if (!engine_.context().enviada)
                    fideicomisos(1);
            }));

    // The co-owners inside their frame, under its answer: fraDoc holds the grid, its count and
    // its buttons.
    auto* condominios = static_cast<QGroupBox*>(controls_.at(Control::fraCondominios));
    auto* fraDoc = new QFrame(condominios);
    fraDoc->setObjectName(QStringLiteral("fraDoc"));
    condominios->layout()->addWidget(fraDoc);
    auto* docLayout = new QGridLayout(fraDoc);
    docLayout->setContentsMargins(0, 0, 0, 0);
    gridCondominos_ = new ui::BoundGrid(fraDoc);
    gridCondominos_->setObjectName(QStringLiteral("dbGridCon"));
    gridCondominos_->setColumns({{QStringLiteral("tip_doc_con"), QStringLiteral("Tipo de Documento"), 2200},
                                 {QStringLiteral("num_ruc"), QStringLiteral("Número de Documento"), 2200}});
    // A floor of seven text lines keeps a few co-owner rows visible inside the frame.
    gridCondominos_->setMinimumHeight(fontMetrics().height() * 7);
    // The grid spans rows 0 to 2 of column 0. Nuevo and Eliminar take rows 0 and 1 of column 1,
    // and the count sits top-aligned in row 2 below them.
    docLayout->addWidget(gridCondominos_, 0, 0, 3, 1);
    controls_[Control::fraDoc] = fraDoc;
    const std::pair<Control, const char*> coOwnerButtons[] = {{Control::cmdCondominio0, "Nuevo"},
                                                              {Control::cmdCondominio1, "Eliminar"}};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(coOwnerButtons[i].second), fraDoc);
        button->setObjectName(QStringLiteral("cmdCondominio%1").arg(i));
        button->setAutoDefault(false);
        docLayout->addWidget(button, i, 1);
        controls_[coOwnerButtons[i].first] = button;
        connect(button, &QPushButton::clicked, this,
                ui::guarded([this, i] { i == 0 ? condominoNuevo() : condominoEliminar(); }));
    }
    auto* count = new QLabel(fraDoc);
    count->setObjectName(QStringLiteral("lblNumSum"));
    docLayout->addWidget(count, 2, 1, Qt::AlignTop);
    docLayout->setColumnStretch(0, 1);
    controls_[Control::lblNumSum] = count;
}

// ---- Grids -----------------------------------------------------------------------------------------

namespace {

using details::income::grids::GridContext;

// The chosen row of a grid as its dialog takes it: the stored values, not the texts shown.
std::optional<details::income::grids::StoredRow> filaActual(const ui::BoundGrid& grid) {
    // A negative current row means no row is chosen, so there is nothing for a dialog or a delete
    // to act on.
    if (grid.currentRow() < 0)
        return std::nullopt;
    return details::income::grids::filaDe(grid.rows().recordset(), grid.currentRow());
}

// Turns the engine's code/text pairs into a display rule, so a column that stores a code shows its
// text instead.
ui::DisplayText translation(const std::vector<CodeText>& codes) {
    ui::ValueList items;
    items.reserve(codes.size());
    for (const CodeText& code : codes)
        items.emplace_back(code.value, code.text);
    return ui::translate(std::move(items));
}

} // namespace

void Frm7714::applyTranslations() {
    const GridTranslations& t = engine_.gridTranslations();
    // Columns 0, 2, 4 and 6 hold stored codes (both document types, the patrimony type and the
    // trust type). Columns 5 and 7 already carry descriptions and are shown as stored.
    gridFideicomisos_->setColumnDisplay(0, translation(t.documentTypes));
    gridFideicomisos_->setColumnDisplay(2, translation(t.documentTypes));
    gridFideicomisos_->setColumnDisplay(4, translation(t.patrimonyTypes));
    gridFideicomisos_->setColumnDisplay(6, translation(t.trustTypes));
    gridCondominos_->setColumnDisplay(0, translation(t.documentTypes));
}

// A caption replaces the design text only when the load supplied a non-empty one. Boxes 507, 518
// and 167 are found in boxLabels_, which holds only boxes whose catalogue row named a label, so a
// box without one is skipped.
void Frm7714::setCaptions(const LoadCaptions& captions) {
    const std::pair<int, const QString*> boxes[] = {
        {507, &captions.lblVentas4}, {518, &captions.lblCompras30}, {167, &captions.lblCompras26}};
    for (const auto& [n, text] : boxes)
        if (const auto found = boxLabels_.find(n); found != boxLabels_.end() && !text->isEmpty())
            found->second->setText(*text);
    if (!captions.lblCompras35.isEmpty())
        lblCompras35_->setText(captions.lblCompras35);
    if (!captions.Label17.isEmpty())
        label17_->setText(captions.Label17);
    if (!captions.saldoColumn.isEmpty()) {
        // Column 8 is mto_saldo; its heading takes the load's text in place of the fixed date in
        // its design caption.
        gridFideicomisos_->setColumnCaption(8, captions.saldoColumn);
    }
}

void Frm7714::Get_Dividendos() {
    // Rebinding rereads the whole working table, so a row that was added, changed or deleted shows
    // after any refresh.
    gridDividendos_->bind(*engine_.context().database, QStringLiteral(" SELECT *  FROM TMP_F7712DIVID "));
    // The count and totals come from the database, not from the grid's rows, and are written as
    // the texts the labels show.
    const details::income::grids::EtiquetasDividendos labels =
        details::income::grids::Cuenta_y_Suma_Dividendos(*engine_.context().database);
    lblCtdRetenciones_->setText(labels.cantidad);
    lblTotalDistribuido_->setText(labels.distribuido);
    lblTotalRetencion_->setText(labels.retencion);
}

void Frm7714::Get_Fideicomiso() {
    gridFideicomisos_->bind(*engine_.context().database, QStringLiteral(" SELECT *  FROM TMP_F7716FIDEI "));
    const details::income::grids::EtiquetasFideicomiso labels =
        details::income::grids::Cuenta_y_Suma_Fideicomiso7716(*engine_.context().database);
    label18_->setText(labels.cantidad);
    engine_.controls().setText(Control::LblTotalFid, labels.total);
}

// Only the count is written, through the engine's control state for lblNumSum.
void Frm7714::Get_Condominos() {
    gridCondominos_->bind(*engine_.context().database, QStringLiteral(" SELECT *  FROM TMP_F7716CONDOMI "));
    engine_.controls().setText(Control::lblNumSum,
                               details::income::grids::Cuenta_condomino(*engine_.context().database));
}

namespace {

details::income::grids::FilasGrid filasDe(const ui::BoundGrid& grid) {
    // The snapshot holds the row count, the current row index (negative when none) and the stored
    // values of that row.
    return {grid.rowCount(), grid.currentRow(), filaActual(grid)};
}

} // namespace

void Frm7714::pulsaGrid(ui::BoundGrid& grid, const details::income::grids::DescripcionGrid& descripcion,
                        const std::function<void()>& refresca, int index, Control nuevo) {
    GridContext context;
    context.engine = &engine_;
    // The dialog's today comes from the engine's clock, not the system date.
    context.today = details::hoySegun(engine_.context().reloj);
    const details::income::grids::GridList list(
        descripcion, [&grid] { return filasDe(grid); }, refresca, captionFrm7714());
    // pulsa applies the rule of the pressed button (0 Nuevo, 1 Modificar, 2 Eliminar). Its result
    // may name a row to select and may ask for focus on the grid's Nuevo button.
    const details::income::grids::TrasBoton tras = list.pulsa(index, std::move(context));
    if (tras.fila)
        grid.setCurrentRow(*tras.fila);
    if (tras.enfocaNuevo)
        control(nuevo)->setFocus();
}

// CmdDividendos(index): "&Nuevo", "&Modificar" (also the double click), "&Eliminar"; box 118 takes
// the distributed total at the end of each.
void Frm7714::dividendos(int index) {
    // Only the dividend grid sets enfocaNuevoSinFilas and an alFinal step; the trust grid leaves
    // both at their defaults and never writes box 118.
    pulsaGrid(
        *gridDividendos_,
        {.abre = [](const GridContext& c) { details::income::grids::abreFrmRetenciones(c); },
         .elimina =
             [this](const details::income::grids::StoredRow& fila) {
                 // The deletion gets the stored values of the chosen row, not the translated texts
                 // the grid shows.
                 details::income::grids::Eliminar_Dividendos(engine_, fila);
             },
         .enfocaNuevoSinFilas = true,
         .alFinal = [this] { details::income::grids::escribeCasilla118(engine_); }},
        [this] { Get_Dividendos(); }, index, Control::CmdDividendos0);
}

// cmdFideicomisos(3 + index): "&Nuevo", "&Modificar" (also the double click), "&Eliminar".
void Frm7714::fideicomisos(int index) {
    pulsaGrid(
        *gridFideicomisos_,
        {.abre = [](const GridContext& c) { details::income::grids::abreFrmFide7716(c); },
         .elimina =
             [this](const details::income::grids::StoredRow& fila) {
                 details::income::grids::Eliminar_Fideicomiso(engine_, fila);
             }},
        [this] { Get_Fideicomiso(); }, index, Control::cmdFideicomisos3);
}

// cmdCondominio(0) "Nuevo": the co-owner dialog (refused with 50 stored); it refreshes the grid
// after each co-owner, and the grid shows the rows once more when it closes.
void Frm7714::condominoNuevo() {
    GridContext context;
    context.engine = &engine_;
    // The dialog refreshes the grid through this callback after each co-owner it stores, so the
    // grid grows while the dialog stays open.
    context.refrescaGrid = [this] { Get_Condominos(); };
    details::income::grids::abrefrmCondominio(context, captionFrm7714());
    // This refresh runs even when the dialog stored nothing, so the count and rows always match
    // the table on return.
    Get_Condominos();
}

// cmdCondominio(1) "Eliminar".
void Frm7714::condominoEliminar() {
    // When eliminaCondomino reports false, focus returns to the grid. The grid and its count are
    // refreshed whichever way it went.
    if (!details::income::grids::eliminaCondomino(engine_, filaActual(*gridCondominos_), captionFrm7714()))
        gridCondominos_->setFocus();
    Get_Condominos();
}

} // namespace returnform::window
