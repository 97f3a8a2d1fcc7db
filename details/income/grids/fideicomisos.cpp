/*
 * Edits one trust-investment entry without widgets. The constructor loads the document-type,
 * patrimony and trust-type item lists, and in modify mode copies the stored row into the fields.
 * Each choice is kept as an index into its list, and the fixed-column helpers cut the chosen
 * item's text into a code, name, length or description. Aceptar runs Valida_Datos, then
 * Graba_Datos writes the row under its six-column key, and Limpia_variables empties the entry;
 * Salir asks before leaving when cambios_ is set by the text setters or a document choice.
 */
#include "details/income/grids/fideicomisos.h"

#include "app/input_checks.h"
#include "app/messages.h"
#include "details/common/amounts.h"
#include "details/common/messages.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "platform/validation/validacion.h"
#include "returnform/return_engine.h"
#include "schema/param_codes.h"

namespace details::income::grids {

namespace {

const QString kError = QStringLiteral("Error");
// One set of rules serves the balance box both while typing and on entering it.
const details::AmountBoxRules kReglasSaldo{true, true, true};

// The family's message texts 1 and 9, with this program's own when the table lacks them.
QString mensajeCodigo(db::Database& base, int code) {
    const QString text = app::DescripcionError(base, code);
    if (!text.isEmpty())
        return text;
    // Only codes 1 and 9 are asked for here, so every code other than 1 falls back to the
    // document-type text.
    return code == 1 ? details::kRucNoValido : QStringLiteral("El tipo de documento no es válido");
}

} // namespace

// When nothing is chosen, item() gives an empty text, so these cuts give empty texts and
// longitudTipoDoc reads an empty field.
QString codigoTipoDoc(const QString& item) {
    return item.left(2);
}
QString nombreTipoDoc(const QString& item) {
    return item.mid(6, 40).trimmed();
}
int longitudTipoDoc(const QString& item) {
    return static_cast<int>(vb::Val(item.mid(67, 2)).toInt64());
}
QString tipoDatoTipoDoc(const QString& item) {
    return item.mid(70, 1);
}
QString codigoParam(const QString& item) {
    return item.left(1);
}
QString descripcionParam(const QString& item) {
    return item.mid(6, 72).trimmed();
}

// Reads the same six columns, with the same text or whole-number types, that Graba_Datos builds
// for a new row, so modifying and deleting address the row the entry was read from.
details::Columns claveFideicomiso(const StoredRow& fila) {
    details::Columns key;
    for (const char* c : {"tip_doc_fiduciario", "num_doc_fiduciario", "tip_doc_fideicomitente",
                          "num_doc_fideicomitente", "tip_patrimonio", "tip_fideicomiso"}) {
        const QString name = QString::fromLatin1(c);
        const QString text = details::storedText(fila, name);
        // The document numbers are texts; the four types are whole numbers.
        if (name.startsWith(QStringLiteral("num_")))
            key.emplace_back(name, text);
        else
            key.emplace_back(name, valorEntero(text));
    }
    return key;
}

// context_ is declared before the three lists, so context_.base() is ready when they load; the
// lists must be filled before Captura_Datos, whose eligePorCodigo searches them.
Fide7716Detalle::Fide7716Detalle(GridContext context)
    : context_(std::move(context)), tiposDoc_(app::ItemsComboTipoDoc(context_.base(), 96, false)),
      patrimonios_(app::ItemsComboParamCodigo(context_.base(), schema::param::kPatrimonios,
                                              QStringLiteral("*"), 65, 1, false, 70)),
      fideicomisos_(app::ItemsComboParamDesc(context_.base(), schema::param::kFideicomisos,
                                             QStringLiteral("*"), 50, 1, false)) {
    if (context_.modo == Modo::Modifica && context_.fila)
        Captura_Datos();
    // Captura_Datos goes through elige, which marks document choices as changes, so a freshly
    // loaded entry is reset to unchanged here.
    cambios_ = false;
}

QString Fide7716Detalle::tituloSaldo() const {
    // For example, a period of "2009" gives the title "Saldo al 31/12/2009".
    return QStringLiteral("Saldo al 31/12/") + context_.engine->context().periodo;
}

// Both document lists, fiduciary and settlor, share the one document-type item list.
const std::vector<app::ComboItem>& Fide7716Detalle::items(Lista lista) const {
    switch (lista) {
    case Lista::Patrimonio:
        return patrimonios_;
    case Lista::Fideicomiso:
        return fideicomisos_;
    default:
        return tiposDoc_;
    }
}

int Fide7716Detalle::elegido(Lista lista) const {
    switch (lista) {
    case Lista::Fiduciario:
        return fiduciario_;
    case Lista::Fideicomitente:
        return fideicomitente_;
    case Lista::Patrimonio:
        return patrimonio_;
    case Lista::Fideicomiso:
        return fideicomiso_;
    }
    // Reached only for a value outside the four enumerators.
    return -1;
}

QString Fide7716Detalle::item(Lista lista) const {
    const int i = elegido(lista);
    const auto& list = items(lista);
    // An index of -1, or one past the end of the list, gives an empty text rather than an item.
    return i >= 0 && i < static_cast<int>(list.size()) ? list.at(static_cast<std::size_t>(i)).text
                                                       : QString();
}

// A new document type empties its number, because the old number was typed for another length and
// data type. A patrimony or trust choice keeps its description only when the new kind is code 7.
// Unlike a document choice, a patrimony or trust choice does not mark the entry changed.
void Fide7716Detalle::elige(Lista lista, int index) {
    switch (lista) {
    case Lista::Fiduciario:
        fiduciario_ = index;
        numFiduciario_.clear();
        cambios_ = true;
        break;
    case Lista::Fideicomitente:
        fideicomitente_ = index;
        numFideicomitente_.clear();
        cambios_ = true;
        break;
    case Lista::Patrimonio:
        patrimonio_ = index;
        // The new index has already been stored, so this tests the kind just chosen.
        if (!descripcionHabilitada(lista))
            desPatrimonio_.clear();
        break;
    case Lista::Fideicomiso:
        fideicomiso_ = index;
        if (!descripcionHabilitada(lista))
            desFideicomiso_.clear();
        break;
    }
}

QString Fide7716Detalle::nombreDoc(Lista lista) const {
    return nombreTipoDoc(item(lista));
}
int Fide7716Detalle::longitudNumero(Lista lista) const {
    return longitudTipoDoc(item(lista));
}
bool Fide7716Detalle::numeroSoloDigitos(Lista lista) const {
    return tipoDatoTipoDoc(item(lista)) == QStringLiteral("5");
}
QString Fide7716Detalle::etiqueta(Lista lista) const {
    return descripcionParam(item(lista));
}
bool Fide7716Detalle::descripcionHabilitada(Lista lista) const {
    return codigoParam(item(lista)) == QStringLiteral("7");
}

void Fide7716Detalle::setNumFiduciario(const QString& text) {
    numFiduciario_ = text;
    cambios_ = true;
}
void Fide7716Detalle::setNumFideicomitente(const QString& text) {
    numFideicomitente_ = text;
    cambios_ = true;
}
void Fide7716Detalle::setDesPatrimonio(const QString& text) {
    desPatrimonio_ = text;
    cambios_ = true;
}
void Fide7716Detalle::setDesFideicomiso(const QString& text) {
    desFideicomiso_ = text;
    cambios_ = true;
}
void Fide7716Detalle::setSaldo(const QString& text) {
    // When the rules propose no correction, the typed text is kept as it is.
    saldo_ = details::correccionAlCambiar(text, kReglasSaldo).value_or(text);
    cambios_ = true;
}
void Fide7716Detalle::entraSaldo() {
    saldo_ = details::textoAlEntrar(saldo_, kReglasSaldo);
}
void Fide7716Detalle::saleSaldo() {
    saldo_ = details::textoAlSalir(saldo_);
}

// Stored document codes are matched after a numeric round trip, so a stored "6" finds the item
// whose first two characters are "06"; patrimony and trust codes compare their first character.
// When no item matches, the last item is chosen; on an empty list this gives -1, meaning none.
void Fide7716Detalle::eligePorCodigo(Lista lista, const QString& code) {
    const auto& list = items(lista);
    const bool esDoc = lista == Lista::Fiduciario || lista == Lista::Fideicomitente;
    int found = static_cast<int>(list.size()) - 1;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        const QString& text = list.at(static_cast<std::size_t>(i)).text;
        const QString itemCode = esDoc ? vb::CStr(vb::Val(codigoTipoDoc(text))) : codigoParam(text);
        if (itemCode == vb::Trim(code)) {
            found = i;
            break;
        }
    }
    elige(lista, found);
}

