/*
 * Checks the input of the income detail forms: a new payer header, a repeated payer, a voucher,
 * and donee, bank or period entries. Each check runs its tests in a fixed order and shows the
 * message of the first failure. It then returns the field that should get the focus, or nullopt
 * when everything passes. Messages go either through app::MensajeError or through the validation
 * component's message box.
 */
#include "details/income/checks.h"

#include "app/input_checks.h"
#include "app/messages.h"
#include "details/common/amounts.h"
#include "details/common/messages.h"
#include "details/common/row_store.h"
#include "platform/text/vb_date.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "platform/validation/validacion.h"
#include "schema/return_key.h"

namespace details::income {

namespace {

// The family's validation component: it keeps no state.
const validation::cValidacion kUtil;

// The component's message box of the forms.
void muestra(const QString& text, const QString& title) {
    kUtil.MuestraMensaje(text, title, 1, 1, 1);
}

} // namespace

std::optional<CampoCab> ValidaCab(db::Database& base, const Pagador& p, bool nuevoDecla,
                                  const QString& rucDeclarante, const QString& caption) {
    // A payer that is already stored is not checked again.
    if (!nuevoDecla)
        return std::nullopt;
    if (!p.tipo) {
        // No type chosen: nothing can be checked against it.
        app::MensajeError(kEligeTipo, caption);
        return CampoCab::Tipo;
    }
    const int tipo = *p.tipo;
    // Payers with a generated number or consolidated payers have no typed number or names to
    // check.
    if (tipo == kSinRuc || tipo == kConsolidado)
        return std::nullopt;
    const auto falla = [&](const QString& text, CampoCab campo) {
        app::MensajeError(text, caption);
        return std::optional<CampoCab>(campo);
    };
    const QString numero = p.numero.trimmed();
    // The declarant's own RUC is refused before its length or check digit is tested.
    if (tipo == kRuc && p.numero == rucDeclarante)
        return falla(details::kRucDelDeclarante, CampoCab::Numero);
    // The type goes to ValidaNumDoc as text, for example 6 becomes "6", together with the trimmed
    // number.
    if (!app::ValidaNumDoc(base, QString::number(tipo), numero))
        return falla(tipo == kRuc ? details::kLongitudRuc : details::kLongitudDocumento, CampoCab::Numero);
    if (tipo == kRuc && !kUtil.ValidaRUC(numero))
        return falla(details::kRucNoValido, CampoCab::Numero);
    // Types other than RUC and imported are persons and need a paternal or maternal surname
    // (nombres[0] or [1]) plus given names (nombres[2]). RUC and imported payers need the business
    // name (nombres[3]).
    if (tipo != kRuc && tipo != kImportado) {
        if (p.nombres[0].trimmed().isEmpty() && p.nombres[1].trimmed().isEmpty())
            return falla(QStringLiteral("Debe ingresar el apellido paterno o el apellido materno"),
                         CampoCab::Paterno);
        if (p.nombres[2].trimmed().isEmpty())
            return falla(QStringLiteral("Debe ingresar los nombres"), CampoCab::Nombres);
    } else if (p.nombres[3].trimmed().isEmpty()) {
        return falla(QStringLiteral("Debe ingresar la razón social"), CampoCab::Razon);
    }
    return std::nullopt;
}

bool Repetido(db::Database& base, const QString& casilla, int tipo, const QString& numero, bool mensaje,
              const QString& caption) {
    // The key uses the stored form of the number, so a consolidated payer is searched as "0"
    // whatever was typed.
    const details::Columns key{{QStringLiteral("casilla"), casilla},
                               {QStringLiteral("tip_doc_ret"), tipo},
                               {QStringLiteral("num_doc_ret"), numeroAlmacenado(tipo, numero)}};
    const int count =
        base.scalar(
                QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE %2").arg(kCabecera, details::condicion(key)),
                details::valores(key))
            .toInt();
    if (count == 0)
        return false;
    // A repeat returns true even when mensaje is false; only the message is then left out.
    if (mensaje)
        muestra(QStringLiteral("Ya se ingresó este tipo y número de documento"), caption);
    return true;
}

int codigoTipoComprobante(const QString& item) {
    // The voucher type code is the value of the item's first two characters, for example an item
    // starting "07" gives 7.
    return static_cast<int>(vb::Val(vb::Left(item, 2)).toInt64());
}

namespace {

bool existeComprobante(db::Database& base, const QString& casilla, int tipoPagador,
                       const QString& numeroPagador, const Comprobante& c, const QDate& today) {
    details::Columns key{{QStringLiteral("casilla"), casilla},
                         {QStringLiteral("tip_doc_ret"), tipoPagador},
                         {QStringLiteral("per_tri"), details::periodoAlmacenado(c.periodo)},
                         {QStringLiteral("tip_cp"), codigoTipoComprobante(c.tipoItem)}};
    // A consolidated payer's vouchers match on box, payer type, period and voucher type alone.
    // Other payers also match on their number, the series and the voucher number.
    if (tipoPagador != kConsolidado) {
        key.emplace_back(QStringLiteral("num_doc_ret"), numeroPagador);
        key.emplace_back(QStringLiteral("num_serie_cp"), c.serie);
        key.emplace_back(QStringLiteral("num_cp"), c.numero);
        // The emission date joins the key only when it is within range, so a bad date does not
        // hide an existing voucher; ValidaDet reports that date later.
        if (kUtil.ValidaRangoFecha(c.fecha, QDate(1900, 1, 1), today))
            key.emplace_back(QStringLiteral("fec_emision_cp"), details::fechaAlmacenada(c.fecha));
    }
    return base.scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE %2")
                           .arg(kComprobantes, details::condicion(key)),
                       details::valores(key))
               .toInt() > 0;
}

} // namespace

