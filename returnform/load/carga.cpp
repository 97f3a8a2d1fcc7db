/*
 * Opens a return in the engine. CargaDeclaracion sets the context's mode and key from
 * ReturnToLoad, then rebuilds the working tables inside one database transaction and fills the
 * combos. A new return then gets the user's taxpayer list; an existing or sent one gets its saved
 * box rows back. The states of the boxes and groups are set last, from the loaded values. All of
 * this runs inside a ReturnEngine::LoadScope; the purge of orphan detail rows and the warning
 * about unreadable values come after that scope has closed.
 */
#include "returnform/load/carga.h"

#include "app/check_digits.h"
#include "app/combo_items.h"
#include "app/param_lookups.h"
#include "app/taxpayers.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "returnform/app_context.h"
#include "returnform/deduction_cap.h"
#include "returnform/load/box_rows.h"
#include "returnform/load/working_tables.h"
#include "schema/param_codes.h"
#include "schema/return_key.h"

namespace returnform {
namespace {


// The label texts follow the fiscal year; lblCompras26 names the year before it.
LoadCaptions captionsOfYear() {
    LoadCaptions c;
    c.lblCompras30 = QStringLiteral("TOTAL ING. DEL EJERCICIO ") + schema::ejercicio() +
                     QStringLiteral("   Cas.116+Cas 118+Cas.200+Cas.201+Cas.203");
    c.lblCompras35 = QStringLiteral("A. Detalle de gastos por Alquiler de Bienes muebles e inmuebles "
                                    "correspondientes al año ") +
                     schema::ejercicio() + QStringLiteral(" pagados o no en dicho año.");
    c.Label17 = QStringLiteral("Total Saldo al 31/12/") + schema::ejercicio();
    c.lblCompras26 = QStringLiteral("Saldo a Favor del Ejercicio ") +
                     QString::number(schema::kEjercicio - 1) + QStringLiteral(" según archivo personalizado");
    c.saldoColumn = QStringLiteral("Saldo al 31/12/") + schema::ejercicio();
    return c;
}

// Blank or non-numeric text gives a zero Decimal instead of failing.
vb::Decimal numberOf(const QString& text) {
    return vb::parseNumber(vb::Trim(text)).value_or(vb::Decimal());
}

// The return's mode and key in the engine's context.
void fijaClave(ReturnEngine& engine, const ReturnToLoad& ret) {
    ReturnContext& c = engine.context();
    // LoadMode::New maps to operacion 1 and every other mode maps to 2.
    c.operacion = ret.mode == LoadMode::New ? 1 : 2;
    c.enviada = ret.mode == LoadMode::Sent;
    // The week is part of the stored return's key: a return kept under another week than 0 opens,
    // and is saved back, under its own.
    c.semana = ret.mode == LoadMode::New ? std::int16_t{0} : ret.semana;
    c.ruc = ret.mode == LoadMode::New ? QString() : ret.ruc;
    // A new return has no declarant yet: neither number nor name.
    if (ret.mode == LoadMode::New)
        c.nombre.clear();
    // Only a sent return keeps its sending's correlative, order number and control; the other
    // modes clear them so that values from an earlier open do not remain.
    c.correl = ret.mode == LoadMode::Sent ? ret.correl : QString();
    c.nOrden = ret.mode == LoadMode::Sent ? ret.nOrden : QString();
    c.control = ret.mode == LoadMode::Sent ? ret.control : QString();
    c.recupera = ret.mode == LoadMode::Sent && ret.recupera;
    // Starts each open with cambioOrden false, whatever it held before.
    c.cambioOrden = false;
}

QStringList textsOf(const std::vector<app::ComboItem>& items) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(items.size()));
    for (const app::ComboItem& item : items)
        texts << item.text;
    return texts;
}

