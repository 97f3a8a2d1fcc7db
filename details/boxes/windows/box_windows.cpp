/*
 * Builds the Qt dialogs of the box detail forms over their models. Each constructor lays out the
 * rows with construyeLineas, binds every amount box with enlazaLinea or enlazaNorma, locks fields
 * in the sent view, fills the boxes from the model and connects their change signals so each edit
 * reaches the model and refreshes the total. The buttons call the model's Aceptar, Cancelar or
 * Salir and close the dialog with done(). FixedLineWindow guards its reloads with syncing_ so that
 * refilling the boxes is not taken for edits.
 */
#include "details/boxes/windows/box_windows.h"

#include "platform/ui/application.h"
#include "platform/ui/locked_field.h"
#include "platform/ui/text_box.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace details::boxes {

namespace {

// Every line change goes to the model and the total follows.
template <class Form> void sigueLineas(QDialog* window, Form& form, LineRows& rows, const bool* syncing) {
    // The lambdas hold form and rows by reference, so both must live as long as the window, as
    // members do. A null syncing means every change is followed; those windows connect only after
    // cargaLineas, so the first load is not sent back.
    for (std::size_t i = 0; i < rows.TxtMonto.size(); ++i) {
        ui::TextBox* box = rows.TxtMonto[i];
        QObject::connect(box, &ui::TextBox::change, window, ui::guarded([&form, &rows, box, i, syncing] {
                             if (syncing && *syncing)
                                 return;
                             form.setLine(static_cast<int>(i), box->text());
                             rows.TxtTotal->setText(form.TxtTotal());
                         }));
    }
}

QString nombre(FixedLineKind kind) {
    // Indexed by the enum value, so the names must keep the order Exoneradas, Inafectas, Ficta.
    static const char* const kNames[] = {"FrmExoneradas", "FrmInafectas", "frmFicta"};
    return QString::fromLatin1(kNames[static_cast<int>(kind)]);
}

template <class Form> void cargaLineas(const Form& form, LineRows& rows) {
    // Needs no more rows than the model has lines; the total is taken from the model, not summed
    // from the boxes.
    for (std::size_t i = 0; i < rows.TxtMonto.size(); ++i)
        rows.TxtMonto[i]->setText(form.lines()[static_cast<qsizetype>(i)]);
    rows.TxtTotal->setText(form.TxtTotal());
}

} // namespace

FixedLineWindow::FixedLineWindow(const FixedLineDesign& design, BoxFormContext context, AbreNorma abreNorma,
                                 QWidget* parent)
    : LineWindow(nombre(design.kind), parent), form_(design, std::move(context)),
      abreNorma_(std::move(abreNorma)) {
    presenta(design.caption, design.helpContext);

    auto* grid = new QGridLayout(this);
    auto* lines = new QGridLayout;
    grid->addLayout(lines, 0, 0, 1, 3);
    if (!design.header.isEmpty()) {
        // The headings stand in the lines' own columns: "Monto" over the amounts.
        auto* header = new QLabel(QStringLiteral("<b>%1</b>").arg(design.header), this);
        header->setWordWrap(true);
        lines->addWidget(header, 0, 1);
        lines->addWidget(new QLabel(QStringLiteral("<b>Monto</b>"), this), 0, 2,
                         Qt::AlignRight | Qt::AlignBottom);
    }
    std::vector<LineRow> rows;
    for (const FixedLine& line : design.lines)
        rows.push_back({design.kind == FixedLineKind::Ficta ? QString::number(line.itemBox) : QString(),
                        captionAsRead(line.caption)});
    rows_ = construyeLineas(this, lines, rows, design.totalCaption, static_cast<int>(rows.size()));
    setExitButton(rows_.cmdCancelar);
    for (std::size_t i = 0; i < rows_.TxtMonto.size(); ++i) {
        // The norm row is bound to open the legal-norm list rather than as a plain line, and is
        // left unlocked in the sent view.
        const bool norma = design.normaLine && static_cast<std::size_t>(*design.normaLine) == i;
        if (norma)
            enlazaNorma(*rows_.TxtMonto[i], [this] { abreLista(); });
        else
            enlazaLinea(*rows_.TxtMonto[i]);
        if (form_.enviada() && !norma)
            ui::lockField(*rows_.TxtMonto[i]);
    }
    // The exempt and non-taxable totals are locked; the imputed-rent total box is not.
    if (design.kind != FixedLineKind::Ficta)
        ui::lockField(*rows_.TxtTotal);
    if (form_.enviada())
        modoEnviada(rows_);
    // Connected before pull, which is why syncing_ is needed: without it the first load would call
    // setLine for every row.
    sigueLineas(this, form_, rows_, &syncing_);
    pull();

    connect(rows_.CmdGrabar, &QPushButton::clicked, this, ui::guarded([this] {
                if (form_.Aceptar())
                    done(QDialog::Accepted);
            }));
    connect(rows_.cmdCancelar, &QPushButton::clicked, this, ui::guarded([this] {
                form_.Cancelar();
                done(QDialog::Rejected);
            }));
}

