/*
 * Holds the entry form's state for one amount per period of a payer, or for one donee or bank row,
 * from construction to save. The constructor sets the labels by box and fills valores from the
 * payer and, in Modifica, from the stored row. Aceptar validates valores through Valida_Datos,
 * then hands Graba_Datos and Limpia_variables to aceptaDetalle. Graba_Datos writes one of two
 * rows: a period row keyed by the payer, for class Periodos, or a header row keyed by RUC, where
 * box 519 also guards the donation date. context_.donees is the donee count shared by the checks
 * and the saves.
 */
#include "details/income/other_form.h"

#include "app/input_checks.h"
#include "app/messages.h"
#include "details/common/amounts.h"
#include "details/common/messages.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"

namespace details::income {

namespace {

// The typed text is normalized as an amount first, then converted to its stored form.
QString montoGuardado(const QString& text) {
    return details::montoAlmacenado(app::NormalizaMonto(text));
}

} // namespace

OtraForm::OtraForm(DetalleContexto context) : context_(std::move(context)) {
    const QString& c = context_.casilla;
    // Default labels; any box not matched below keeps them.
    valores.etiquetas = {QStringLiteral("Número de documento"), QStringLiteral("Apellidos y nombres"),
                         QStringLiteral("Monto atribuido")};
    const QString razonLarga = QStringLiteral("Apellidos y nombres, denominación o razón social");
    if (c == QLatin1String("108")) {
        // Box 108 widens the name label only when the payer's type text starts with the two
        // characters "06".
        if (vb::Left(context_.tipoTexto, 2) == QLatin1String("06"))
            valores.etiquetas[1] = razonLarga;
        valores.etiquetas[2] = QStringLiteral("Ingreso atribuido");
    } else if (c == QLatin1String("111")) {
        valores.etiquetas = {QStringLiteral("RUC"), razonLarga,
                             QStringLiteral("Remuneración Mensual percibida.")};
    } else if (c == QLatin1String("130") || c == QLatin1String("131")) {
        valores.etiquetas = {QStringLiteral("RUC"), razonLarga, QStringLiteral("Monto retenido")};
    } else if (c == QLatin1String("519")) {
        valores.etiquetas = {QStringLiteral("RUC de la entidad beneficiaria"),
                             QStringLiteral("Nombre o denominación de la entidad beneficiaria"),
                             QStringLiteral("Monto de la donación")};
    } else if (c == QLatin1String("522")) {
        valores.etiquetas = {QStringLiteral("RUC"), QStringLiteral("Razón Social"),
                             QStringLiteral("Monto Retenido al 31/12/") + context_.periodo};
    }
    // Empty period and date placeholders come first, so a new entry starts blank.
    valores.periodo = details::periodoVacio(context_.periodo);
    valores.fecha = details::kFechaVacia;
    // Period entries belong to the payer chosen in the header form: its type text (cut to 30
    // characters), its number and its displayed name are shown, not typed.
    if (esPeriodo()) {
        tipoMostrado = vb::Left(context_.tipoTexto, 30);
        valores.ruc = context_.pagador.numero;
        valores.razon = nombreMostrado(context_.pagador.tipo, context_.datos);
    }
    // Modifica without a row leaves the new-entry values in place.
    if (context_.modo == Modo::Modifica && context_.fila) {
        const StoredRow& fila = *context_.fila;
        if (esPeriodo()) {
            valores.periodo = details::periodoMostrado(storedText(fila, QStringLiteral("per_tri")));
            valores.monto = details::montoMostrado(fila.value(QStringLiteral("mto_retenido")));
        } else {
            valores.ruc = storedText(fila, QStringLiteral("num_doc_ret"));
            valores.razon = storedText(fila, QStringLiteral("des_razon"));
            valores.monto = details::montoMostrado(fila.value(QStringLiteral("mto_total")));
            // The stored date is kept in fechaOriginal_ because Graba_Datos needs it to find the
            // row when the date is changed; an empty displayed date keeps the blank placeholder.
            if (fechaVisible()) {
                fechaOriginal_ = details::fechaMostrada(fila.value(QStringLiteral("fec_donacion")));
                if (!fechaOriginal_.isEmpty())
                    valores.fecha = fechaOriginal_;
            }
        }
    }
}

QString OtraForm::caption() const {
    const QString& c = context_.casilla;
    if (c == QLatin1String("108"))
        return QStringLiteral("Detalle de la casilla 108 - Otras rentas de cuarta categoría");
    if (c == QLatin1String("111"))
        return QStringLiteral("Detalle de la Casilla 111 - Total Rentas de Quinta Categoría");
    if (c == QLatin1String("130"))
        return QStringLiteral(
            "Detalle de la Casilla 130 - Impuesto retenido sobre Rentas de Cuarta categoría");
    if (c == QLatin1String("131"))
        return QStringLiteral(
            "Detalle de la Casilla 131 - Impuesto retenido sobre Rentas de Quinta categoría");
    if (c == QLatin1String("519"))
        return QStringLiteral("Detalle de la Casilla 519 - Donaciones - Hasta el 10% de la casilla 517");
    // Any box not matched above, not only 522, gets the 522 caption.
    return QStringLiteral(
        "Detalle de la Casilla 522 - ITF (Impuesto a las Transacciones Financieras) - Ley 28194");
}

QString OtraForm::frameCaption() const {
    const QString& c = context_.casilla;
    if (c == QLatin1String("108"))
        return QStringLiteral("Detalle de cuarta categoría");
    if (c == QLatin1String("111"))
        return QStringLiteral("Detalle de rentas de quinta categoría");
    if (c == QLatin1String("130"))
        return QStringLiteral("Detalle de Impuesto Retenido sobre rentas de cuarta categoría");
    if (c == QLatin1String("131"))
        return QStringLiteral("Detalle de Impuesto Retenido sobre rentas de quinta categoría");
    if (c == QLatin1String("519"))
        return QStringLiteral("Detalle de las donaciones");
    // As with the caption, every unmatched box gets the bank frame caption.
    return QStringLiteral("Detalle de la Entidad Bancaria/Financiera");
}

QString OtraForm::identificationCaption() const {
    return context_.casilla == QLatin1String("519")
               ? QStringLiteral("Identificación del donante")
               : QStringLiteral("Identificación del pagador de la renta");
}

int OtraForm::helpTopic() const {
    const QString& c = context_.casilla;
    if (c == QLatin1String("130") || c == QLatin1String("131"))
        return 1042;
    return c == QLatin1String("519") ? 1064 : 1065;
}

bool OtraForm::muestraTipo() const {
    return context_.casilla == QLatin1String("108") || context_.casilla == QLatin1String("111");
}

details::Grabado OtraForm::Graba_Datos() {
    details::RowWrite row;
    const QString& c = context_.casilla;
    const bool nuevo = context_.modo == Modo::Nuevo;
    // In Modifica the stored per_tri goes into the key, so an edit never moves the row to another
    // period; periodoEditable allows the period to be typed only for new entries.
    if (esPeriodo()) {
        row.table = kPeriodos;
        const QString perTri = nuevo ? details::periodoAlmacenado(valores.periodo)
                                     : storedText(*context_.fila, QStringLiteral("per_tri"));
        // The payer number is written through numeroGuardado, its stored form, together with the
        // payer's type from the header form.
        row.key = {{QStringLiteral("casilla"), c},
                   {QStringLiteral("tip_doc_ret"), context_.pagador.tipo},
                   {QStringLiteral("num_RUC"), context_.pagador.numeroGuardado()},
                   {QStringLiteral("per_tri"), perTri}};
        row.duplicateKey = row.key;
        row.data = {{QStringLiteral("mto_retenido"), montoGuardado(valores.monto)}};
    } else {
        row.table = kCabecera;
        // Likewise, the RUC comes from the stored row in Modifica; header rows written here always
        // carry kRuc as their type.
        const QString ruc =
            nuevo ? valores.ruc.trimmed() : storedText(*context_.fila, QStringLiteral("num_doc_ret"));
        row.key = {{QStringLiteral("casilla"), c},
                   {QStringLiteral("tip_doc_ret"), kRuc},
                   {QStringLiteral("num_doc_ret"), ruc}};
        row.duplicateKey = row.key;
        row.data = {{QStringLiteral("des_razon"), valores.razon.trimmed()},
                    {QStringLiteral("mto_total"), montoGuardado(valores.monto)}};
        // For 519 the donation date joins the duplicate test, so one entity may hold donations on
        // different dates; in Modifica the key also carries the original date, which finds the
        // stored row while data writes the new one.
        if (c == QLatin1String("519")) {
            row.duplicateKey.emplace_back(QStringLiteral("fec_donacion"),
                                          details::fechaAlmacenada(valores.fecha));
            if (!nuevo)
                row.key.emplace_back(QStringLiteral("fec_donacion"),
                                     details::fechaAlmacenada(fechaOriginal_));
            row.data.emplace_back(QStringLiteral("fec_donacion"), details::fechaAlmacenada(valores.fecha));
        } else {
            // Every other box stores this fixed date in fec_donacion.
            row.data.emplace_back(QStringLiteral("fec_donacion"), QStringLiteral("1899-01-01"));
        }
    }
    // Every row saved here is marked with ind_importa "0".
    row.data.emplace_back(QStringLiteral("ind_importa"), QStringLiteral("0"));
    const QString duplicado = details::kDatosYaIngresados;
    // A changed donation date is tested against the donee's other dates.
    if (!nuevo && c == QLatin1String("519") && valores.fecha != fechaOriginal_) {
        // This runs only for a changed date: it counts the kCabecera rows that match the duplicate
        // key with the new date, and any match shows kDatosYaIngresados and returns before
        // grabaFila writes anything.
        const int count = context_.database
                              ->scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE %2")
                                           .arg(kCabecera, details::condicion(row.duplicateKey)),
                                       details::valores(row.duplicateKey))
                              .toInt();
        if (count > 0) {
            app::MensajeError(duplicado, caption());
            return details::Grabado::Duplicado;
        }
    }
    return details::grabaFila(*context_.database, context_.modo, row, caption(), duplicado);
}

