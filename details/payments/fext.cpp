/*
 * Builds the grid description for the foreign-source tax credit table and the editor for one of
 * its rows. descripcionFext keys the grid by country alone and shows country names through a
 * captured code-to-name map. Its writeBack copies the list total into box 122 when the list is
 * left. FextDetalle loads the selected row in modify mode, checks the country and the amount, and
 * writes one row per country. cambios_ records an unsaved country choice, so that alCerrar can ask
 * whether to save before the form closes.
 */
#include "details/payments/fext.h"

#include "app/input_checks.h"
#include "app/messages.h"
#include "details/common/messages.h"
#include "details/payments/param_lists.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "platform/ui/shell.h"

namespace details::payments {

namespace {

const QString kError = QStringLiteral("Error");
const QString kCasillaFext = QStringLiteral("122");

} // namespace

ListDescription descripcionFext(std::map<qint64, QString> paises) {
    ListDescription d;
    d.name = QStringLiteral("frmFext");
    d.table = kTablaFext;
    d.amountColumn = QStringLiteral("mto_retenido");
    // Both flags off make Get_RET read, count and total every row of the table, whatever box the
    // list was opened for.
    d.listsByBox = false;
    d.countsByBox = false;
    // Deletion in ListForm matches on this column only, so removing an entry removes that
    // country's row.
    d.keyColumns = {"cod_pais"};
    d.columns = {
        {.field = "cod_pais",
         .caption = "País",
         .display =
             [paises = std::move(paises)](const QVariant& v) {
                 // The stored code is parsed as a number to look up its name. A code with no entry
                 // in the map, such as a stored "999", is shown as its raw text.
                 const auto it = paises.find(vb::Val(v.toString()).toInt64());
                 return it == paises.end() ? v.toString() : it->second;
             }},
        {.field = "mto_retenido", .caption = "Monto del Impuesto"},
    };
    d.caption = QStringLiteral("Casilla 122 - Crédito por Impuesto a la Renta de Fuente Extranjera");
    d.frameCaption = QStringLiteral("Detalle del crédito");
    d.totalCaption = QStringLiteral("Total : ");
    d.writeBack = [](const ListForm& list, const ListContext& context) {
        escribeTotalSimple(list, context, 122);
    };
    return d;
}

FextDetalle::FextDetalle(DetailContext context, std::vector<app::ComboItem> items)
    : DetalleElegido(std::move(context), Campo::Pais, std::move(items)) {
    // Captura_Datos goes through eligePais, which sets cambios_. The reset below keeps a freshly
    // loaded row from counting as unsaved.
    if (context_.modo == Modo::Modifica && context_.fila)
        Captura_Datos();
    cambios_ = false;
}

void FextDetalle::eligePais(int index) {
    elige(index);
    // Clearing the choice with a negative index does not count as a change.
    cambios_ = index >= 0;
}

QString FextDetalle::describe(const app::ComboItem& item) const {
    return descripcionPais(item);
}

std::optional<FextDetalle::Fallo> FextDetalle::Valida_Datos() const {
    // In modify mode the country is locked (paisBloqueado), so it is checked only for new entries.
    if (context_.modo == Modo::Nuevo && pais() < 0) {
        app::MensajeError(QStringLiteral("Debe selecionar el país o territorio"), kError);
        return Fallo{Campo::Pais};
    }
    if (vacio(monto_) || valeMonto(monto_).isZero()) {
        app::MensajeError(QStringLiteral("Debe registrar el monto del impuesto"), kError);
        return Fallo{Campo::Monto};
    }
    if (!app::ValidaDigitos(app::NormalizaMonto(monto_), kDigitosEnteros, 2, QString()))
        return Fallo{Campo::Monto};
    return std::nullopt;
}

Grabado FextDetalle::Graba_Datos() {
    RowWrite row;
    row.table = kTablaFext;
    // A modified row keeps the country it was stored with. A new row is keyed by box 122 plus the
    // chosen code.
    if (context_.modo == Modo::Modifica && context_.fila) {
        row.key = {{"cod_pais", storedText(*context_.fila, "cod_pais")}};
    } else {
        row.key = {{"casilla", kCasillaFext}, {"cod_pais", codigoElegido()}};
    }
    // One row per country: the box takes no part.
    row.duplicateKey = {row.key.back()};
    // The amount is stored unformatted, without grouping separators, using this mask.
    row.data = {{"mto_retenido", montoAlmacenado(monto_, "###########0.#0")}};
    return grabaFila(*context_.database, context_.modo, row, caption(), details::kDatosYaFueronIngresados);
}

void FextDetalle::Captura_Datos() {
    const QString code = storedText(*context_.fila, "cod_pais");
    int index = posicionCodigo(items_, code);
    if (index < 0) {
        // A country no longer offered is shown by its code; the row keeps it.
        items_.push_back({code, vb::Trim(code)});
        index = static_cast<int>(items_.size()) - 1;
    }
    eligePais(index);
    monto_ = storedText(*context_.fila, "mto_retenido");
}

void FextDetalle::Limpia_variables() {
    elige(-1);
    monto_.clear();
}

Resultado FextDetalle::Aceptar() {
    const Resultado r = DetalleElegido::Aceptar();
    // The unsaved flag is cleared only when the base Aceptar did not reject the entry, so a failed
    // save still counts as pending.
    if (r != Resultado::Rechazado)
        cambios_ = false;
    return r;
}

FextDetalle::Cierre FextDetalle::alCerrar() {
    if (!cambios_)
        return Cierre::Cerrar;
    const ui::Answer answer = ui::showMessage(details::kPreguntaGuardar, details::kTituloConfirmaSalir,
                                              ui::Icon::Question, ui::Buttons::YesNoCancel, 1);
    switch (answer) {
    case ui::Answer::Yes:
        // Yes saves through Aceptar. If the save is rejected the form stays open with the entry.
        return Aceptar() == Resultado::Rechazado ? Cierre::Quedarse : Cierre::Cerrar;
    case ui::Answer::No:
        return Cierre::Cerrar;
    // Cancel, and any answer other than Yes or No, keeps the form open.
    default:
        return Cierre::Quedarse;
    }
}

} // namespace details::payments
