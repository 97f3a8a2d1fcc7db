/*
 * Builds the list form's description for one income box: its captions, columns, total, deletion,
 * write-back to the box and limit on new rows. It also decides which form the list's buttons open.
 * descripcionRet takes the box's texts from kTextos through textos and wires column lambdas that
 * read stored rows. It passes escribeCaja as the write-back so the return's box copies the list
 * total. apertura turns a button request into either a header context, for boxes with detail rows,
 * or an entry context, for boxes of class SoloCabecera. nombreCompleto and CanCab serve the column
 * lambdas and the count line.
 */
#include "details/income/list_form.h"

#include "app/messages.h"
#include "app/table_copies.h"
#include "details/common/amounts.h"
#include "details/common/messages.h"
#include "details/income/checks.h"
#include "details/income/entry_rules.h"
#include "platform/text/vb_format.h"
#include "returnform/return_engine.h"
#include "schema/param_codes.h"

namespace details::income {

namespace {

// Texts of one box in kTextos: the box number that textos matches, the window caption, the frame
// caption, the amount column caption, the total caption and the help topic number.
struct TextosCasilla {
    const char* casilla;
    const char* caption;
    const char* marco; // "" keeps "Agente de retención"
    const char* monto; // column 2
    const char* total;
    int ayuda;
};

// The per-year captions of 522 end in the period.
const TextosCasilla kTextos[] = {
    {"107",
     "Casilla 107 - Renta bruta obtenida por el ejercicio individual (Profesión,arte,ciencia u oficio)",
     "Detalle de Renta Bruta", "Ingreso atribuido", "Total ingreso atribuido", 1065},
    {"108", "Casilla 108 - Otras rentas de cuarta categoría", "", "Ingreso atribuido",
     "Total ingreso atribuido", 1065},
    {"111", "Casilla 111 - Total Rentas de Quinta Categoría", "", "Remuneración mensual percibida",
     "Total remuneración", 1065},
    {"130", "Casilla 130 - Impuesto retenido sobre Rentas de Cuarta categoría",
     "Detalle del impuesto Retenido sobre rentas de cuarta categoría", "Monto Retenido",
     "Total monto retenido", 1042},
    {"131", "Casilla 131 - Impuesto retenido sobre Rentas de Quinta categoría",
     "Detalle del impuesto Retenido sobre rentas de quinta categoría", "Monto Retenido",
     "Total monto retenido", 1042},
    {"519", "Casilla 519 - Donaciones - Hasta el 10% de la casilla 517", "", "Monto de la donación",
     "Total monto invertido", 1064},
    {"522", "Casilla 522 - ITF (Impuesto a las Transacciones Financieras) - Ley 28194",
     "Detalle del Impuesto a las Transacciones Financieras - Ley 28194", "Monto Retenido al 31/12/",
     "Total Monto Retenido al 31/12/", 1065},
};

// Linear search by box number; any box that is not in the table gets the last entry, which holds
// the texts of 522.
const TextosCasilla& textos(const QString& casilla) {
    for (const TextosCasilla& t : kTextos) {
        if (casilla == QLatin1String(t.casilla))
            return t;
    }
    return kTextos[std::size(kTextos) - 1];
}

// The box takes the list's total without separators.
void escribeCaja(const ListForm& list, const ListaContexto& context) {
    // Without the return's boxes there is nothing to write to, so the list works on its own.
    if (!context.boxes)
        return;
    const QString& total = list.lblTotal_ITF();
    // The box number is the casilla converted to an integer; an empty total clears the box instead
    // of being formatted.
    context.boxes->setBoxText(context.casilla.toInt(),
                              total.isEmpty() ? QString() : vb::Format(total, "###########0"));
}

} // namespace

// Each part is trimmed both before the test and before joining, so a part of only blanks is
// dropped and the others lose their outer blanks; for example razon empty, paterno " A", materno
// empty and nombres "B " give "A B".
QString nombreCompleto(const QString& razon, const QString& paterno, const QString& materno,
                       const QString& nombres) {
    QStringList parts;
    for (const QString& part : {razon, paterno, materno, nombres}) {
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    }
    return parts.join(QLatin1Char(' '));
}

QString CanCab(db::Database& base, const QString& casilla) {
    // CuentaRegistros counts the box's kCabecera rows; for example 1234 rows give "1,234
    // Registros" with the ###,###,##0 pattern.
    const std::int32_t n = app::CuentaRegistros(base, kCabecera, casilla);
    return vb::Format(n, "###,###,##0") + QStringLiteral("  Registros");
}

bool muestraLeyendaItf(const QString& casilla) {
    return casilla == QLatin1String("522");
}

details::ListDescription descripcionRet(const ListaContexto& context) {
    const QString& c = context.casilla;
    const TextosCasilla& t = textos(c);
    // Box 519 (donees) and box 522 (banks) change column captions and visibility; alCierre is the
    // period appended to the 522 amount and total captions that end in "31/12/", and it is empty
    // for every other box.
    const bool donees = c == QLatin1String("519");
    const bool bancos = c == QLatin1String("522");
    const QString alCierre = bancos ? context.periodo : QString();

    details::ListDescription d;
    d.name = QStringLiteral("frmRet");
    d.table = kCabecera;
    d.keyColumns = {"casilla", "tip_doc_ret", "num_doc_ret"};
    d.caption = QString::fromUtf8(t.caption);
    d.frameCaption = *t.marco ? QString::fromUtf8(t.marco) : QStringLiteral("Agente de retención");
    d.totalCaption = QString::fromUtf8(t.total) + alCierre;
    d.helpTopic = t.ayuda;
    d.deleteQuestion = details::kPreguntaEliminar + QStringLiteral(". ");

    // Column 7 shows the name of the stored document type, the code as it is when it names none.
    db::Database& base = *context.database;
    const auto tipos = returnform::codeList(base, schema::param::kTiposDocumento);
    // tipos is captured by copy, so the lambda stays valid after this function returns; a code
    // matches only when the value is not null and its integer equals the code's value.
    const auto tipo = [tipos](const QVariant& v) {
        for (const returnform::CodeText& code : tipos)
            if (!v.isNull() && code.value == v.toInt())
                return code.text;
        return v.isNull() ? QString() : v.toString();
    };
    // Column 1 has no field of its own: it composes the row's four stored name parts through
    // nombreCompleto.
    const auto nombre = [](const StoredRow& f) {
        return nombreCompleto(
            storedText(f, QStringLiteral("des_razon")), storedText(f, QStringLiteral("des_ape_pat")),
            storedText(f, QStringLiteral("des_ape_mat")), storedText(f, QStringLiteral("des_nombres")));
    };
    // Column 8 reads mto_total again and shows it through movimientoBancario only for 522; other
    // boxes get an empty cell, and the column is hidden for them.
    const auto movimiento = [bancos](const QVariant& v) {
        return bancos ? movimientoBancario(v.isNull() ? QString() : v.toString()) : QString();
    };
    d.columns = {
        {.field = "num_doc_ret",
         .caption = donees   ? QStringLiteral("RUC de la entidad beneficiaria")
                    : bancos ? QStringLiteral("Número de RUC")
                             : QStringLiteral("Número de Documento")},
        {.field = {},
         .caption = donees   ? QStringLiteral("Nombre o denominación de la entidad beneficiaria")
                    : bancos ? QStringLiteral("Razón Social")
                             : QStringLiteral("Apellidos y Nombres / Razón social"),
         .compose = nombre},
        {.field = "mto_total", .caption = QString::fromUtf8(t.monto) + alCierre},
        {.field = "des_razon", .visible = false},
        {.field = "des_ape_pat", .caption = QString(), .visible = false},
        {.field = "des_ape_mat", .caption = QString(), .visible = false},
        {.field = "des_nombres", .caption = QString(), .visible = false},
        {.field = "tip_doc_ret",
         .caption = QStringLiteral("Tipo de documento"),
         .display = tipo,
         .visible = !donees && !bancos},
        {.field = "mto_total",
         .caption = QStringLiteral("Movimiento bancario al 31/12/") + context.periodo,
         .display = movimiento,
         .visible = bancos},
        {.field = "fec_donacion",
         .caption = QStringLiteral("Fecha de la donación"),
         .display = details::fechaMostrada,
         .visible = donees},
    };
    // The total is read from the database for the box each time, not summed from the visible rows.
    d.total = [](const ListaContexto& lc) { return totalCasilla(*lc.database, lc.casilla); };
    // c and the database pointer are captured by value; the payer is deleted by its key of box,
    // document type and number.
    d.deleteRow = [c, database = context.database](const StoredRow& f) {
        eliminar_RetPer(*database, {c, f.value(QStringLiteral("tip_doc_ret")).toInt(),
                                    storedText(f, QStringLiteral("num_doc_ret"))});
    };
    d.writeBack = escribeCaja;
    d.boxFollows = true;
    // Boxes whose rows carry detail (those not of class SoloCabecera) show the detail in the sent
    // view and get their count line from CanCab after the detail work.
    d.detailInSentView = claseDe(c) != Clase::SoloCabecera;
    if (claseDe(c) != Clase::SoloCabecera)
        d.countAfterDetail = [](const ListaContexto& lc) { return CanCab(*lc.database, lc.casilla); };
    if (donees) {
        // Only box 519 limits new rows: once the list holds kMaxDonatarios rows, an error naming
        // the list caption is shown and no new entry opens.
        d.admitsNew = [](const ListForm& list) {
            if (list.rowCount() < kMaxDonatarios)
                return true;
            app::MensajeError(kTopeDonatarios, list.description().caption);
            return false;
        };
    }
    return d;
}

// Exactly one of the two optionals is filled: a header context for boxes with detail rows,
// otherwise an entry context.
Apertura apertura(const ListForm& list, const details::DetailContext& pedido) {
    const ListaContexto& lc = list.context();
    if (claseDe(lc.casilla) != Clase::SoloCabecera) {
        CabeceraContexto c;
        c.database = lc.database;
        c.casilla = lc.casilla;
        // The header form is new only for Modo::Nuevo; otherwise fila carries the row being
        // modified.
        c.nueva = pedido.modo == Modo::Nuevo;
        c.enviada = lc.enviada;
        c.fila = pedido.fila;
        c.ruc = lc.ruc;
        c.periodo = lc.periodo;
        c.today = lc.today;
        return {c, std::nullopt};
    }
    DetalleContexto d;
    d.database = lc.database;
    d.casilla = lc.casilla;
    d.modo = pedido.modo;
    d.fila = pedido.fila;
    // The current row count goes to the entry form as its donee count; OtraForm::Aceptar
    // increments its own copy after each saved 519 entry.
    d.donees = list.rowCount();
    d.ruc = lc.ruc;
    d.periodo = lc.periodo;
    d.today = lc.today;
    // The list follows each saved donee or bank.
    d.alGrabar = pedido.recargaLista;
    return {std::nullopt, d};
}

} // namespace details::income