std::optional<CampoDet> ValidaDet(db::Database& base, const QString& casilla, int tipoPagador,
                                  const QString& numeroPagador, const Comprobante& c, bool nuevo,
                                  const QDate& today, const QString& caption) {
    // error shows its message through app::MensajeError and componente through the validation
    // component's box. Both return the field to focus, and CampoDet::Ninguno means no particular
    // field.
    const auto error = [&](const QString& text, CampoDet campo, const QString& title = {}) {
        app::MensajeError(text, title.isEmpty() ? caption : title);
        return std::optional<CampoDet>(campo);
    };
    const auto componente = [&](const QString& text, CampoDet campo) {
        muestra(text, caption);
        return std::optional<CampoDet>(campo);
    };
    // 1
    if (nuevo && existeComprobante(base, casilla, tipoPagador, numeroPagador, c, today))
        return componente(details::kComprobanteRepetido, CampoDet::Ninguno);
    // 2
    if (!kUtil.ValidaRangoPeriodo(c.periodo, QStringLiteral("01/") + schema::ejercicio(),
                                  schema::finEjercicio()))
        return error(QStringLiteral("¡El Período  no es Válido! "), CampoDet::Periodo,
                     QStringLiteral("Error"));
    // 3: the consolidated payer has no voucher identity.
    if (tipoPagador != kConsolidado) {
        // 4
        if (c.tipoItem.trimmed().isEmpty())
            return error(QStringLiteral("Elija el tipo del comprobante de pago"), CampoDet::Tipo);
        // 5
        const QString serie = c.serie.trimmed();
        // The trimmed series must have at least four characters; a longer series passes this test.
        if (serie.size() < 4)
            return error(QStringLiteral("El número de serie del comprobante de pago no es válido"),
                         CampoDet::Serie);
        // 6, 7
        if (c.numero.trimmed().isEmpty())
            return error(QStringLiteral("El número del comprobante de pago no es válido"), CampoDet::Numero);
        // The number must be greater than zero, so "000" passes the emptiness test but fails this
        // one.
        if (!(vb::Val(c.numero) > vb::Decimal(0)))
            return error(QStringLiteral("El número del  comprobante de pago no puede ser cero"),
                         CampoDet::Numero);
        // 8
        if (!kUtil.ValidaRangoFecha(c.fecha, QDate(1900, 1, 1), today)) {
            // For an out-of-range date, the message depends on why it failed: a date that is not
            // in the future is simply invalid, otherwise it is later than the system date.
            return componente(app::ValidaFechaNoFutura(c.fecha, today)
                                  ? QStringLiteral("La fecha no es válida")
                                  : details::kFechaPosteriorAlSistema,
                              CampoDet::Fecha);
        }
        if (!app::ValidaFechaNoFutura(c.fecha, today))
            return componente(details::kFechaPosteriorAlSistema, CampoDet::Fecha);
        const QDate fecha = vb::parseDmy(c.fecha).value_or(QDate());
        // The emission month is written as the year followed by a two-digit month, for example
        // month 3 of year Y gives Y then "03". Its integer value is compared with the integer
        // value of the stored period.
        const QString mesEmision =
            QString::number(fecha.year()) +
            kUtil.RellenaIzquierda(QString::number(fecha.month()), 2, QStringLiteral("0"));
        if (mesEmision.toInt() > details::periodoAlmacenado(c.periodo).toInt())
            return componente(
                QStringLiteral("La fecha del comprobante de pago no puede ser mayor al período tributario"),
                CampoDet::Fecha);
        // 9: electronic series exist from 20/10/2008 on.
        if (vb::Format(fecha, "yyyymmdd") >= QLatin1String("20081020")) {
            // A series containing an E is refused unless it starts with one; a series with no E
            // passes.
            if (serie.contains(QLatin1Char('E')) && !serie.startsWith(QLatin1Char('E')))
                return error(
                    QStringLiteral("Si la serie no es númerica el documento debe empezar con la letra E"),
                    CampoDet::Serie);
        } else if (!kUtil.ValidaNumero(c.serie, false, 0, 0)) {
            return error(QStringLiteral("Número de serie no corresponde al período tributario"),
                         CampoDet::Serie);
        }
    }
    // 10
    if (!vb::IsNumeric(c.importe))
        return componente(QStringLiteral("Ingrese el valor total del comprobante de pago"),
                          CampoDet::Importe);
    // IsNumeric has already passed, so the zero fallback is only a guard.
    const vb::Decimal importe = vb::parseNumber(c.importe).value_or(vb::Decimal());
    if (!(importe > vb::Decimal(0)))
        return componente(QStringLiteral("El valor total del comprobante de pago debe ser mayor a cero"),
                          CampoDet::Importe);
    // A credit note (type "07") is limited to 14 characters of formatted amount, and any other
    // type to 15.
    const qsizetype limite = vb::Left(c.tipoItem, 2) == QLatin1String("07") ? 14 : 15;
    if (vb::Format(importe, "###########0.#0").size() > limite)
        return error(QStringLiteral("El valor total del comprobante de pago es invalido"), CampoDet::Importe);
    return std::nullopt;
}

