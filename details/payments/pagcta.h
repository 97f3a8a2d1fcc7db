#pragma once

#include "details/common/list_form.h"
#include "details/payments/detail_base.h"

#include <QString>
#include <optional>

// frmPagCta / frmPagCtaDet: the fourth-category payments of box 127 with the credits applied to
// them, in TMP_F7716PAGCTA.
namespace details::payments {

inline const QString kTablaPagCta = QStringLiteral("TMP_F7716PAGCTA");

ListDescription descripcionPagCta();

enum class CampoPagCta {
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

// frmPagCtaDet without widgets.
class PagCtaDetalle : public DetallePago<CampoPagCta, 7> {
public:
    using Campo = CampoPagCta;

    explicit PagCtaDetalle(DetailContext context);

    QString caption() const override;
    static QString etiqueta(int i); // the label of amount i, 0 to 5
    // The three credit boxes take input (payment forms 7741 and 7743, or none chosen yet).
    bool creditosHabilitados() const { return creditos_; }

    // Choosing a payment form enables the credits for 7741 and 7743 and disables them for any
    // other; either way they are emptied.
    void eligeFormulario(const QString& code) override;

    void CalcularMontoTotal();
    void CalcularMontoPago();

    std::optional<Fallo> Valida_Datos() const override;
    Grabado Graba_Datos() override;
    void Limpia_variables() override;

private:
    void Captura_Datos();
    void cambia(int i) override;

    bool creditos_ = true;
};

} // namespace details::payments