// The four choices must come first: elige empties the numbers and may empty the descriptions, so
// these are copied only afterwards.
void Fide7716Detalle::Captura_Datos() {
    using details::storedText;
    const StoredRow& fila = *context_.fila;
    eligePorCodigo(Lista::Fiduciario, storedText(fila, QStringLiteral("tip_doc_fiduciario")));
    eligePorCodigo(Lista::Fideicomitente, storedText(fila, QStringLiteral("tip_doc_fideicomitente")));
    eligePorCodigo(Lista::Patrimonio, storedText(fila, QStringLiteral("tip_patrimonio")));
    eligePorCodigo(Lista::Fideicomiso, storedText(fila, QStringLiteral("tip_fideicomiso")));
    numFiduciario_ = storedText(fila, QStringLiteral("num_doc_fiduciario"));
    numFideicomitente_ = storedText(fila, QStringLiteral("num_doc_fideicomitente"));
    desPatrimonio_ = storedText(fila, QStringLiteral("des_tip_patrimonio"));
    desFideicomiso_ = storedText(fila, QStringLiteral("des_tip_fideicomiso"));
    saldo_ = storedText(fila, QStringLiteral("mto_saldo"));
}

// Returns the field to focus on at the first failure, after showing its message, or nothing when
// the document passes. A fiduciary RUC equal to the declarant's sets seguir to false but is not a
// failure here.
std::optional<Fide7716Detalle::Campo> Fide7716Detalle::validaDocumento(bool fiduciario, bool& seguir) const {
    const validation::cValidacion util;
    const Lista lista = fiduciario ? Lista::Fiduciario : Lista::Fideicomitente;
    const Campo combo = fiduciario ? Campo::Fiduciario : Campo::Fideicomitente;
    const Campo numero = fiduciario ? Campo::NumFiduciario : Campo::NumFideicomitente;
    const QString quien = fiduciario ? QStringLiteral("Fiduciario") : QStringLiteral("Fideicomitente");
    const QString num = vb::Trim(fiduciario ? numFiduciario_ : numFideicomitente_);
    auto codigo = [this](int code, Campo campo) {
        app::MensajeError(mensajeCodigo(context_.base(), code), kCaptionFideicomisos);
        return std::optional<Campo>(campo);
    };
    auto error = [](const QString& text, Campo campo) {
        app::MensajeError(text, kError);
        return std::optional<Campo>(campo);
    };
    if (elegido(lista) < 0)
        return error(fiduciario ? QStringLiteral("Debe selecionar el tipo documento del Fiduciario")
                                : QStringLiteral("Debe selecionar el tipo de documento del Fideicomitente"),
                     combo);
    const QString text = item(lista);
    const QString noValido =
        QStringLiteral("El número de documento del ") + quien + QStringLiteral(" no es válido");
    // An item whose code is "06" is checked as a RUC. It must pass both the document-number check
    // for type 6 and the RUC check; either failure shows message 1 and focuses the number.
    if (text.trimmed().startsWith(QStringLiteral("06"))) {
        if (!app::ValidaNumDoc(context_.base(), QStringLiteral("6"), num) || !util.ValidaRUC(num))
            return codigo(1, numero);
        if (fiduciario && num == context_.engine->context().ruc) {
            // Reported, yet the other checks still run; the entry is refused at the end.
            app::MensajeError(
                QStringLiteral("El número de documento del Fiduciario no puede ser igual al del declarante"),
                kError);
            seguir = false;
        }
        return std::nullopt;
    }
    // Other document types first refuse an empty number, then a chosen item with a blank code,
    // which shows message 9 and focuses the type.
    if (num.isEmpty())
        return error(noValido, numero);
    const QString code = vb::Trim(codigoTipoDoc(text));
    if (code.isEmpty())
        return codigo(9, combo);
    if (!app::ValidaNumDoc(context_.base(), code, num))
        return error(noValido, numero);
    return std::nullopt;
}

