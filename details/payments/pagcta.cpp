#include "details/payments/pagcta.h"

#include "app/input_checks.h"
#include "app/messages.h"
#include "details/payments/payment_forms.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_string.h"

namespace details::payments {

namespace {

const QString kError = QStringLiteral("Error");
const char* const kColumnasMonto[] = {"mto_sal",  "mto_com", "mto_otr",    "mto_sin_int",
                                      "mto_trib", "mto_int", "mto_tot_pag"};

QString montoGrid(const QVariant& v) {
    return montoMostrado(v, "#,###,###,##0.00");
}

} // namespace

ListDescription descripcionPagCta() {
    ListDescription d;
    d.table = kTablaPagCta;
    d.amountColumn = QStringLiteral("mto_trib");
    d.countsByBox = false;
    d.keyColumns = {"casilla", "per_tri", "num_for", "num_ord"};
    d.columns = {
        {"Período", "per_tri", [](const QVariant& v) { return periodoMostrado(v.toString()); }},
        {"Formulario", "num_for"},
        {"Orden/Operación", "num_ord"},
        {"Fecha de Pago", "fec_pago", fechaMostrada},
        {"Saldo a Favor", "mto_sal"},
        {"Compensación", "mto_com"},
        {"Otros Créditos", "mto_otr"},
        {"Pagos sin intereses", "mto_sin_int"},
        {"Total", "mto_trib", montoGrid},
        {"Intereses", "mto_int", montoGrid},
        {"Pago Total", "mto_tot_pag", montoGrid},
    };
    d.caption = QStringLiteral("Casilla 127 - Detalle de Pagos Directos de Impto a la Rta de 4ta Categoría.");
    d.frameCaption = QStringLiteral("Detalle de Pagos Directos de Impto a la Rta de 4ta Categoría.");
    d.totalCaption = QStringLiteral("Total monto pagado");
    d.writeBack = [](const ListForm& list, const ListContext& context) {
        escribeTotalSimple(list, context, 127);
    };
    return d;
}

PagCtaDetalle::PagCtaDetalle(DetailContext context)
    : context_(std::move(context)), formularios_(formulariosDeCasilla(context_.casilla)),
      periodo_(periodoVacio(context_.periodo)) {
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
    formulario_ = code;
    creditos_ = esFormularioCredito(code);
    for (int i = 0; i < 3; ++i)
        setMonto(i, QString());
}

void PagCtaDetalle::setMonto(int i, const QString& text) {
    QString& slot = monto_.at(static_cast<std::size_t>(i));
    if (slot == text)
        return;
    slot = text;
    if (i == 4 || i == 6)
        return;
    CalcularMontoTotal();
    CalcularMontoPago();
}

void PagCtaDetalle::CalcularMontoTotal() {
    if (vacio(monto(0)) && vacio(monto(1)) && vacio(monto(2)) && vacio(monto(3))) {
        setMonto(4, QString());
        return;
    }
    setMonto(4,
             vb::Format(valeMonto(monto(0)) + valeMonto(monto(1)) + valeMonto(monto(2)) + valeMonto(monto(3)),
                        "###,###,###,##0.#0"));
}

void PagCtaDetalle::CalcularMontoPago() {
    if (vacio(monto(4)) && vacio(monto(5))) {
        setMonto(6, QString());
        return;
    }
    setMonto(6, vb::Format(valeMonto(monto(4)) + valeMonto(monto(5)), "###,###,###,##0.#0"));
}

std::optional<PagCtaDetalle::Fallo> PagCtaDetalle::Valida_Datos() const {
    const PaymentKey key{periodo_, formulario_, orden_, fecha_};
    if (const auto campo =
            validaClavePago(key, context_.modo, context_.periodo, context_.today(),
                            QStringLiteral("¡El Período tributario no es Válido!"), caption())) {
        static constexpr Campo kCampos[] = {Campo::Periodo, Campo::Formulario, Campo::Orden, Campo::Fecha};
        return Fallo{kCampos[static_cast<int>(*campo)]};
    }
    const bool sinPago =
        esFormularioCredito(formulario_) ? vacio(monto(3)) : vacio(monto(3)) || valeMonto(monto(3)).isZero();
    if (sinPago) {
        app::MensajeError(QStringLiteral("Debe registrar el ") + etiqueta(3), kError);
        return Fallo{Campo::Monto3};
    }
    static constexpr int kRevisados[] = {0, 1, 2, 3, 5};
    for (const int i : kRevisados) {
        if (!app::ValidaDigitos(app::NormalizaMonto(monto(i)), kDigitosEnteros, 2, QString())) {
            app::MensajeError(QStringLiteral("El ") + etiqueta(i) + QStringLiteral(" no es válido"), kError);
            return Fallo{static_cast<Campo>(static_cast<int>(Campo::Monto0) + i)};
        }
    }
    return std::nullopt;
}

Grabado PagCtaDetalle::Graba_Datos() {
    RowWrite row;
    row.table = kTablaPagCta;
    row.key = clavePago(context_, periodo_, formulario_, orden_);
    // A payment is one whatever its box: the duplicate check leaves the box out.
    row.duplicateKey = {row.key.begin() + 1, row.key.end()};
    row.data.emplace_back(QStringLiteral("fec_pago"), fechaAlmacenada(fecha_));
    for (int i = 0; i < 7; ++i)
        row.data.emplace_back(QString::fromLatin1(kColumnasMonto[i]), montoAlmacenado(monto(i)));
    row.data.emplace_back(QStringLiteral("ind_importa"), QStringLiteral("0"));
    return grabaFila(context_.modo, row, caption(),
                     QStringLiteral("Los datos que desea registrar ya fueron ingresados. "));
}

void PagCtaDetalle::Captura_Datos() {
    const StoredRow& fila = *context_.fila;
    eligeFormulario(restauraIdentificacion(fila, formularios_, periodo_, orden_, fecha_));
    for (int i = 0; i < 7; ++i) {
        const QString text =
            montoMostrado(fila.value(QString::fromLatin1(kColumnasMonto[i])), "#,###,###,##0.00");
        if (!text.isEmpty())
            setMonto(i, text);
    }
    if (!esFormularioCredito(formulario_)) {
        for (int i = 0; i < 3; ++i)
            setMonto(i, QString());
    }
    claveBloqueada_ = true;
}

void PagCtaDetalle::Limpia_variables() {
    periodo_ = periodoVacio(context_.periodo);
    for (int i = 0; i < 6; ++i)
        setMonto(i, QString());
    eligeFormulario(QString());
    orden_.clear();
    fecha_ = kFechaVacia;
}

Resultado PagCtaDetalle::Aceptar() {
    return aceptaDetalle(
        context_, !Valida_Datos(), [this] { return Graba_Datos(); }, [this] { Limpia_variables(); });
}

} // namespace details::payments
