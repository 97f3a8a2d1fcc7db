#pragma once

#include "details/common/list_form.h"
#include "details/payments/detail_base.h"

#include <QString>
#include <optional>

// frmPagos / frmPagosDet: the direct payments of boxes 128 and 133 (box 133 also writes box 100)
// in TMP_F7716PAGOS.
namespace details::payments {

inline const QString kTablaPagos = QStringLiteral("TMP_F7716PAGOS");

// The list of box "128" or "133".
ListDescription descripcionPagos(const QString& casilla);

enum class CampoPagos { Periodo, Formulario, Orden, Fecha, Monto0, Monto1, Monto2, Monto3 };

// frmPagosDet without widgets: the fields of one payment, its computed amounts, its checks and
// its save.
class PagosDetalle : public DetallePago<CampoPagos, 4> {
public:
    using Campo = CampoPagos;

    // Modifica mode copies the chosen row in (Captura_Datos).
    explicit PagosDetalle(DetailContext context);

    QString caption() const override;
    static QString etiqueta(int i); // Label1(0) .. Label1(3)
    bool muestraIngresos() const { return context_.casilla == u"133"; }
    // Box 133 with an income-first form: the income box stands above the payments.
    bool ingresoPrimero() const;

    // The income-first forms put "0.00" into payment and interest.
    void eligeFormulario(const QString& code) override;
    // TxtMonto(0) or (3) takes the focus: its value is remembered, so reformatting does not
    // recompute the other box.
    void enfocaMonto(int i);

    void CalcularMontoTotal();
    void CalcularMontoPago();
    void CalcularPagoSinIntereses();

    std::optional<Fallo> Valida_Datos() const override;
    Grabado Graba_Datos() override;
    void Limpia_variables() override;

private:
    void Captura_Datos();
    void cambia(int i) override;

    bool bCargando_ = false;
    vb::Decimal dPagoAnterior_;
    vb::Decimal dGravadoAnterior_;
};

} // namespace details::payments