// Only a new entry checks the documents, the two kinds and the fiduciary-settlor pair; in modify
// mode those key fields are locked. The descriptions and the balance are checked in both modes. A
// pending own-RUC refusal gives Campo::Ninguno only after every other check has passed.
std::optional<Fide7716Detalle::Campo> Fide7716Detalle::Valida_Datos() const {
    auto error = [](const QString& text, Campo campo) {
        app::MensajeError(text, kError);
        return std::optional<Campo>(campo);
    };
    bool seguir = true;
    if (context_.modo == Modo::Nuevo) {
        if (auto f = validaDocumento(true, seguir))
            return f;
        if (auto f = validaDocumento(false, seguir))
            return f;
        if (patrimonio_ < 0)
            return error(QStringLiteral("Debe selecionar el tipo de Patrimonio"), Campo::Patrimonio);
        if (fideicomiso_ < 0)
            return error(QStringLiteral("Debe selecionar el tipo de fideicomiso"), Campo::Fideicomiso);
        // Equal means the same two-character type code and the same trimmed number.
        if (codigoTipoDoc(item(Lista::Fiduciario)) == codigoTipoDoc(item(Lista::Fideicomitente)) &&
            vb::Trim(numFiduciario_) == vb::Trim(numFideicomitente_))
            return error(
                QStringLiteral("El tipo y número de documento del fiduciario y del fideicomitente no "
                               "pueden ser iguales"),
                Campo::Fiduciario);
    }
    if (descripcionHabilitada(Lista::Patrimonio) && vb::Trim(desPatrimonio_).isEmpty())
        return error(QStringLiteral("Debe ingresar la descripción del tipo de Patrimonio"),
                     Campo::DesPatrimonio);
    if (descripcionHabilitada(Lista::Fideicomiso) && vb::Trim(desFideicomiso_).isEmpty())
        return error(QStringLiteral("Debe ingresar la descripción del tipo de fideicomiso"),
                     Campo::DesFideicomiso);
    // A balance that is blank or that reads as zero once normalized counts as missing.
    if (vb::Trim(saldo_).isEmpty() || vb::Val(app::NormalizaMonto(saldo_)).isZero())
        return error(QStringLiteral("Debe registrar el saldo al 31/12/") + context_.engine->context().periodo,
                     Campo::Saldo);
    // The normalized balance may have at most details::kDigitosEnteros whole digits and 2
    // decimals; no message is shown at this point.
    if (!app::ValidaDigitos(app::NormalizaMonto(saldo_), details::kDigitosEnteros, 2))
        return Campo::Saldo;
    if (!seguir)
        return Campo::Ninguno;
    return std::nullopt;
}