bool Valida_FechadeDonacion(const QString& fecha, int bOpc, const QDate& today) {
    // The date must not be the empty date, and it must lie from the start of the fiscal year to
    // both today and the end of the fiscal year. A date after today or after the year's end fails.
    const bool ok = fecha != details::kFechaVacia &&
                    kUtil.ValidaRangoFecha(fecha, schema::inicioEjercicio(), today) &&
                    kUtil.ValidaRangoFecha(fecha, schema::inicioEjercicio(), schema::finEjercicio());
    // Only bOpc 0 shows the message; any other value checks silently.
    if (!ok && bOpc == 0)
        muestra(QStringLiteral("La Fecha de donación no es válida"), QStringLiteral("Error"));
    return ok;
}

// The checks apply to the box's class. A new header-only row must have a RUC (with the donee cap
// for 519). A new period row needs a valid period, and every header-only row needs a business
// name. Box 519 needs a donation date, and every entry needs a non-zero amount within the digit
// limit. e.etiquetas names the RUC, business-name and amount fields in the messages.
std::optional<CampoOtras> Valida_Datos(const QString& casilla, const OtraEntrada& e, bool nuevo, int donees,
                                       const QString& rucDeclarante, const QDate& today,
                                       const QString& caption) {
    // error titles its box "Error", while caja uses the form's caption.
    const QString titulo = QStringLiteral("Error");
    const auto error = [&](const QString& text, CampoOtras campo) {
        app::MensajeError(text, titulo);
        return std::optional<CampoOtras>(campo);
    };
    const auto caja = [&](const QString& text, CampoOtras campo) {
        app::MensajeError(text, caption);
        return std::optional<CampoOtras>(campo);
    };
    const Clase clase = claseDe(casilla);
    if (nuevo && clase == Clase::SoloCabecera) {
        // A new donee of box 519 is refused once donees reaches kMaxDonatarios.
        if (casilla == QLatin1String("519") && donees >= kMaxDonatarios)
            return caja(kTopeDonatarios, CampoOtras::Ruc);
        const QString ruc = e.ruc.trimmed();
        if (ruc.isEmpty())
            return error(QStringLiteral("Registre el ") + e.etiquetas[0], CampoOtras::Ruc);
        if (ruc.size() != 11)
            return error(QStringLiteral("La longitud del ") + e.etiquetas[0] +
                             QStringLiteral(" debe ser de once dígitos"),
                         CampoOtras::Ruc);
        if (!kUtil.ValidaRUC(ruc))
            return caja(details::kRucNoValido, CampoOtras::Ruc);
        if (ruc == rucDeclarante)
            return error(
                QStringLiteral("El ") + e.etiquetas[0] +
                    (casilla == QLatin1String("519")
                         ? QStringLiteral(" no debe ser igual al RUC del declarante ")
                         : QStringLiteral(" de la Entidad Bancaria / Financiera no debe ser igual al RUC "
                                          "del declarante ")),
                CampoOtras::Ruc);
    }
    if (nuevo && clase == Clase::Periodos &&
        !kUtil.ValidaRangoPeriodo(e.periodo, QStringLiteral("01/") + schema::ejercicio(),
                                  schema::finEjercicio()))
        return error(details::kPeriodoNoValido, CampoOtras::Periodo);
    if (clase == Clase::SoloCabecera && e.razon.trimmed().isEmpty())
        return error(QStringLiteral("Debe registrar la ") + e.etiquetas[1], CampoOtras::Razon);
    // The message has already been shown by Valida_FechadeDonacion, which is called with bOpc 0.
    if (casilla == QLatin1String("519") && !Valida_FechadeDonacion(e.fecha, 0, today))
        return CampoOtras::Fecha;
    const QString monto = e.monto.trimmed();
    // An empty amount, or one whose normalized value is zero, is refused.
    if (monto.isEmpty() || vb::Val(app::NormalizaMonto(monto)).isZero())
        return error(QStringLiteral("Debe registrar el ") + e.etiquetas[2], CampoOtras::Monto);
    // An amount outside the digit limits that ValidaDigitos applies returns Monto without a
    // message from this function.
    if (!app::ValidaDigitos(app::NormalizaMonto(monto), 10, 2))
        return CampoOtras::Monto;
    return std::nullopt;
}

} // namespace details::income