void llenaCombos(ReturnEngine& engine) {
    FormControls& controls = engine.controls();
    db::Database& base = *engine.context().database;
    controls.setItems(Control::cboProfesion,
                      textsOf(app::ItemsComboParam(base, schema::param::kProfesiones, QStringLiteral("*"), 60, 1)));
    // Each list is fetched once and set on every combo of its group.
    const QStringList rent = textsOf(app::ItemsComboTipoDoc(base, 96, true));
    for (Control c : {Control::cmbtipdoc301, Control::cmbtipdoc235, Control::cmbtipdoc204,
                      Control::cmbtipdoc205, Control::cmbtipdoc206})
        controls.setItems(c, rent);
    const QStringList fees = textsOf(app::ItemsComboTipoDoc(base, 81, true));
    for (Control c :
         {Control::cmbtipdoc224, Control::cmbtipdoc225, Control::cmbtipdoc226, Control::cmbtipdoc227})
        controls.setItems(c, fees);
}

bool positivo(const ReturnEngine& engine, int n) {
    return engine.Vale(n) > vb::Decimal();
}

// Which boxes and groups are open for entry, from the loaded values.
void fijaEstados(ReturnEngine& engine) {
    FormControls& controls = engine.controls();
    if (positivo(engine, 117))
        engine.HabAmazonia();
    else
        engine.DesAmazonia();

    // A balance box is open only when the result it follows is positive.
    const auto follows = [&engine](int box, int result) {
        if (!engine.Vacio(result) && positivo(engine, result))
            engine.Habcasilla(box);
        else
            engine.Descasilla(box);
    };
    // Box 140 opens only when box 141 is filled and positive; box 160 follows box 159 the same
    // way.
    follows(140, 141);
    follows(160, 159);

    if (positivo(engine, 107) || positivo(engine, 108))
        engine.HabCuarta();
    else
        engine.DesCuarta();

    // NumSuministros returns text; any count other than "0" keeps the co-owner frame and both of
    // its answers open.
    const bool condominios =
        positivo(engine, 100) || positivo(engine, 102) || engine.NumSuministros() != u"0";
    controls.setEnabled(Control::fraCondominios, condominios);
    controls.setOptionEnabled(OptionGroup::optCondomino, 0, condominios);
    controls.setOptionEnabled(OptionGroup::optCondomino, 1, condominios);

    // Runs after follows(), so a positive 141 closes 145 and a positive 142 reopens it; when both
    // are positive, 145 ends open.
    if (positivo(engine, 141))
        engine.Descasilla(145);
    if (positivo(engine, 142))
        engine.Habcasilla(145);
    if (positivo(engine, 159))
        engine.Descasilla(163);
    if (positivo(engine, 161))
        engine.Habcasilla(163);

    // When neither answer 1 nor answer 2 of optInmueble was loaded, DesAlquiler runs.
    if (!controls.isChosen(OptionGroup::optInmueble, 1) && !controls.isChosen(OptionGroup::optInmueble, 2))
        engine.DesAlquiler();
}

void vistaEnviada(ReturnEngine& engine) {
    FormControls& controls = engine.controls();
    // Everything is disabled first, and then only the order and check fields are shown.
    engine.DesTodo();
    controls.setVisible(Control::txtOrden, true);
    controls.setVisible(Control::txtVerifica, true);
    const ReturnContext& c = engine.context();
    // The check value is computed only once the order number has at least 8 characters after
    // trimming.
    if (vb::Trim(c.nOrden).size() >= 8)
        controls.setText(Control::txtVerifica, app::CalculaVerificador(c.control, c.nOrden));
}

void existente(ReturnEngine& engine) {
    FormControls& controls = engine.controls();
    engine.CargaNombre();
    // The answers an existing return may no longer change.
    if (controls.isChosen(OptionGroup::optSom, 1)) {
        // A loaded answer 1 of optSom locks both of its answers.
        controls.setOptionEnabled(OptionGroup::optSom, 1, false);
        controls.setOptionEnabled(OptionGroup::optSom, 0, false);
    }
    // A loaded answer 0 of OptRectifica locks the income type frame.
    if (controls.isChosen(OptionGroup::OptRectifica, 0))
        controls.setEnabled(Control::fraTipoRenta, false);
}