Grabado Fide7716Detalle::Graba_Datos() {
    details::RowWrite row;
    row.table = QStringLiteral("TMP_F7716FIDEI");
    // A modification writes under the key read from the stored row, not under the current choices.
    if (context_.modo == Modo::Modifica && context_.fila) {
        row.key = claveFideicomiso(*context_.fila);
    } else {
        // The new key stores the type codes as whole numbers and the document numbers as trimmed
        // texts, the same shapes claveFideicomiso reads back.
        const auto numero = valorEntero;
        row.key = {
            {QStringLiteral("tip_doc_fiduciario"), numero(codigoTipoDoc(item(Lista::Fiduciario)))},
            {QStringLiteral("num_doc_fiduciario"), vb::Trim(numFiduciario_)},
            {QStringLiteral("tip_doc_fideicomitente"), numero(codigoTipoDoc(item(Lista::Fideicomitente)))},
            {QStringLiteral("num_doc_fideicomitente"), vb::Trim(numFideicomitente_)},
            {QStringLiteral("tip_patrimonio"), numero(codigoParam(item(Lista::Patrimonio)))},
            {QStringLiteral("tip_fideicomiso"), numero(codigoParam(item(Lista::Fideicomiso)))}};
    }
    // The row is checked for an existing duplicate under the same six columns it is keyed by.
    row.duplicateKey = row.key;
    row.data = {{QStringLiteral("des_tip_patrimonio"), vb::Trim(desPatrimonio_)},
                {QStringLiteral("des_tip_fideicomiso"), vb::Trim(desFideicomiso_)},
                {QStringLiteral("mto_saldo"), details::montoAlmacenado(saldo_, "#########0.#0")}};
    return details::grabaFila(context_.base(), context_.modo, row, kCaptionFideicomisos,
                              details::kDatosYaFueronIngresados);
}

// elige(-1) empties both document numbers and, since no kind is chosen, both descriptions; it also
// marks the entry changed, so cambios_ is cleared last.
void Fide7716Detalle::Limpia_variables() {
    elige(Lista::Fideicomitente, -1);
    elige(Lista::Fideicomiso, -1);
    elige(Lista::Fiduciario, -1);
    elige(Lista::Patrimonio, -1);
    saldo_.clear();
    desPatrimonio_.clear();
    desFideicomiso_.clear();
    cambios_ = false;
}

// aceptaEntrada receives whether validation passed, plus callbacks to save and to clear the entry.
Resultado Fide7716Detalle::Aceptar() {
    return aceptaEntrada(
        context_, !Valida_Datos().has_value(), [this] { return Graba_Datos(); },
        [this] { Limpia_variables(); }, cambios_);
}

Salida Fide7716Detalle::Salir() {
    return preguntaAlSalir(
        cambios_, [this] { return Aceptar(); }, details::kTituloConfirmaSalir, details::kPreguntaGuardar);
}

} // namespace details::income::grids
