#pragma once

#include "app/combo_items.h"
#include "details/common/amounts.h"
#include "details/common/context.h"
#include "details/common/row_store.h"
#include "details/payments/payment_checks.h"
#include "details/payments/payment_forms.h"
#include "platform/ui/grid_column.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// What the payment detail models share. DetalleBase: the context and mode, and "&Aceptar" with
// the field the focus goes to after it. DetallePago: the key of a direct payment (period, payment
// form, order number, date) and its amounts. DetalleElegido: an item chosen from a list (a
// norm type, a country) with one amount.
namespace details::payments {

// The fields that find a direct payment's row: its box and its key.
inline const QStringList kCamposClavePago = {"casilla", "per_tri", "num_for", "num_ord"};

// The key of a direct payment as its list shows it first: period, payment form, order, date.
inline std::vector<ui::GridColumn> columnasClavePago() {
    return {{.field = "per_tri",
             .caption = "Período",
             .display = [](const QVariant& v) { return periodoMostrado(v.toString()); }},
            {.field = "num_for", .caption = "Formulario"},
            {.field = "num_ord", .caption = "Orden/Operación"},
            {.field = "fec_pago", .caption = "Fecha de Pago", .display = fechaMostrada}};
}

template <class Campo> class DetalleBase {
public:
    // The first failing check names the field for the focus (none: the focus stays).
    struct Fallo {
        std::optional<Campo> foco;
    };

    // `primero`: the first field, where the focus goes for the next new row or after a duplicate.
    DetalleBase(DetailContext context, Campo primero) : context_(std::move(context)), primero_(primero) {}
    virtual ~DetalleBase() = default;
    DetalleBase(const DetalleBase&) = delete;
    DetalleBase& operator=(const DetalleBase&) = delete;

    const DetailContext& context() const { return context_; }
    Modo modo() const { return context_.modo; }
    virtual QString caption() const = 0;

    // The checks in order; the first failure shows its message.
    virtual std::optional<Fallo> Valida_Datos() const = 0;
    virtual Grabado Graba_Datos() = 0;
    virtual void Limpia_variables() = 0;

    // "&Aceptar": the checks, the save, the list's reload; a new row then clears the inputs.
    virtual Resultado Aceptar() {
        const auto fallo = Valida_Datos();
        foco_ = fallo ? fallo->foco : std::nullopt;
        return aceptaDetalle(
            context_, !fallo,
            [this] {
                const Grabado g = Graba_Datos();
                if (g == Grabado::Duplicado)
                    foco_ = primero_;
                return g;
            },
            [this] {
                Limpia_variables();
                foco_ = primero_;
            });
    }
    // Where the focus goes after a refused or repeated "&Aceptar" (nullopt: it stays).
    std::optional<Campo> foco() const { return foco_; }

protected:
    DetailContext context_;

private:
    Campo primero_;
    std::optional<Campo> foco_;
};

// `Campo` starts with Periodo, Formulario, Orden, Fecha and Monto0, the amounts following it.
template <class Campo, std::size_t N> class DetallePago : public DetalleBase<Campo> {
public:
    explicit DetallePago(DetailContext context);

    bool claveBloqueada() const { return claveBloqueada_; }
    // The payment forms offered; a stored form outside the box's list is shown as it is.
    const QStringList& formularios() const { return formularios_; }
    const QString& periodo() const { return periodo_; }
    const QString& formulario() const { return formulario_; }
    const QString& orden() const { return orden_; }
    const QString& fecha() const { return fecha_; }
    const QString& monto(int i) const { return monto_.at(static_cast<std::size_t>(i)); }
    static constexpr Campo campoMonto(int i) {
        return static_cast<Campo>(static_cast<int>(Campo::Monto0) + i);
    }

    void setPeriodo(const QString& text) { periodo_ = text; }
    // Choosing a payment form ("" for none).
    virtual void eligeFormulario(const QString& code) { formulario_ = code; }
    void setOrden(const QString& text) { orden_ = text; }
    void dejaOrden() { orden_ = ordenAlSalir(orden_); }
    void setFecha(const QString& text) { fecha_ = text; }
    // A change of TxtMonto(i), typed or by code.
    void setMonto(int i, const QString& text) {
        QString& slot = monto_.at(static_cast<std::size_t>(i));
        if (slot == text)
            return;
        slot = text;
        cambia(i);
    }

protected:
    // What follows a changed amount.
    virtual void cambia(int i) = 0;
    // The key checks, with the form's period message.
    std::optional<typename DetalleBase<Campo>::Fallo> validaClave(const QString& mensajePeriodo) const;
    // The row with its key and payment date; the amounts are the form's.
    RowWrite filaPago(const QString& table) const;
    // The stored row's key into the fields, locked; its payment form is chosen.
    void capturaClave();
    void limpiaClave();

    std::array<QString, N> monto_;

private:
    QStringList formularios_;
    QString periodo_;
    QString formulario_;
    QString orden_;
    QString fecha_ = kFechaVacia;
    bool claveBloqueada_ = false;
};

template <class Campo> class DetalleElegido : public DetalleBase<Campo> {
public:
    // The amount box of both: "0.00" when entered blank, Enter only on a value.
    static inline const AmountBoxRules kReglasMonto{true, true, true};

    DetalleElegido(DetailContext context, Campo primero, std::vector<app::ComboItem> items)
        : DetalleBase<Campo>(std::move(context), primero), items_(std::move(items)) {}

    const std::vector<app::ComboItem>& items() const { return items_; }
    // The chosen item, -1 for none, and the description its label shows.
    int elegido() const { return elegido_; }
    const QString& descripcion() const { return descripcion_; }
    const QString& monto() const { return monto_; }
    void setMonto(const QString& text) { monto_ = text; }

protected:
    // Chooses item `index` (-1: none) and shows its description.
    void elige(int index) {
        elegido_ = index;
        descripcion_ = index >= 0 ? describe(items_.at(static_cast<std::size_t>(index))) : QString();
    }
    virtual QString describe(const app::ComboItem& item) const = 0;
    // The chosen item's code; "" for none.
    QString codigoElegido() const {
        return elegido_ >= 0 ? items_.at(static_cast<std::size_t>(elegido_)).code : QString();
    }

    std::vector<app::ComboItem> items_;
    QString monto_;

private:
    int elegido_ = -1;
    QString descripcion_;
};

template <class Campo, std::size_t N>
DetallePago<Campo, N>::DetallePago(DetailContext context)
    : DetalleBase<Campo>(std::move(context), Campo::Periodo),
      formularios_(formulariosDeCasilla(this->context_.casilla)),
      periodo_(periodoVacio(this->context_.periodo)) {}

template <class Campo, std::size_t N>
std::optional<typename DetalleBase<Campo>::Fallo>
DetallePago<Campo, N>::validaClave(const QString& mensajePeriodo) const {
    const PaymentKey key{periodo_, formulario_, orden_, fecha_};
    const DetailContext& c = this->context_;
    if (const auto campo =
            validaClavePago(key, c.modo, c.periodo, c.today(), mensajePeriodo, this->caption())) {
        static constexpr Campo kCampos[] = {Campo::Periodo, Campo::Formulario, Campo::Orden, Campo::Fecha};
        return typename DetalleBase<Campo>::Fallo{kCampos[static_cast<int>(*campo)]};
    }
    return std::nullopt;
}

template <class Campo, std::size_t N> RowWrite DetallePago<Campo, N>::filaPago(const QString& table) const {
    RowWrite row;
    row.table = table;
    row.key = clavePago(this->context_, periodo_, formulario_, orden_);
    row.duplicateKey = row.key;
    row.data.emplace_back(QStringLiteral("fec_pago"), fechaAlmacenada(fecha_));
    return row;
}

template <class Campo, std::size_t N> void DetallePago<Campo, N>::capturaClave() {
    eligeFormulario(restauraIdentificacion(*this->context_.fila, formularios_, periodo_, orden_, fecha_));
    claveBloqueada_ = true;
}

template <class Campo, std::size_t N> void DetallePago<Campo, N>::limpiaClave() {
    periodo_ = periodoVacio(this->context_.periodo);
    orden_.clear();
    fecha_ = kFechaVacia;
}

} // namespace details::payments
