/*
 * Backs the box-107 voucher detail form: it builds the type list, loads a stored voucher to change
 * it, reacts to type choices, and validates and saves through the shared detail helpers. The
 * constructor fills valores from context_.fila in Modifica mode. Aceptar runs ValidaDet and then
 * aceptaDetalle, which calls GrabarDet and, after a save, LimpiaTextos. Salir asks before closing
 * when cambiado is set. For a consolidated payer the stored type is 0, serie and numero are "0",
 * and the date is fixed.
 */
#include "details/income/voucher_form.h"

#include "app/messages.h"
#include "app/param_lookups.h"
#include "details/common/amounts.h"
#include "details/common/messages.h"
#include "details/income/entry_rules.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "platform/ui/shell.h"
#include "platform/validation/validacion.h"
#include "schema/param_codes.h"
#include "schema/return_key.h"

namespace details::income {

QString nombreMostrado(int tipo, const Pagador& datos) {
    // RUC and sin-RUC payers show the single name. Others show "A B,  C" from nombres
    // {"A","B","C"}, with two blanks after the comma.
    if (tipo == kRuc || tipo == kSinRuc)
        return datos.nombres[3];
    return datos.nombres[0] + QLatin1Char(' ') + datos.nombres[1] + QStringLiteral(",  ") + datos.nombres[2];
}

std::vector<app::ComboItem> tiposComprobante(db::Database& base) {
    std::vector<app::ComboItem> out;
    // The types this detail offers carry "1" at position 68.
    for (const app::FilaParam& fila : app::FilasParam(base, schema::param::kComprobantes, {.marca = 68})) {
        const QString& funcion = fila.funcion;
        // The code is fitted to two characters by RellenaDerecha and followed by five blanks, so a
        // description starts at character 8. descripcionDe relies on that position with Mid(item,
        // 8, 30).
        QString text =
            validation::cValidacion().RellenaDerecha(fila.argumento.trimmed(), 2) + QStringLiteral("     ");
        // The description is appended only when the first 15 characters of funcion are not blank.
        if (!vb::Left(funcion, 15).trimmed().isEmpty())
            text += vb::Left(funcion, 40);
        out.push_back({text, fila.argumento.trimmed()});
    }
    return out;
}

QString importeAlmacenado(const QString& importe, int tipoCp) {
    // Text that does not parse is stored as zero. A credit note is stored negated, and other types
    // as typed.
    const vb::Decimal value = vb::parseNumber(importe).value_or(vb::Decimal());
    return tipoCp == kNotaCredito ? vb::Format(vb::Decimal() - value, "###########.#0")
                                  : vb::Format(value, "############.#0");
}

ComprobanteForm::ComprobanteForm(DetalleContexto context)
    : context_(std::move(context)), tipos_(tiposComprobante(*context_.database)) {
    // A new voucher starts from the list's empty period and the empty date mask.
    valores.periodo = details::periodoVacio(context_.periodo);
    valores.fecha = details::kFechaVacia;
    if (context_.modo == Modo::Modifica && context_.fila) {
        const StoredRow& fila = *context_.fila;
        valores.periodo = details::periodoMostrado(storedText(fila, QStringLiteral("per_tri")));
        const int tipoCp = fila.value(QStringLiteral("tip_cp")).toInt();
        // The last list item whose code matches the stored tip_cp wins. A type missing from the
        // list leaves tipo_ at -1.
        for (std::size_t i = 0; i < tipos_.size(); ++i)
            if (tipos_[i].code.toInt() == tipoCp)
                tipo_ = static_cast<int>(i);
        if (!consolidado()) {
            valores.serie = storedText(fila, QStringLiteral("num_serie_cp"));
            valores.numero = storedText(fila, QStringLiteral("num_cp"));
            valores.fecha = details::fechaMostrada(fila.value(QStringLiteral("fec_emision_cp")));
        } else {
            tipo_ = -1;
        }
        const auto amount = vb::parseNumber(storedText(fila, QStringLiteral("mto_imp_cp")));
        if (amount)
            valores.importe =
                vb::Format(amount->isNegative() ? vb::Decimal() - *amount : *amount, "#########0.#0");
    }
    valores.tipoItem = tipo_ >= 0 ? tipos_[static_cast<std::size_t>(tipo_)].text : QString();
    // Loading values is not an edit, so Salir does not ask for an untouched voucher.
    cambiado = false;
}

int ComprobanteForm::codigoTipo() const {
    return codigoTipoComprobante(valores.tipoItem);
}

QString ComprobanteForm::descripcionDe(const QString& item) {
    return vb::Mid(item, 8, 30);
}

QString ComprobanteForm::descripcionTipo() const {
    return descripcionDe(valores.tipoItem);
}

void ComprobanteForm::eligeTipo(int index) {
    tipo_ = index;
    // An index outside the list clears the chosen item, and codigoTipo then gives 0.
    valores.tipoItem = index >= 0 && index < static_cast<int>(tipos_.size())
                           ? tipos_[static_cast<std::size_t>(index)].text
                           : QString();
    cambiado = true;
    // Changing an existing voucher, or choosing an item with a blank description, only records the
    // choice.
    if (context_.modo != Modo::Nuevo || descripcionTipo().trimmed().isEmpty())
        return;
    if (vaciaImporteAlElegir(valores.importe, codigoTipo()))
        valores.importe.clear();
    // Type 99 empties number, series, amount and date.
    if (codigoTipo() == 99) {
        valores.numero.clear();
        valores.serie.clear();
        valores.importe.clear();
        valores.fecha = details::kFechaVacia;
    }
}

details::Grabado ComprobanteForm::GrabarDet() {
    const int tipoCp = consolidado() ? 0 : codigoTipo();
    details::RowWrite row;
    row.table = kComprobantes;
    if (context_.modo == Modo::Modifica && context_.fila) {
        // The voucher's own stored key: nothing but its amount changes.
        row.key = columnas(claveDeFila(context_.pagador, *context_.fila));
    } else {
        ClaveComprobante clave;
        clave.pagador = context_.pagador;
        clave.perTri = details::periodoAlmacenado(valores.periodo);
        clave.tipoCp = tipoCp;
        clave.serie = consolidado() ? QStringLiteral("0") : valores.serie;
        clave.numero = consolidado() ? QStringLiteral("0") : numeroAlSalir(valores.numero, tipoCp);
        clave.fecha = details::fechaAlmacenada(consolidado() ? QStringLiteral("01/01/1900") : valores.fecha);
        row.key = columnas(clave);
    }
    // The duplicate check uses the full key, and a clash shows kComprobanteRepetido.
    row.duplicateKey = row.key;
    // Position 4 of columnas is tip_cp. In Modifica it holds the stored type, so the amount's sign
    // follows the stored voucher, not the current choice.
    const int tipoGuardado = row.key[4].second.toInt();
    row.data = {{QStringLiteral("mto_imp_cp"), importeAlmacenado(valores.importe, tipoGuardado)},
                {QStringLiteral("ind_importa"), QStringLiteral("0")}};
    return details::grabaFila(*context_.database, context_.modo, row, caption(),
                              details::kComprobanteRepetido);
}

details::Resultado ComprobanteForm::Aceptar() {
    details::DetailContext dc;
    dc.modo = context_.modo;
    dc.recargaLista = context_.alGrabar;
    // A set fallo_ names the failing field, and aceptaDetalle then treats the entry as refused.
    fallo_ = ValidaDet(*context_.database, context_.casilla, context_.pagador.tipo,
                       context_.pagador.numeroGuardado(), valores, context_.modo == Modo::Nuevo,
                       context_.today(), caption());
    const details::Resultado r = details::aceptaDetalle(
        dc, !fallo_, [this] { return GrabarDet(); }, [this] { LimpiaTextos(); });
    // After any non-refused outcome, the form holds no unsaved change.
    if (r != details::Resultado::Rechazado)
        cambiado = false;
    return r;
}

bool ComprobanteForm::Salir() {
    // Cleared so a stale failing field does not steer the focus after leaving.
    fallo_.reset();
    if (!cambiado)
        return true;
    switch (ui::showMessage(details::kPreguntaGuardarCambios, caption(), ui::Icon::Question,
                            ui::Buttons::YesNoCancel)) {
    // Yes saves first and closes only when that save ends in Cerrar. Cancel stays on the form; No
    // drops the change.
    case ui::Answer::Yes:
        return Aceptar() == details::Resultado::Cerrar;
    case ui::Answer::Cancel:
        return false;
    default:
        cambiado = false;
        return true;
    }
}

// Returns to a blank new voucher while keeping the context, so the next entry uses the same payer.
void ComprobanteForm::LimpiaTextos() {
    tipo_ = -1;
    valores = Comprobante{};
    valores.periodo = details::periodoVacio(context_.periodo);
    valores.fecha = details::kFechaVacia;
    cambiado = false;
}

} // namespace details::income