QString avisoIlegibles(const std::vector<UnreadableValue>& unreadable) {
    QString text = QStringLiteral("La declaración se abrió, pero no se pudo leer el valor grabado de:");
    for (const UnreadableValue& u : unreadable)
        text += QStringLiteral("\n   Casilla %1: \"%2\"").arg(u.box, 3, 10, QLatin1Char('0')).arg(u.stored);
    text += QStringLiteral("\nRevise esas casillas antes de grabar.");
    return text;
}

} // namespace

LoadResult CargaDeclaracion(ReturnEngine& engine, const ReturnToLoad& ret) {
    LoadResult result;
    result.captions = captionsOfYear();
    Prompts& prompts = engine.prompts();
    FormControls& controls = engine.controls();
    {
        // Everything up to the end of this block runs under the scope, which ends before the purge
        // and the warning.
        const ReturnEngine::LoadScope scope(engine);

        engine.Descasilla(200);
        engine.Descasilla(201);
        fijaClave(engine, ret);
        // A new return starts with an empty status apart from the form's identifier.
        if (ret.mode == LoadMode::New)
            engine.setStatus({QString(), QString(), schema::formulario(), QString()});
        const ReturnContext& context = engine.context();
        engine.context().tasaDividendos =
            numberOf(app::TasaVigenteEjercicio(*context.database, schema::param::kTasaDividendos, context.periodo));
        // Resets the payment form before the rows are read; a stored row of box 599 replaces it.
        engine.FormaDePagoZEP1().setFormapago(QStringLiteral("XX"));
        controls.setValue(Control::tab7736, 0);

        {
            // The working tables change as a whole: a failed load leaves them as they were.
            db::Database::Transaction transaction(*context.database);
            // Emptying must come before refilling. A failure on one of the first three tables
            // throws out of this block before commit, so the transaction is not committed.
            vaciaTemporales(*context.database, prompts);
            CargaTemporal(context, prompts);
            // CargaIdent reads context.operacion, so it must run after fijaClave.
            engine.CargaIdent();
            // Only an existing or sent return has a header and detail rows to copy.
            if (context.operacion != 1) {
                engine.CargarCab();
                copiaTemporales(context);
            }
            transaction.commit();
        }

        CargaTasas(engine.context());
        engine.CargarDesFid();
        llenaCombos(engine);

        if (context.operacion == 1) {
            controls.setItems(Control::CmbRuc,
                              textsOf(app::ItemsContribuyentes(*context.database, context.sysUser)));
        } else {
            // Rows are applied in ascending box order, and the values that could not be read are
            // kept for the warning.
            result.unreadable = cargaCasillas(engine, leeCasillas(engine.context()));
        }

        // Runs after the rows are loaded, so the states follow the loaded values.
        fijaEstados(engine);
        if (context.enviada)
            vistaEnviada(engine);
        if (context.operacion != 1)
            existente(engine);
        // The limit text depends on the context's uit, which is set during the load.
        result.captions.lblVentas4 =
            QStringLiteral("Deducción (20% del monto consignado en la casilla 107 - Máximo S/ ") +
            topeTexto507(engine.context().uit) + QLatin1Char(')');
    }

    // The purge runs outside the transaction and the load scope; each failure is only reported,
    // and the open goes on.
    if (engine.context().operacion == 2) {
        db::Database& database = *engine.context().database;
        BorroDetSinCab(database, QStringLiteral("107"), prompts);
        BorroDetSinCab108(database, QStringLiteral("108"), prompts);
    }
    // The warning lists every unreadable box in a single message.
    if (!result.unreadable.empty())
        prompts.message(avisoIlegibles(result.unreadable), Prompts::Icon::Exclamation);
    return result;
}

} // namespace returnform
