/*
 * Builds and fills the payment key boxes shared by the payment detail windows, templated on the
 * detail type so any detail offering the setters and getters used here fits. armaCajasPago creates
 * the period, form, order and date widgets and connects them to the detail; muestraClavePago
 * writes the detail back into them, and bloqueaClavePago locks the key. The handlers capture the
 * detail and the syncing flag by reference, so both must outlive the window.
 */
#pragma once

#include "app/combo_items.h"
#include "details/common/windows/detail_widgets.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/locked_field.h"
#include "platform/ui/masked_edit.h"
#include "schema/return_key.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>
#include <functional>

// The identification part both payment detail windows share: the period above, then the frame of
// payment form, order number and date, bound to the detail's setters.
namespace details::payments {

struct CajasPago {
    QGroupBox* frame1 = nullptr; // "Detalle de pagos": everything but the buttons
    // Layout of frame1; callers append their own frames to it below the identification frame.
    QVBoxLayout* inner = nullptr;
    ui::MaskedEdit* periodo = nullptr;
    ui::ComboBox* formulario = nullptr;
    ui::TextBox* orden = nullptr;
    ui::MaskedEdit* fecha = nullptr;
};

// `syncing` is the window's guard while it shows the detail; `pull` shows it again.
template <class Detalle>
CajasPago armaCajasPago(QWidget* window, Detalle& detalle, const bool& syncing, std::function<void()> pull,
                        const QString& formLabel, const QString& dateLabel) {
    CajasPago c;
    c.frame1 = new QGroupBox(QStringLiteral("Detalle de pagos"), window);
    c.frame1->setObjectName(QStringLiteral("Frame1"));
    c.periodo = cajaPeriodo(c.frame1, detalle.context().periodo);
    auto* frame2 =
        new QGroupBox(QStringLiteral("Datos de Identificación del pago a cuenta efectuado"), c.frame1);
    frame2->setObjectName(QStringLiteral("Frame2"));
    c.formulario = new ui::ComboBox(frame2);
    c.formulario->setObjectName(QStringLiteral("CboFormulario"));
    c.formulario->setEnterMovesOn(true);
    // Each code is shown as given but stored trimmed, which is the form muestraClavePago looks up.
    for (const QString& code : detalle.formularios())
        c.formulario->AddItem(code, code.trimmed());
    c.orden = cajaOrden(frame2);
    c.fecha = cajaFecha(frame2);
    auto* ident = new QFormLayout(frame2);
    ident->addRow(formLabel, c.formulario);
    ident->addRow(QStringLiteral("Número de Orden o Número de Operación"), c.orden);
    ident->addRow(dateLabel, c.fecha);
    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("Periodo tributario :"), c.periodo);
    c.inner = new QVBoxLayout(c.frame1);
    c.inner->addLayout(top);
    c.inner->addWidget(frame2);

    // Captured by reference: detalle and syncing are members of window, which is also the context
    // object, so the connections end with it.
    QObject::connect(c.periodo, &ui::TextBox::change, window, [&detalle, &syncing, box = c.periodo] {
        if (!syncing)
            detalle.setPeriodo(box->text());
    });
    QObject::connect(
        c.formulario, &ui::ComboBox::click, window, [&detalle, &syncing, pull, combo = c.formulario] {
            if (syncing)
                return;
            // No selection (index -1) sends an empty code instead of reading an item.
            detalle.eligeFormulario(combo->ListIndex() < 0 ? QString() : combo->ItemCode(combo->ListIndex()));
            pull();
        });
    QObject::connect(c.orden, &ui::TextBox::change, window, [&detalle, &syncing, box = c.orden] {
        if (!syncing)
            detalle.setOrden(box->text());
    });
    // Leaving the order box always notifies the detail and redraws, with no syncing check.
    QObject::connect(c.orden, &ui::TextBox::lostFocus, window, [&detalle, pull] {
        detalle.dejaOrden();
        pull();
    });
    QObject::connect(c.fecha, &ui::TextBox::change, window, [&detalle, &syncing, box = c.fecha] {
        if (!syncing)
            detalle.setFecha(box->text());
    });
    return c;
}

template <class Detalle> void muestraClavePago(const CajasPago& c, const Detalle& detalle) {
    ponTexto(c.periodo, detalle.periodo());
    // Looked up by trimmed code to match how the items were stored.
    eligeCodigo(c.formulario, detalle.formulario().trimmed());
    ponTexto(c.orden, detalle.orden());
    ponTexto(c.fecha, detalle.fecha());
}

// A drop-down list of a detail form: its items with their codes, Enter moving on.
inline ui::ComboBox* lista(QWidget* parent, const QString& name, const std::vector<app::ComboItem>& items) {
    auto* combo = new ui::ComboBox(parent);
    combo->setObjectName(name);
    for (const app::ComboItem& item : items)
        combo->AddItem(item.text, item.code);
    combo->setEnterMovesOn(true);
    return combo;
}

// Period, form and order are locked; the date stays editable.
inline void bloqueaClavePago(const CajasPago& c) {
    ui::lockField(*c.periodo);
    ui::lockField(*c.formulario);
    ui::lockField(*c.orden);
}

} // namespace details::payments
