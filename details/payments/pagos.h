#pragma once

#include "details/payments/amounts.h"
#include "details/payments/context.h"
#include "details/payments/list_form.h"
#include "details/payments/payment_checks.h"
#include "details/payments/row_store.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// frmPagos / frmPagosDet: the direct payments of boxes 128 and 133 (box 133 also writes box 100)
// in TMP_F7716PAGOS.
namespace details::payments {

inline const QString kTablaPagos = QStringLiteral("TMP_F7716PAGOS");

// The list of box "128" or "133".
ListDescription descripcionPagos(const QString& casilla);

// frmPagosDet without widgets: the fields of one payment, its computed amounts, its checks and
// its save.
class PagosDetalle {
public:
    enum class Campo { Periodo, Formulario, Orden, Fecha, Monto0, Monto1, Monto2, Monto3 };

    // Modifica mode copies the chosen row in (Captura_Datos).
    explicit PagosDetalle(DetailContext context);

    const QString& Casilla() const { return context_.casilla; }
    Modo modo() const { return context_.modo; }
    QString caption() const;
    static QString etiqueta(int i); // Label1(0) .. Label1(3)
    bool muestraIngresos() const { return context_.casilla == u"133"; }
    // Box 133 with an income-first form: the income box stands above the payments.
    bool ingresoPrimero() const;
    bool claveBloqueada() const { return claveBloqueada_; }

    // The payment forms offered; a stored form outside the box's list is shown as it is.
    const QStringList& formularios() const { return formularios_; }

    const QString& periodo() const { return periodo_; }
    const QString& formulario() const { return formulario_; }
    const QString& orden() const { return orden_; }
    const QString& fecha() const { return fecha_; }
    const QString& monto(int i) const { return monto_.at(static_cast<std::size_t>(i)); }

    void setPeriodo(const QString& text) { periodo_ = text; }
    // Choosing a payment form ("" for none); the income-first forms put "0.00" into payment and
    // interest.
    void eligeFormulario(const QString& code);
    void setOrden(const QString& text) { orden_ = text; }
    void dejaOrden() { orden_ = ordenAlSalir(orden_); }
    void setFecha(const QString& text) { fecha_ = text; }
    // A change of TxtMonto(i), typed or by code; runs the computations.
    void setMonto(int i, const QString& text);
    // TxtMonto(0) or (3) takes the focus: its value is remembered, so reformatting does not
    // recompute the other box.
    void enfocaMonto(int i);

    void CalcularMontoTotal();
    void CalcularMontoPago();
    void CalcularPagoSinIntereses();

    // The checks in order; the first failure shows its message and names the field to focus
    // (nullopt: the focus stays).
    struct Fallo {
        std::optional<Campo> foco;
    };
    std::optional<Fallo> Valida_Datos() const;
    Grabado Graba_Datos();
    void Limpia_variables();

    // "&Aceptar" (see aceptaDetalle).
    Resultado Aceptar();
    // Where the focus goes after a refused "&Aceptar" (nullopt: it stays).
    std::optional<Campo> foco() const { return foco_; }

private:
    void Captura_Datos();
    void cambia(int i);

    DetailContext context_;
    QStringList formularios_;
    QString periodo_;
    QString formulario_;
    QString orden_;
    QString fecha_ = kFechaVacia;
    std::array<QString, 4> monto_;
    bool claveBloqueada_ = false;
    std::optional<Campo> foco_;
    bool bCargando_ = false;
    vb::Decimal dPagoAnterior_;
    vb::Decimal dGravadoAnterior_;
};

} // namespace details::payments