details::Resultado OtraForm::Aceptar() {
    details::DetailContext dc;
    dc.modo = context_.modo;
    dc.recargaLista = context_.alGrabar;
    // fallo_ receives the refused field, if any; an empty fallo_ is what lets aceptaDetalle save.
    fallo_ = Valida_Datos(context_.casilla, valores, context_.modo == Modo::Nuevo, context_.donees,
                          context_.ruc, context_.today(), caption());
    // aceptaDetalle receives whether the checks passed, plus the save and clear steps as
    // callbacks; the opener's refresh travels in dc.recargaLista.
    const details::Resultado r = details::aceptaDetalle(
        dc, !fallo_, [this] { return Graba_Datos(); }, [this] { Limpia_variables(); });
    // Counting each saved donee keeps this form's later checks in step with the list, which is not
    // reread here.
    if (r == details::Resultado::Grabado && context_.casilla == QLatin1String("519"))
        ++context_.donees;
    return r;
}

void OtraForm::Limpia_variables() {
    // Period entries keep the payer's identity, so the next period can be typed at once; donee and
    // bank entries clear it.
    if (!esPeriodo()) {
        valores.ruc.clear();
        valores.razon.clear();
    }
    if (fechaVisible())
        valores.fecha = details::kFechaVacia;
    // The period goes back to the empty placeholder built from the return's period, as in the
    // constructor.
    valores.periodo = details::periodoVacio(context_.periodo);
    valores.monto.clear();
}

} // namespace details::income
