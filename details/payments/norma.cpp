/*
 * Serves the norm lists of several boxes from one shared table. A static text table gives each box
 * its captions and help topic. descripcionNorma builds the grid keyed by box, norm type, number,
 * year and article. NormaDetalle edits a single norm row: in modify mode it loads the stored row
 * and locks the key. It checks the type and number only for new entries and writes year and
 * article as "0". For box 540, writeBack also passes the total to the context's lineaNorma
 * callback when one is set.
 */
#include "details/payments/norma.h"

#include "app/input_checks.h"
#include "app/messages.h"
#include "details/common/messages.h"
#include "details/payments/param_lists.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"

namespace details::payments {

namespace {

const QString kError = QStringLiteral("Error");

struct TextosCasilla {
    const char* casilla;
    const char* lista;
    const char* marco;
    const char* detalle;
    int ayuda;
};

// Each entry holds a box code, the list caption, the frame caption, the detail caption and the
// help topic. Boxes 539 and 540 share help topic 1059, the rest use 1042.
const TextosCasilla kTextos[] = {
    {"124", "Casilla 124 - Otros Créditos sin derecho a devolución",
     "Otros Créditos sin derecho a devolución",
     "Detalle de la Casilla 124 - Otros Créditos sin derecho a devolución", 1042},
    {"132", "Casilla 132 - Otros Créditos con derecho a devolución ",
     "Otros Créditos con derecho a devolución ",
     "Detalle de la Casilla 132 - Otros Créditos con derecho a devolución", 1042},
    {"154", "Casilla 154 - Otros Créditos sin derecho a devolución",
     "Otros Créditos sin derecho a devolución",
     "Detalle de la Casilla 154 - Otros Créditos sin derecho a devolución", 1042},
    {"157", "Casilla 157 - Otros Créditos con derecho a devolución ",
     "Otros Créditos con derecho a devolución ",
     "Detalle de la Casilla 157 - Otros Créditos con derecho a devolución", 1042},
    {"539", "Casilla - Otras rentas exoneradas ", "Otras rentas exoneradas ",
     "Detalle de la Casilla de Otras Rentas Exoneradas", 1059},
    {"540", "Casilla - Otras rentas inafectas ", "Otras rentas inafectas ",
     "Detalle de la Casilla de Otras Rentas Inafectas", 1059},
};

// Linear search on the exact box text. An unknown box gives nullptr, and each caller then falls
// back to its own default.
const TextosCasilla* textos(const QString& casilla) {
    for (const TextosCasilla& t : kTextos) {
        if (casilla == QLatin1String(t.casilla))
            return &t;
    }
    return nullptr;
}

} // namespace

ListDescription descripcionNorma(const QString& casilla, std::map<qint64, QString> tipos) {
    ListDescription d;
    d.name = QStringLiteral("frmNorma");
    d.table = kTablaNormas;
    d.amountColumn = QStringLiteral("mto_retenido");
    // Deletion matches all five columns, so rows that share a type and number in different boxes
    // stay apart.
    d.keyColumns = {"casilla", "tip_nor", "num_nor", "anno_nor", "art_nor"};
    d.columns = {
        {.field = "tip_nor",
         .caption = "Tipo de norma",
         .display =
             [tipos = std::move(tipos)](const QVariant& v) {
                 // The code is parsed as a number to find the type name. An unknown code is shown
                 // as stored.
                 const auto it = tipos.find(vb::Val(v.toString()).toInt64());
                 return it == tipos.end() ? v.toString() : it->second;
             }},
        {.field = "num_nor", .caption = "Número"},
        {.field = "anno_nor", .caption = "Año "},
        {.field = "art_nor", .caption = "Artículo"},
        {.field = "mto_retenido",
         .caption = "Monto",
         .display = [](const QVariant& v) { return montoMostrado(v, "#,###,###,##0.00"); }},
    };
    // For a box missing from kTextos, the caption, frame caption and help topic keep their
    // ListDescription defaults.
    if (const TextosCasilla* t = textos(casilla)) {
        d.caption = QString::fromUtf8(t->lista);
        d.frameCaption = QString::fromUtf8(t->marco);
        d.helpTopic = t->ayuda;
    }
    d.totalCaption = QStringLiteral("Total  Crédito:");
    // The box text is parsed once here, so "540" becomes 540 for the writeBack below.
    const int box = static_cast<int>(vb::Val(casilla).toInt64());
    d.writeBack = [box](const ListForm& list, const ListContext& context) {
        escribeTotalSimple(list, context, box);
        // Only box 540 also reports its total, formatted the same way as the box text, to
        // lineaNorma.
        if (box == 540 && context.lineaNorma)
            context.lineaNorma(vb::Format(vb::Trim(list.lblTotal_ITF()), "###,###,###,###"));
    };
    return d;
}

NormaDetalle::NormaDetalle(DetailContext context, std::vector<app::ComboItem> items)
    : DetalleElegido(std::move(context), Campo::Tipo, std::move(items)) {
    if (context_.modo == Modo::Modifica && context_.fila)
        Captura_Datos();
}

QString NormaDetalle::caption() const {
    const TextosCasilla* t = textos(context_.casilla);
    // An unknown box gives an empty caption.
    return t ? QString::fromUtf8(t->detalle) : QString();
}

int NormaDetalle::helpTopic() const {
    const TextosCasilla* t = textos(context_.casilla);
    // An unknown box falls back to help topic 1042, the topic most boxes use.
    return t ? t->ayuda : 1042;
}

QString NormaDetalle::describe(const app::ComboItem& item) const {
    return textoTipoNorma(item);
}

std::optional<NormaDetalle::Fallo> NormaDetalle::Valida_Datos() const {
    // In modify mode the key fields are locked, so only the amount is checked.
    if (context_.modo == Modo::Nuevo) {
        if (tipo() < 0) {
            app::MensajeError(QStringLiteral("Debe selecionar la norma"), kError);
            return Fallo{Campo::Tipo};
        }
        if (vb::Trim(numero_).isEmpty()) {
            app::MensajeError(QStringLiteral("Debe ingresar el número  de la norma"), kError);
            return Fallo{Campo::Numero};
        }
    }
    if (vacio(monto_)) {
        app::MensajeError(QStringLiteral("Debe registrar el ") + etiquetaMonto(), kError);
        return Fallo{Campo::Monto};
    }
    // An empty amount and a zero amount get separate messages, and both point back to the amount
    // field.
    if (valeMonto(monto_).isZero()) {
        app::MensajeError(QStringLiteral("El ") + etiquetaMonto() + QStringLiteral(" debe ser mayor a 0 "),
                          kError);
        return Fallo{Campo::Monto};
    }
    if (!app::ValidaDigitos(app::NormalizaMonto(monto_), kDigitosEnteros, 2, QString()))
        return Fallo{Campo::Monto};
    return std::nullopt;
}

Grabado NormaDetalle::Graba_Datos() {
    RowWrite row;
    row.table = kTablaNormas;
    if (context_.modo == Modo::Modifica && context_.fila) {
        const StoredRow& fila = *context_.fila;
        // The key is rebuilt from the stored row so that the update finds the original record even
        // though year and article are never edited. tip_nor is passed as stored rather than as
        // text.
        row.key = {{"casilla", storedText(fila, "casilla")},
                   {"tip_nor", fila.value("tip_nor")},
                   {"num_nor", storedText(fila, "num_nor")},
                   {"anno_nor", storedText(fila, "anno_nor")},
                   {"art_nor", storedText(fila, "art_nor")}};
    } else {
        // With no type chosen the code falls back to 0. For new entries Valida_Datos already
        // rejects that case.
        const qint64 code = tipo() >= 0 ? vb::Val(codigoElegido()).toInt64() : 0;
        row.key = {{"casilla", context_.casilla},
                   {"tip_nor", code},
                   {"num_nor", vb::Trim(numero_)},
                   {"anno_nor", QStringLiteral("0")},
                   {"art_nor", QStringLiteral("0")}};
    }
    // Year and article take no part: one norm per type and number in a box.
    row.duplicateKey = {row.key.begin(), row.key.begin() + 3};
    // The mask here allows fewer integer digits than the one the country detail uses.
    row.data = {{"mto_retenido", montoAlmacenado(monto_, "#########0.#0")}};
    return grabaFila(*context_.database, context_.modo, row, caption(),
                     details::kDatosYaIngresados);
}

void NormaDetalle::Captura_Datos() {
    const StoredRow& fila = *context_.fila;
    numero_ = storedText(fila, "num_nor");
    anno_ = storedText(fila, "anno_nor");
    art_ = storedText(fila, "art_nor");
    // The amount is shown with grouping separators for editing. montoAlmacenado strips the
    // formatting again when saving.
    monto_ = montoMostrado(fila.value("mto_retenido"), "#,###,###,##0.00");
    // A stored type that is no longer among the items gives a negative position, which leaves no
    // type chosen.
    eligeTipo(posicionCodigo(items_, storedText(fila, "tip_nor")));
    // After a row is loaded its key fields become read-only.
    claveBloqueada_ = true;
}

void NormaDetalle::Limpia_variables() {
    numero_.clear();
    anno_.clear();
    art_.clear();
    monto_.clear();
    // Clearing the type also clears its description through elige.
    eligeTipo(-1);
}

} // namespace details::payments
