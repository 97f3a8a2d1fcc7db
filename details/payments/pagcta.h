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

// frmPagCta / frmPagCtaDet: the fourth-category payments of box 127 with the credits applied to
// them, in TMP_F7716PAGCTA.
namespace details::payments {

inline const QString kTablaPagCta = QStringLiteral("TMP_F7716PAGCTA");

ListDescription descripcionPagCta();

// frmPagCtaDet without widgets.
class PagCtaDetalle {
public:
    enum class Campo {
        Periodo,
        Formulario,
        Orden,
        Fecha,
        Monto0,
        Monto1,
        Monto2,
        Monto3,
        Monto4,
        Monto5,
        Monto6
    };

    explicit PagCtaDetalle(DetailContext context);

    QString caption() const;
    static QString etiqueta(int i); // Label6(0) .. Label6(5)
    Modo modo() const { return context_.modo; }
    bool claveBloqueada() const { return claveBloqueada_; }
    // The three credit boxes take input (payment forms 7741 and 7743, or none chosen yet).
    bool creditosHabilitados() const { return creditos_; }

    const QStringList& formularios() const { return formularios_; }
    const QString& periodo() const { return periodo_; }
    const QString& formulario() const { return formulario_; }
    const QString& orden() const { return orden_; }
    const QString& fecha() const { return fecha_; }
    const QString& monto(int i) const { return monto_.at(static_cast<std::size_t>(i)); }

    void setPeriodo(const QString& text) { periodo_ = text; }
    // Choosing a payment form enables the credits for 7741 and 7743 and disables them for any
    // other; either way they are emptied.
    void eligeFormulario(const QString& code);
    void setOrden(const QString& text) { orden_ = text; }
    void dejaOrden() { orden_ = ordenAlSalir(orden_); }
    void setFecha(const QString& text) { fecha_ = text; }
    void setMonto(int i, const QString& text);

    void CalcularMontoTotal();
    void CalcularMontoPago();

    struct Fallo {
        std::optional<Campo> foco;
    };
    std::optional<Fallo> Valida_Datos() const;
    Grabado Graba_Datos();
    void Limpia_variables();

    Resultado Aceptar();

private:
    void Captura_Datos();

    DetailContext context_;
    QStringList formularios_;
    QString periodo_;
    QString formulario_;
    QString orden_;
    QString fecha_ = kFechaVacia;
    std::array<QString, 7> monto_;
    bool creditos_ = true;
    bool claveBloqueada_ = false;
};

} // namespace details::payments