void FixedLineWindow::pull() {
    // Keeps the change handlers from writing the reloaded texts back into the model while the
    // boxes are refilled.
    syncing_ = true;
    cargaLineas(form_, rows_);
    syncing_ = false;
}

void FixedLineWindow::abreLista() {
    const int caja = form_.cajaNorma();
    ui::TextBox* linea = TxtMonto(*form_.design().normaLine);
    // The callback puts the list's total into the norm line's box; with syncing_ off, that change
    // also reaches the model. Afterwards the model re-reads the norm box and pull refreshes every
    // row from the model.
    abreNorma_(caja, [linea](const QString& total) { linea->setText(total); });
    form_.despuesDeNorma();
    pull();
}

PerdidasWindow::PerdidasWindow(BoxFormContext context, QWidget* parent)
    : LineWindow(QStringLiteral("FrmPerdidas"), parent), form_(std::move(context)) {
    presenta(Perdidas::caption(), form_.helpContext());

    auto* outer = new QVBoxLayout(this);
    etiqueta_ = new QFrame(this);
    etiqueta_->setObjectName(QStringLiteral("FraEtiqueta"));
    auto* info = new QHBoxLayout(etiqueta_);
    auto* des = new QLabel(Perdidas::lblDes(), etiqueta_);
    des->setObjectName(QStringLiteral("lblDes"));
    des->setWordWrap(true);
    des->setFrameStyle(QFrame::Box | QFrame::Plain);
    cas152_ = new QLabel(form_.lblCas152(), etiqueta_);
    cas152_->setObjectName(QStringLiteral("lblCas152"));
    cas152_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cas152_->setFrameStyle(QFrame::Box | QFrame::Plain);
    info->addWidget(des, 3);
    info->addWidget(cas152_, 2);
    // The imported-losses frame shows only when the model found an amount above zero.
    etiqueta_->setVisible(form_.muestraInformacion());
    outer->addWidget(etiqueta_);

    auto* ejercicio = new QFrame(this);
    ejercicio->setObjectName(QStringLiteral("fraEjercicio"));
    auto* grid = new QGridLayout(ejercicio);
    std::vector<LineRow> rows;
    const auto items = form_.itemBoxes();
    for (int i = 0; i < 4; ++i)
        rows.push_back({QString::number(items[static_cast<std::size_t>(i)]), Perdidas::anio(i)});
    rows_ = construyeLineas(ejercicio, grid, rows, QStringLiteral("Total Pérdidas"), 4);
    setExitButton(rows_.cmdCancelar);
    outer->addWidget(ejercicio);
    for (ui::TextBox* box : rows_.TxtMonto) {
        enlazaLinea(*box);
        if (form_.enviada())
            ui::lockField(*box);
    }
    if (form_.enviada())
        modoEnviada(rows_);
    cargaLineas(form_, rows_);
    sigueLineas(this, form_, rows_, nullptr);

    // Closes as accepted even in the sent view or for an unknown box, where Aceptar writes
    // nothing.
    connect(rows_.CmdGrabar, &QPushButton::clicked, this, ui::guarded([this] {
                form_.Aceptar();
                done(QDialog::Accepted);
            }));
    connect(rows_.cmdCancelar, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

EjercicioAntWindow::EjercicioAntWindow(BoxFormContext context, QWidget* parent)
    : LineWindow(QStringLiteral("frmEjercicioAnt"), parent), form_(std::move(context)) {
    presenta(form_.caption(), EjercicioAnt::helpContext());

    auto* outer = new QVBoxLayout(this);
    auto* deduccion = new QFrame(this);
    deduccion->setObjectName(QStringLiteral("fraDeduccion"));
    auto* grid = new QGridLayout(deduccion);
    std::vector<LineRow> rows;
    for (int i = 0; i < EjercicioAnt::kLineas; ++i)
        rows.push_back({QString::number(EjercicioAnt::kItemBoxes[i]), EjercicioAnt::lbl117(i)});
    rows_ = construyeLineas(deduccion, grid, rows, QStringLiteral("Sub - Total"), 3);
    setExitButton(rows_.cmdCancelar);
    outer->addWidget(deduccion);
    // The sub-total box is styled like a disabled field with dark text, as are the lines the
    // income type rules out below.
    rows_.TxtTotal->setStyleSheet(QStringLiteral("background-color: palette(button);"));
    ui::keepDisabledTextDark(*rows_.TxtTotal);
    for (int i = 0; i < EjercicioAnt::kLineas; ++i) {
        ui::TextBox* box = TxtMonto(i);
        enlazaLinea(*box);
        // On focus an empty line stays empty, any other text shows its absolute number.
        connect(box, &ui::TextBox::gotFocus, this, ui::guarded([box] {
                    if (!box->text().isEmpty())
                        box->setText(textoAlEntrar(box->text()).remove(QLatin1Char('-')));
                }));
        if (form_.enviada()) {
            ui::lockField(*box);
        } else if (!form_.lineaHabilitada(i)) {
            box->setEnabled(false);
            box->setStyleSheet(QStringLiteral("background-color: palette(button);"));
            ui::keepDisabledTextDark(*box);
        }
    }
    if (form_.enviada())
        modoEnviada(rows_);
    cargaLineas(form_, rows_);
    sigueLineas(this, form_, rows_, nullptr);

    // Closes only when Aceptar returns true; a failed check leaves the dialog open.
    connect(rows_.CmdGrabar, &QPushButton::clicked, this, ui::guarded([this] {
                if (form_.Aceptar())
                    done(QDialog::Accepted);
            }));
    connect(rows_.cmdCancelar, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

// One total box edits the model directly and is disabled in the sent view; Salir closes only when
// the model's Salir returns true.
AmazoniaWindow::AmazoniaWindow(BoxFormContext context, QWidget* parent)
    : DetailForm(QStringLiteral("FrmAmazonia"), parent), form_(std::move(context)) {
    // The form has no help topic of its own.
    presenta(Amazonia::caption(), 0);
    auto* grid = new QGridLayout(this);
    auto* total = new ui::TextBox(this);
    total->setObjectName(QStringLiteral("txtTotal"));
    total->setAlignment(Qt::AlignRight);
    total->setText(form_.total());
    enlazaLinea(*total);
    total->setEnabled(!form_.enviada());
    auto* salir = new QPushButton(QStringLiteral("&Salir"), this);
    salir->setObjectName(QStringLiteral("cmdSalir"));
    salir->setAutoDefault(false);
    setExitButton(salir);
    grid->addWidget(new QLabel(QStringLiteral("Total"), this), 0, 0);
    grid->addWidget(total, 0, 1);
    grid->addWidget(salir, 1, 1, Qt::AlignRight);
    // Every change goes straight to the model; there is no separate total row.
    connect(total, &ui::TextBox::change, this, ui::guarded([this, total] { form_.setTotal(total->text()); }));
    connect(salir, &QPushButton::clicked, this, ui::guarded([this] {
                if (form_.Salir())
                    done(QDialog::Accepted);
            }));
}

} // namespace details::boxes
