/*
 * Drives the payer header form for boxes whose rows have detail: choosing the document type,
 * typing the number and names, listing the payer's detail rows, and opening, deleting and closing
 * around them. The constructor loads the type list and voucher names and, for an existing payer,
 * its identity and rows. Nuevo and Modificar return a DetalleContexto for the entry form, whose
 * alGrabar calls back detalleGrabado to fix the identity and reload detalle_. Aceptar and Salir
 * run through cierraSiFalla. bModificado_ and nombresCambiados_ decide what Salir saves, deletes
 * or restores.
 */
#include "details/income/payer_form.h"

#include "app/messages.h"
#include "app/param_lookups.h"
#include "details/common/amounts.h"
#include "details/common/messages.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "platform/ui/shell.h"
#include "platform/validation/validacion.h"
#include "schema/param_codes.h"

#include <functional>

namespace details::income {

namespace {

// Pads the type to two digits; for example 6 gives "06".
QString dosDigitos(int tipo) {
    return QStringLiteral("%1").arg(tipo, 2, 10, QLatin1Char('0'));
}

// The name of a document type that the box's list does not offer: the first row whose code is the
// type's number ("6 " or "06" for 6; "- ", no number, is no type's).
QString nombreTipo(db::Database& base, int tipo) {
    QString funcion;
    for (const app::FilaParam& fila : app::FilasParam(base, schema::param::kTiposDocumento)) {
        bool numero = false;
        // Trimming lets "6 " match; the success flag stops a non-numeric code such as "- ", which
        // converts to 0, from matching type 0.
        if (vb::Trim(fila.argumento).toInt(&numero) == tipo && numero) {
            funcion = fila.funcion;
            break;
        }
    }
    // Without a matching row the name part is empty; for example type 6 gives "06  -  " followed
    // by at most 30 trimmed characters of the row's text.
    return dosDigitos(tipo) + QStringLiteral("  -  ") + vb::Left(funcion, 30).trimmed();
}

} // namespace

CabeceraForm::CabeceraForm(CabeceraContexto context)
    : context_(std::move(context)),
      tipos_(app::ItemsComboTipoDoc(base(), posicionTipos(context_.casilla), false)) {
    // Voucher names are keyed by their integer code and cut to 40 characters, for column 0 of the
    // detail grid.
    for (const app::FilaParam& cp : app::FilasParam(base(), schema::param::kComprobantes))
        nombresComprobante_[cp.argumento.toInt()] = vb::Left(cp.funcion, 40).trimmed();
    if (!context_.nueva && context_.fila) {
        const StoredRow& fila = *context_.fila;
        const int tipo = fila.value(QStringLiteral("tip_doc_ret")).toInt();
        pagador_.tipo = tipo;
        // indice_ is set only on a match, and the last matching entry wins.
        for (std::size_t i = 0; i < tipos_.size(); ++i)
            if (tipos_[i].code.toInt() == tipo)
                indice_ = static_cast<int>(i);
        // A type the box does not offer (an imported payer) stays the payer's own.
        if (indice_ < 0)
            tipoPropio_ = nombreTipo(base(), tipo);
        pagador_.numero = storedText(fila, QStringLiteral("num_doc_ret"));
        pagador_.nombres = {
            storedText(fila, QStringLiteral("des_ape_pat")), storedText(fila, QStringLiteral("des_ape_mat")),
            storedText(fila, QStringLiteral("des_nombres")), storedText(fila, QStringLiteral("des_razon"))};
        // The stored names are kept so that Salir can restore them when name changes are declined.
        nombresGuardados_ = pagador_.nombres;
        // An existing payer's number can no longer be edited; see numeroEditable.
        identidadFija_ = true;
        CargoDetalle();
    } else if (!muestraTipo()) {
        for (std::size_t i = 0; i < tipos_.size(); ++i)
            if (tipos_[i].code.toInt() == kRuc)
                eligeTipo(static_cast<int>(i));
    }
    // Whatever the setup did, the form starts unmodified.
    bModificado_ = false;
}

QString CabeceraForm::caption() const {
    const QString& c = context_.casilla;
    if (c == QLatin1String("108"))
        return QStringLiteral("Casilla 108 - Otras rentas de cuarta categoría");
    if (c == QLatin1String("111"))
        return QStringLiteral("Casilla 111 - Total Rentas de quinta categoría");
    if (c == QLatin1String("130"))
        return QStringLiteral("Casilla 130 - Impuesto retenido sobre Rentas de Cuarta categoría");
    if (c == QLatin1String("131"))
        return QStringLiteral("Casilla 131 - Impuesto retenido sobre Rentas de Quinta categoría");
    return QStringLiteral("Comprobantes de Pago");
}

QString CabeceraForm::frameCaption() const {
    const QString& c = context_.casilla;
    if (c == QLatin1String("108"))
        return QStringLiteral("Identificación del pagador de otras rentas de cuarta categoría");
    if (c == QLatin1String("130") || c == QLatin1String("131"))
        return QStringLiteral("Datos de Identificación del Agente de Retención");
    return QStringLiteral("Identificación del pagador de la renta");
}

QString CabeceraForm::detailFrameCaption() const {
    const QString& c = context_.casilla;
    if (c == QLatin1String("108"))
        return QStringLiteral("Detalle de Otras rentas de cuarta categoría");
    if (c == QLatin1String("111"))
        return QStringLiteral("Detalle de  rentas de quinta categoría");
    if (c == QLatin1String("130"))
        return QStringLiteral("Detalle de Impuesto retenido sobre Rentas de Cuarta categoría");
    if (c == QLatin1String("131"))
        return QStringLiteral("Detalle de Impuesto retenido sobre Rentas de Quinta categoría");
    return QStringLiteral("Detalle de comprobantes de pago ");
}

QString CabeceraForm::amountCaption() const {
    const QString& c = context_.casilla;
    if (c == QLatin1String("111"))
        return QStringLiteral("Remuneración Mensual percibida");
    if (c == QLatin1String("130") || c == QLatin1String("131"))
        return QStringLiteral("Monto retenido");
    return QStringLiteral("Ingreso Atribuido");
}

int CabeceraForm::helpTopic() const {
    return context_.casilla == QLatin1String("130") || context_.casilla == QLatin1String("131") ? 1042 : 1065;
}

bool CabeceraForm::muestraTipo() const {
    return details::income::muestraTipo(context_.casilla);
}

QString CabeceraForm::tipoTexto() const {
    if (indice_ >= 0)
        return tipos_[static_cast<std::size_t>(indice_)].text;
    return tipoPropio_;
}

bool CabeceraForm::numeroEditable() const {
    // The number can be typed only when the return is not sent, the identity is not yet fixed, a
    // type is chosen, and that type is neither kSinRuc, whose number is generated, nor
    // kConsolidado, which clears the number.
    if (context_.enviada || identidadFija_ || !pagador_.tipo)
        return false;
    return *pagador_.tipo != kSinRuc && *pagador_.tipo != kConsolidado;
}

bool CabeceraForm::nombresEditables() const {
    return !context_.enviada && pagador_.tipo.value_or(-1) != kConsolidado;
}

bool CabeceraForm::muestraRazon() const {
    const int tipo = pagador_.tipo.value_or(-1);
    // True only for kRuc, kSinRuc and kImportado; a missing type counts as -1 and gives false.
    return tipo == kRuc || tipo == kSinRuc || tipo == kImportado;
}

bool CabeceraForm::numeroAlfanumerico() const {
    // True when the character at position 71 of the type text (1-based, as vb::Mid counts) is "0".
    return vb::Mid(tipoTexto(), 71, 1) == QLatin1String("0");
}

int CabeceraForm::largoNumero() const {
    // With no type chosen, the length for type "6" is used.
    return app::LongitudDocumento(base(),
                                  pagador_.tipo ? QString::number(*pagador_.tipo) : QStringLiteral("6"));
}

void CabeceraForm::eligeTipo(int index) {
    // An out-of-range index leaves the choice unchanged.
    if (index < 0 || index >= static_cast<int>(tipos_.size()))
        return;
    indice_ = index;
    const int tipo = tipos_[static_cast<std::size_t>(index)].code.toInt();
    pagador_.tipo = tipo;
    if (tipo == kRuc)
        pagador_.numero.clear();
    // kSinRuc gets a number generated for the box, so the user never types it.
    if (tipo == kSinRuc)
        pagador_.numero = GeneraNumeroDeDocumento(base(), context_.casilla, false);
    if (tipo == kConsolidado) {
        pagador_.numero.clear();
        pagador_.nombres = {};
    }
    // An imported type is still selected; on a new payer the error shows at once, and
    // tipoImportadoBloquea then refuses the buttons.
    if (tipo == kImportado && context_.nueva)
        app::MensajeError(kSoloImportado, caption());
}

void CabeceraForm::escribeNumero(const QString& text) {
    // A typed number marks the header as modified, so leaving the form will ask about saving.
    bModificado_ = true;
    pagador_.numero = text;
}

void CabeceraForm::escribeNombre(int index, const QString& text) {
    // A corrected name is a change the payer must keep or give up on leaving.
    nombresCambiados_ = true;
    pagador_.nombres[static_cast<std::size_t>(index)] = text;
}

// Key of the payer's rows: the box, the type (-1 when none is chosen) and the number as typed.
ClavePagador CabeceraForm::clave() const {
    return {context_.casilla, pagador_.tipo.value_or(-1), pagador_.numero};
}

void CabeceraForm::CargoDetalle() {
    // Without a type there is no key to read by, so detalle_ becomes an empty recordset.
    detalle_ = pagador_.tipo ? detallePagador(base(), clave()) : db::Recordset();
}

QString CabeceraForm::celda(int row, int column) const {
    // Copies the recordset row into a field map so that each cell is read by field name.
    const StoredRow fila = [&] {
        StoredRow out;
        for (int c = 0; c < detalle_.columnCount(); ++c)
            out.insert(detalle_.columns().at(c), detalle_.value(row, c));
        return out;
    }();
    // Unparsable text becomes a default Decimal; values above zero print with grouping, and all
    // others are negated and printed in parentheses.
    const auto amount = [&](const QString& col) {
        const vb::Decimal v = vb::parseNumber(storedText(fila, col)).value_or(vb::Decimal());
        return v > vb::Decimal(0) ? vb::Format(v, "###,###,##0.#0")
                                  : vb::Format(vb::Decimal() - v, "(##,###,##0.#0)");
    };
    // Period rows fill only column 4, the withheld amount, and column 5, the period.
    if (!comprobantes()) {
        switch (column) {
        case 4:
            return amount(QStringLiteral("mto_retenido"));
        case 5:
            return storedText(fila, QStringLiteral("periodo"));
        default:
            return QString();
        }
    }
    switch (column) {
    case 0: {
        // The voucher type shows by name from nombresComprobante_, or as its number when the map
        // lacks it.
        const int tipoCp = fila.value(QStringLiteral("tip_cp")).toInt();
        const auto name = nombresComprobante_.find(tipoCp);
        return name != nombresComprobante_.end() ? name->second : QString::number(tipoCp);
    }
    case 1:
        return storedText(fila, QStringLiteral("num_serie_cp"));
    case 2:
        return storedText(fila, QStringLiteral("num_cp"));
    case 3: {
        const QString fecha = details::fechaMostrada(fila.value(QStringLiteral("fec_emision_cp")));
        // The stored date "01/01/1900" shows as an empty cell.
        return fecha == QLatin1String("01/01/1900") ? QString() : fecha;
    }
    case 4:
        return amount(QStringLiteral("mto_imp_cp"));
    case 5:
        return storedText(fila, QStringLiteral("periodo"));
    default:
        return QString();
    }
}

QString CabeceraForm::lblnumcom() const {
    // A payer not yet identified has no rows: 0 from the start.
    return QStringLiteral("Cantidad de registros : ") +
           QString::number(pagador_.tipo ? CanDet(base(), clave()) : 0);
}

bool CabeceraForm::tipoImportadoBloquea() {
    // Only new payers are blocked: no type gives kEligeTipo and an imported type gives
    // kSoloImportado, and in both cases the focus goes to the type.
    if (context_.nueva && (!pagador_.tipo || *pagador_.tipo == kImportado)) {
        app::MensajeError(pagador_.tipo ? kSoloImportado : kEligeTipo, caption());
        fallo_ = CampoCab::Tipo;
        return true;
    }
    return false;
}

bool CabeceraForm::identidadFalla() {
    // ValidaCab checks the payer's identity with the return's RUC; the failing field stays in
    // fallo_ for the focus.
    fallo_ = ValidaCab(base(), pagador_, true, context_.ruc, caption());
    return fallo_.has_value();
}

DetalleContexto CabeceraForm::contextoDetalle(Modo modo) {
    // Passes the payer key, the shown type text and the identity, so the entry form can label and
    // key its rows.
    DetalleContexto d;
    d.database = context_.database;
    d.casilla = context_.casilla;
    d.modo = modo;
    d.pagador = clave();
    d.tipoTexto = tipoTexto();
    d.datos = pagador_;
    d.ruc = context_.ruc;
    d.periodo = context_.periodo;
    d.today = context_.today;
    // The header form outlives its modal detail form.
    d.alGrabar = [this] { detalleGrabado(); };
    return d;
}

std::optional<DetalleContexto> CabeceraForm::Nuevo() {
    fallo_.reset();
    // The checks run in order: a sent or blocked return first, then the duplicate-payer test for a
    // new payer, then the identity checks; each one stops without opening anything.
    if (context_.enviada || tipoImportadoBloquea())
        return std::nullopt;
    if (context_.nueva && pagador_.tipo &&
        Repetido(base(), context_.casilla, *pagador_.tipo, pagador_.numero, true, caption()))
        return std::nullopt;
    if (identidadFalla())
        return std::nullopt;
    // Opening a detail counts as a change even if the entry form is then cancelled.
    bModificado_ = true;
    return contextoDetalle(Modo::Nuevo);
}

std::optional<DetalleContexto> CabeceraForm::Modificar(int row) {
    fallo_.reset();
    if (context_.enviada || tipoImportadoBloquea() || !pagador_.tipo)
        return std::nullopt;
    if (context_.nueva &&
        Repetido(base(), context_.casilla, *pagador_.tipo, pagador_.numero, false, caption()))
        return std::nullopt;
    // Either no stored detail for the payer or a row outside the loaded recordset gives
    // kNadaQueModificar.
    if (CanDet(base(), clave()) == 0 || row < 0 || row >= detalle_.rowCount()) {
        app::MensajeError(details::kNadaQueModificar, caption());
        return std::nullopt;
    }
    DetalleContexto d = contextoDetalle(Modo::Modifica);
    // The chosen row is copied into fila for the entry form.
    StoredRow fila;
    for (int c = 0; c < detalle_.columnCount(); ++c)
        fila.insert(detalle_.columns().at(c), detalle_.value(row, c));
    d.fila = fila;
    bModificado_ = true;
    return d;
}

bool CabeceraForm::Eliminar(int row) {
    fallo_.reset();
    if (context_.enviada || tipoImportadoBloquea() || !pagador_.tipo)
        return false;
    // This is set before the tests and the confirmation, so an attempted deletion counts as a
    // change when leaving.
    bModificado_ = true;
    if (context_.nueva &&
        Repetido(base(), context_.casilla, *pagador_.tipo, pagador_.numero, false, caption()))
        return false;
    if (CanDet(base(), clave()) == 0 || row < 0 || row >= detalle_.rowCount()) {
        app::MensajeError(details::kNadaQueEliminar, caption());
        return false;
    }
    // Only an explicit Yes deletes.
    if (ui::showMessage(details::kPreguntaEliminar, details::kTituloEliminarRegistro, ui::Icon::Question,
                        ui::Buttons::YesNo) != ui::Answer::Yes)
        return false;
    // per_tri is read before the branch because period rows are deleted by payer key and period.
    const QString perTri = detalle_.text(row, QStringLiteral("per_tri"));
    bool done = false;
    if (comprobantes()) {
        StoredRow fila;
        for (int c = 0; c < detalle_.columnCount(); ++c)
            fila.insert(detalle_.columns().at(c), detalle_.value(row, c));
        // Only this voucher, by its whole key, even among the payer's other type-99 vouchers.
        done = eliminaComprobante(base(), claveDeFila(clave(), fila));
    } else {
        done = eliminaPeriodo(base(), clave(), perTri);
    }
    // The grid is reloaded whether or not a row was deleted.
    CargoDetalle();
    return done;
}

void CabeceraForm::GrabarDet(bool conAviso) {
    // grabaCabecera writes the payer's header row; conAviso also shows the success message.
    grabaCabecera(base(), clave(), pagador_, conAviso);
    if (conAviso)
        validation::cValidacion().MuestraMensaje(details::kGrabadoConExito, caption(), 4, 1, 1);
}

namespace {

// Runs a button's work; a database failure is told as the detail forms tell it, and the form
// closes.
bool cierraSiFalla(const std::function<bool()>& boton) {
    try {
        return boton();
    } catch (const db::DbError& e) {
        // Returning true makes the caller close the form after the error has been shown.
        app::MensajeErrorDatos(e);
        return true;
    }
}

} // namespace

bool CabeceraForm::Aceptar() {
    return cierraSiFalla([this] { return acepta(); });
}

bool CabeceraForm::Salir() {
    return cierraSiFalla([this] { return sale(); });
}

bool CabeceraForm::acepta() {
    fallo_.reset();
    if (context_.enviada || tipoImportadoBloquea())
        return false;
    if (context_.nueva && pagador_.tipo &&
        Repetido(base(), context_.casilla, *pagador_.tipo, pagador_.numero, true, caption()))
        return false;
    if (identidadFalla())
        return false;
    // At least one detail row must exist before the header is saved.
    if (CanDet(base(), clave()) == 0) {
        app::MensajeError(QStringLiteral("Debe ingresar al menos un registro"), caption());
        return false;
    }
    // The sum is formatted without separators, and a text longer than 15 characters is refused
    // before saving; a missing sum counts as a default Decimal.
    const QString total = vb::Format(SumaMontoDet(base(), clave()).value_or(vb::Decimal()), "##########0.#0");
    if (total.size() > 15) {
        app::MensajeError(comprobantes()
                              ? QStringLiteral("La suma total de los comprobantes es demasiado grande")
                              : QStringLiteral("La suma total es demasiado grande"),
                          caption());
        return false;
    }
    // The header is saved with notice, and true tells the caller to close.
    GrabarDet(true);
    return true;
}

// Returns whether the form may close; false keeps it open.
bool CabeceraForm::sale() {
    fallo_.reset();
    // A sent return, like a payer without a type, leaves without writing anything.
    if (context_.enviada)
        return true;
    if (!pagador_.tipo)
        return true;
    // A new payer that repeats an existing one closes without writing anything.
    if (context_.nueva &&
        Repetido(base(), context_.casilla, *pagador_.tipo, pagador_.numero, false, caption()))
        return true;
    const int count = CanDet(base(), clave());
    const auto pregunta = [&](const QString& text) {
        return ui::showMessage(text, caption(), ui::Icon::Question, ui::Buttons::YesNo) == ui::Answer::Yes;
    };
    // A payer with a stored number but no detail rows is deleted after confirmation, and declining
    // keeps the form open; with an empty stored number and no rows, the form just closes.
    if (count == 0 && !clave().numeroGuardado().isEmpty()) {
        if (!pregunta(QStringLiteral(
                "No ha ingresado detalle de la casilla, Si sale se borrará este registro. ¿Esta seguro?")))
            return false;
        eliminar_RetPer(base(), clave());
        return true;
    }
    if (count > 0 && (bModificado_ || nombresCambiados_)) {
        const QString cambios = QStringLiteral("Los datos han sido modificados, Si desea conservar los "
                                               "cambios debe presionar SI ¿Desea guardar los cambios?");
        // A new payer with detail is either saved with notice or deleted together with its rows.
        if (context_.nueva) {
            if (pregunta(cambios))
                GrabarDet(true);
            else
                eliminar_RetPer(base(), clave());
            return true;
        }
        if (nombresCambiados_ && !pregunta(cambios)) {
            // The names go back to the stored ones; detail work still renews the total.
            pagador_.nombres = nombresGuardados_;
            nombresCambiados_ = false;
            if (bModificado_)
                GrabarDet(false);
            return true;
        }
        // Otherwise the identity must pass before the silent save; a failure keeps the form open
        // with fallo_ set.
        if (identidadFalla())
            return false;
        GrabarDet(false);
    }
    return true;
}

} // namespace details::income

namespace details::income {

// Called through alGrabar after each saved detail: from then on the identity is fixed, and the
// grid shows the new row.
void CabeceraForm::detalleGrabado() {
    identidadFija_ = true;
    CargoDetalle();
}

} // namespace details::income
