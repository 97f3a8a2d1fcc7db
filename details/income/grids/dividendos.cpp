/*
 * Holds one dividend-withholding entry of TMP_F7712DIVID as form text: the RUC, the paying entity,
 * the payment date, the dividend and the withholding. The setters mark the entry changed, and a
 * changed dividend proposes the withholding again from the engine's tasaDividendos. The entra and
 * sale methods switch an amount between a plain integer while it is edited and a grouped form when
 * it is left. Aceptar validates, writes a row keyed by RUC and date through grabaFila, and clears
 * for the next entry through aceptaEntrada. In Modifica the chosen row is loaded at construction.
 */
#include "details/income/grids/dividendos.h"

#include "app/input_checks.h"
#include "app/messages.h"
#include "details/common/amounts.h"
#include "details/common/messages.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "platform/validation/validacion.h"
#include "returnform/return_engine.h"
#include "schema/return_key.h"

namespace details::income::grids {

namespace {

using details::kFechaVacia;

const QString kError = QStringLiteral("Error");

// An amount box's text as a number: separators ignored.
vb::Decimal valor(const QString& text) {
    return vb::Val(app::NormalizaMonto(text));
}

QString entero(const QString& text) {
    // Amounts are kept as whole numbers, so "1,234.4" gives "1234".
    return vb::Format(valor(text).round(0), "###########0");
}

QString conSeparadores(const QString& text) {
    // Blank text comes back unchanged, so an empty box stays empty instead of showing 0.
    return vb::Trim(text).isEmpty() ? text : vb::Format(valor(text).round(0), "###,###,###,##0");
}

} // namespace

QString propuestaRetencion(const QString& dividendo, const vb::Decimal& tasa) {
    // Only an empty dividend gives no proposal. For example, "10,000" with a tasa of 0.05 proposes
    // "500".
    if (dividendo.isEmpty())
        return {};
    return vb::Format((valor(dividendo) * tasa).round(0), "###,###,###,##0");
}

bool Valida_FechadeRetencion(const QString& fecha, int bOpc, const QDate& today) {
    const validation::cValidacion util;
    const QDate inicio = schema::inicioEjercicio();
    // The date must not be later than today or than the fiscal year's end, and not earlier than
    // its start. The kFechaVacia placeholder fails at once.
    const bool valida = fecha != kFechaVacia && util.ValidaRangoFecha(fecha, inicio, today) &&
                        util.ValidaRangoFecha(fecha, inicio, schema::finEjercicio());
    // Only bOpc 0 shows the message, so other values check silently.
    if (!valida && bOpc == 0)
        util.MuestraMensaje(QStringLiteral("La Fecha de Pago del Dividendo no es válida"), kError, 1, 1, 1);
    return valida;
}

RetencionesDetalle::RetencionesDetalle(GridContext context)
    : context_(std::move(context)), fecha_(kFechaVacia) {
    // Captura_Datos runs only when editing with a chosen row, and either way the entry starts out
    // unchanged.
    if (context_.modo == Modo::Modifica && context_.fila)
        Captura_Datos();
    cambios_ = false;
}

void RetencionesDetalle::Captura_Datos() {
    using details::montoMostrado;
    using details::storedText;
    const StoredRow& fila = *context_.fila;
    ruc_ = storedText(fila, QStringLiteral("num_RUC"));
    entidad_ = storedText(fila, QStringLiteral("des_entpagadora"));
    fecha_ = details::fechaMostrada(valorColumna(fila, QStringLiteral("fec_retenida")));
    // A stored date that yields no text falls back to kFechaVacia, the same value a new entry
    // starts with.
    if (fecha_.isEmpty())
        fecha_ = kFechaVacia;
    // The stored withholding is shown as it was kept, not proposed again.
    distribuido_ = montoMostrado(storedText(fila, QStringLiteral("mto_distribuido")), "###,###,###,##0");
    retenido_ = montoMostrado(storedText(fila, QStringLiteral("mto_retenido")), "###,###,###,##0");
}

void RetencionesDetalle::setRuc(const QString& text) {
    ruc_ = text;
    cambios_ = true;
}

void RetencionesDetalle::setEntidad(const QString& text) {
    entidad_ = text;
    cambios_ = true;
}

void RetencionesDetalle::setFecha(const QString& text) {
    fecha_ = text;
    cambios_ = true;
}

void RetencionesDetalle::setRetenido(const QString& text) {
    retenido_ = text;
    cambios_ = true;
}

void RetencionesDetalle::setDistribuido(const QString& text) {
    const bool eraVacio = distribuido_.isEmpty();
    const vb::Decimal antes = valor(distribuido_);
    distribuido_ = text;
    cambios_ = true;
    // The proposal is recomputed only when the dividend changes between empty and filled or
    // changes in value. Setting "1,000" after "1000" therefore keeps a withholding the user typed.
    if (text.isEmpty() != eraVacio || valor(text) != antes)
        retenido_ = propuestaRetencion(text, context_.engine->context().tasaDividendos);
}

void RetencionesDetalle::entraDistribuido() {
    if (!distribuido_.isEmpty())
        distribuido_ = app::NormalizaMonto(entero(distribuido_));
}

void RetencionesDetalle::entraRetenido() {
    // The withholding is rounded the same way, then parsed and formatted again without separators.
    if (!retenido_.isEmpty())
        retenido_ = vb::Format(valor(app::NormalizaMonto(entero(retenido_))), "###########0");
}

void RetencionesDetalle::saleDistribuido() {
    distribuido_ = conSeparadores(distribuido_);
}

void RetencionesDetalle::saleRetenido() {
    retenido_ = conSeparadores(retenido_);
}

std::optional<RetencionesDetalle::Campo> RetencionesDetalle::Valida_Datos() const {
    const validation::cValidacion util;
    const bool nuevo = context_.modo == Modo::Nuevo;
    const QString ruc = vb::Trim(ruc_);
    auto falla = [](const QString& message, Campo campo) {
        app::MensajeError(message, kError);
        return std::optional<Campo>(campo);
    };
    // The RUC is checked only for a new entry, because Modifica keys on the stored RUC. The checks
    // run in order — blank, the "20" prefix, the RUC length, the check digit — and the first
    // failure stops them.
    if (nuevo) {
        if (ruc.isEmpty())
            return falla(QStringLiteral("Debe registrar el número de RUC"), Campo::Ruc);
        if (!ruc.startsWith(QStringLiteral("20")))
            return falla(QStringLiteral("El número de RUC no aplica a la Distribución de dividendos"),
                         Campo::Ruc);
        if (!app::ValidaNumDoc(context_.base(), QStringLiteral("6"), ruc))
            return falla(QStringLiteral("Verifique la longitud del número de RUC"), Campo::Ruc);
        if (!util.ValidaRUC(ruc))
            return falla(QStringLiteral("El número de RUC es inválido"), Campo::Ruc);
    }
    if (vb::Trim(entidad_).isEmpty())
        return falla(QStringLiteral("Debe registrar la razón social"), Campo::Entidad);
    // Valida_FechadeRetencion shows its own message, so falla is not used here; the date is
    // checked only for a new entry.
    if (nuevo && !Valida_FechadeRetencion(fecha_, 0, context_.today()))
        return Campo::Fecha;
    // A zero dividend counts as missing, while a zero withholding passes because only blank text
    // is refused.
    if (vb::Trim(distribuido_).isEmpty() || valor(distribuido_).isZero())
        return falla(QStringLiteral("Debe registrar el Dividendo Percibido"), Campo::Distribuido);
    if (vb::Trim(retenido_).isEmpty())
        return falla(QStringLiteral("Debe registrar la retención"), Campo::Retenido);
    return std::nullopt;
}

Grabado RetencionesDetalle::Graba_Datos() {
    details::RowWrite row;
    row.table = QStringLiteral("TMP_F7712DIVID");
    // Modifica keys on the stored RUC and the date as it is now shown. The same pair is the
    // duplicate key passed with kDatosYaFueronIngresados.
    if (context_.modo == Modo::Modifica && context_.fila) {
        row.key = {
            {QStringLiteral("num_RUC"), details::storedText(*context_.fila, QStringLiteral("num_RUC"))},
            {QStringLiteral("fec_retenida"), details::fechaAlmacenada(fecha_)}};
    } else {
        row.key = {{QStringLiteral("num_RUC"), ruc_},
                   {QStringLiteral("fec_retenida"), details::fechaAlmacenada(fecha_)}};
    }
    row.duplicateKey = row.key;
    // Amounts are stored as rounded integers without separators, and the entity name is trimmed.
    row.data = {{QStringLiteral("des_entpagadora"), vb::Trim(entidad_)},
                {QStringLiteral("mto_distribuido"), entero(distribuido_)},
                {QStringLiteral("mto_retenido"), entero(retenido_)}};
    return details::grabaFila(context_.base(), context_.modo, row, kCaptionRetenciones,
                              details::kDatosYaFueronIngresados);
}

void RetencionesDetalle::Limpia_variables() {
    ruc_.clear();
    entidad_.clear();
    fecha_ = kFechaVacia;
    distribuido_.clear();
    retenido_.clear();
    cambios_ = false;
}

Resultado RetencionesDetalle::Aceptar() {
    // Validation runs before aceptaEntrada and is passed as a flag, while saving and clearing are
    // passed as callbacks.
    return aceptaEntrada(
        context_, !Valida_Datos().has_value(), [this] { return Graba_Datos(); },
        [this] { Limpia_variables(); }, cambios_);
}

Salida RetencionesDetalle::Salir() {
    // Aceptar is the save path passed to preguntaAlSalir, so a save chosen on exit runs the same
    // checks.
    return preguntaAlSalir(
        cambios_, [this] { return Aceptar(); }, details::kTituloConfirmaSalir, details::kPreguntaGuardar);
}

} // namespace details::income::grids
