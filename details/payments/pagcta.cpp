/*
 * Defines the box 127 payment list and the editor for one payment with seven amounts. Amounts 0 to
 * 3 (three credits and the payment without interest) add up to amount 4, and amount 4 plus the
 * interest (5) gives the total paid (6). cambia recomputes both sums whenever an input amount
 * changes. The chosen payment form decides whether the three credit amounts take input, and each
 * new choice empties them. Graba_Datos writes the shared payment key, all seven amounts and an
 * import flag of "0".
 */
#include "details/payments/pagcta.h"

#include "app/input_checks.h"
#include "app/messages.h"
#include "details/common/messages.h"
#include "details/payments/payment_forms.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_string.h"

namespace details::payments {

namespace {

const QString kError = QStringLiteral("Error");
// The column order matches amount indexes 0 to 6. Graba_Datos and Captura_Datos pair each index
// with its column by position.
const char* const kColumnasMonto[] = {"mto_sal",  "mto_com", "mto_otr",    "mto_sin_int",
                                      "mto_trib", "mto_int", "mto_tot_pag"};

QString montoGrid(const QVariant& v) {
    return montoMostrado(v, "#,###,###,##0.00");
}

} // namespace

ListDescription descripcionPagCta() {
    ListDescription d;
    d.name = QStringLiteral("frmPagCta");
    d.table = kTablaPagCta;
    d.amountColumn = QStringLiteral("mto_trib");
    d.countsByBox = false;
    d.keyColumns = kCamposClavePago;
    // The grid begins with the shared payment key columns, and the amounts follow.
    d.columns = columnasClavePago();
    d.columns.insert(d.columns.end(),
                     {
                         {.field = "mto_sal", .caption = "Saldo a Favor"},
                         {.field = "mto_com", .caption = "Compensación"},
                         {.field = "mto_otr", .caption = "Otros Créditos"},
                         {.field = "mto_sin_int", .caption = "Pagos sin intereses"},
                         {.field = "mto_trib", .caption = "Total", .display = montoGrid},
                         {.field = "mto_int", .caption = "Intereses", .display = montoGrid},
                         {.field = "mto_tot_pag", .caption = "Pago Total", .display = montoGrid},
                     });
    d.caption = QStringLiteral("Casilla 127 - Detalle de Pagos Directos de Impto a la Rta de 4ta Categoría.");
    d.frameCaption = QStringLiteral("Detalle de Pagos Directos de Impto a la Rta de 4ta Categoría.");
    d.totalCaption = QStringLiteral("Total monto pagado");
    d.writeBack = [](const ListForm& list, const ListContext& context) {
        escribeTotalSimple(list, context, 127);
    };
    return d;
}

PagCtaDetalle::PagCtaDetalle(DetailContext context) : DetallePago(std::move(context)) {
    if (context_.modo == Modo::Modifica && context_.fila)
        Captura_Datos();
}

QString PagCtaDetalle::caption() const {
    return QStringLiteral("Casilla 127 - Detalle de Pagos Directos de Impto a la Rta de 4ta Categoría.");
}

QString PagCtaDetalle::etiqueta(int i) {
    static const QStringList labels = {"Saldo a favor aplicado",
                                       "Saldo a favor del exportador aplicado",
                                       "Otros créditos aplicados",
                                       "Pago sin Intereses",
                                       "Total",
                                       "Intereses:"};
    return labels.at(i);
}

void PagCtaDetalle::eligeFormulario(const QString& code) {
    DetallePago::eligeFormulario(code);
    // The flag is re-evaluated for every choice, so moving to a form without credits disables
    // them.
    creditos_ = esFormularioCredito(code);
    // The credit amounts are emptied on every choice, so values entered under the previous form
    // are not kept.
    for (int i = 0; i < 3; ++i)
        setMonto(i, QString());
}

void PagCtaDetalle::cambia(int i) {
    // Amounts 4 and 6 are the results of the two calculations, so a change to them triggers no
    // recalculation.
    if (i == 4 || i == 6)
        return;
    CalcularMontoTotal();
    CalcularMontoPago();
}

void PagCtaDetalle::CalcularMontoTotal() {
    // When all four inputs are empty, the total is left empty rather than set to 0.
    if (vacio(monto(0)) && vacio(monto(1)) && vacio(monto(2)) && vacio(monto(3))) {
        setMonto(4, QString());
        return;
    }
    // Empty inputs count as zero. For example, credits 100, empty, empty and a payment of 50 give
    // a total of 150.
    setMonto(4,
             vb::Format(valeMonto(monto(0)) + valeMonto(monto(1)) + valeMonto(monto(2)) + valeMonto(monto(3)),
                        "###,###,###,##0.#0"));
}

void PagCtaDetalle::CalcularMontoPago() {
    // When both the total and the interest are empty, the amount paid stays empty as well.
    if (vacio(monto(4)) && vacio(monto(5))) {
        setMonto(6, QString());
        return;
    }
    setMonto(6, vb::Format(valeMonto(monto(4)) + valeMonto(monto(5)), "###,###,###,##0.#0"));
}

std::optional<PagCtaDetalle::Fallo> PagCtaDetalle::Valida_Datos() const {
    // The payment key (period, form, order, date) is checked before any amount.
    if (auto fallo = validaClave(details::kPeriodoNoValido.trimmed()))
        return fallo;
    // For a credit form an explicit 0 payment passes and only an empty one fails. Any other form
    // needs a nonzero payment.
    const bool sinPago =
        esFormularioCredito(formulario()) ? vacio(monto(3)) : vacio(monto(3)) || valeMonto(monto(3)).isZero();
    if (sinPago) {
        app::MensajeError(QStringLiteral("Debe registrar el ") + etiqueta(3), kError);
        return Fallo{Campo::Monto3};
    }
    // The two computed amounts, 4 and 6, are not digit-checked.
    static constexpr int kRevisados[] = {0, 1, 2, 3, 5};
    for (const int i : kRevisados) {
        if (!app::ValidaDigitos(app::NormalizaMonto(monto(i)), kDigitosEnteros, 2, QString())) {
            app::MensajeError(QStringLiteral("El ") + etiqueta(i) + QStringLiteral(" no es válido"), kError);
            return Fallo{campoMonto(i)};
        }
    }
    return std::nullopt;
}

Grabado PagCtaDetalle::Graba_Datos() {
    // filaPago supplies the table, the key and the mode-dependent key values. The box is the first
    // key entry.
    RowWrite row = filaPago(kTablaPagCta);
    // A payment is one whatever its box: the duplicate check leaves the box out.
    row.duplicateKey = {row.key.begin() + 1, row.key.end()};
    // All seven amounts are stored, the computed ones included, each stripped of its display
    // formatting.
    for (int i = 0; i < 7; ++i)
        row.data.emplace_back(QString::fromLatin1(kColumnasMonto[i]), montoAlmacenado(monto(i)));
    row.data.emplace_back(QStringLiteral("ind_importa"), QStringLiteral("0"));
    return grabaFila(*context_.database, context_.modo, row, caption(), details::kDatosYaIngresados);
}

void PagCtaDetalle::Captura_Datos() {
    const StoredRow& fila = *context_.fila;
    capturaClave();
    for (int i = 0; i < 7; ++i) {
        const QString text =
            montoMostrado(fila.value(QString::fromLatin1(kColumnasMonto[i])), "#,###,###,##0.00");
        // An empty stored amount leaves the field as it was.
        if (!text.isEmpty())
            setMonto(i, text);
    }
    // For a form other than a credit form, the credit amounts are emptied even if the row stored
    // values for them.
    if (!esFormularioCredito(formulario())) {
        for (int i = 0; i < 3; ++i)
            setMonto(i, QString());
    }
}

void PagCtaDetalle::Limpia_variables() {
    limpiaClave();
    // Amounts 0 to 5 are cleared here.
    for (int i = 0; i < 6; ++i)
        setMonto(i, QString());
    // Choosing an empty code re-evaluates whether the credits take input and empties them again.
    eligeFormulario(QString());
}

} // namespace details::payments
