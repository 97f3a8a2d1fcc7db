#include "returnform/save/grabar_form.h"

#include "app/check_digits.h"
#include "app/control_value.h"
#include "platform/text/vb_decimal.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_string.h"
#include "returnform/box_catalogue.h"
#include "returnform/box_lists.h"
#include "returnform/return_key.h"
#include "returnform/save/box_rows.h"
#include "returnform/save/save_services.h"
#include "returnform/validation/ident_checks.h"
#include "returnform/validation/valida_todo.h"
#include "schema/return_key.h"
#include "schema/schema.h"

#include <QHash>
#include <array>

namespace returnform::save {
namespace {

using Icon = Prompts::Icon;

const schema::Table& table(const char* name) {
    return *schema::findTable(QString::fromLatin1(name));
}

// The texts of every box, to give the form back what the user saw when a save fails.
class BoxSnapshot {
public:
    explicit BoxSnapshot(ReturnEngine& engine) : engine_(engine), modificado_(engine.modificado()) {
        for (const BoxInfo& info : boxCatalogue())
            texts_.insert(info.number, engine.boxes().text(info.number));
    }
    void restore() {
        for (auto it = texts_.cbegin(); it != texts_.cend(); ++it)
            if (engine_.boxes().text(it.key()) != it.value())
                engine_.loadText(it.key(), it.value());
        engine_.setModificado(modificado_);
    }

private:
    ReturnEngine& engine_;
    QHash<int, QString> texts_;
    bool modificado_;
};

class Grabacion {
public:
    Grabacion(ReturnEngine& engine, EntornoGrabar& entorno, db::Database& database)
        : engine_(engine), entorno_(entorno), db_(database) {}

    // A whole save, inside the caller's transaction. True when the silent validation found no
    // fault.
    bool run() {
        const controls::FormaDePagoZEP& pago = engine_.FormaDePagoZEP1();
        const std::optional<int> tipoRenta = engine_.controls().chosen(OptionGroup::optTipoRenta);
        fijaDeclarante();
        writeHeader(pago);
        reemplazaCasillas(pago, tipoRenta);
        grabaRespuestaArchivoPersonalizado(tipoRenta);
        grabaDetalles(pago, tipoRenta);
        return grabaEstado();
    }

private:
    // The declarant: the one chosen from the list for a new return, else the return's own.
    void fijaDeclarante() {
        const FormControls& controls = engine_.controls();
        const QString ruc = engine_.context().operacion == 1
                                ? vb::Trim(vb::Left(controls.text(Control::CmbRuc), 11))
                                : controls.text(Control::TxtNumRuc);
        engine_.context().ruc = ruc;
        key_ = {vb::Trim(ruc), vb::Trim(engine_.context().periodo), engine_.context().semana};
    }

    // The box rows are written anew: the return's old rows go first, so that a box emptied since
    // the last save leaves no row behind.
    void reemplazaCasillas(const controls::FormaDePagoZEP& pago, std::optional<int> tipoRenta) {
        db_.execute(QStringLiteral("DELETE FROM [DET] WHERE ") + returnKeyCondition(),
                    returnKeyValues(engine_.context(), key_.ruc));
        for (int box : aCasillasGrabar())
            casilla(box, vb::Trim(text(box)));
        grabaFormaDePago(pago);
        grabaIdentificacion(tipoRenta);
        casilla(598, pago.importe());
        GrabarCasillaVersion(db_, key_, schema::formulario());
        grabaRectificacion(tipoRenta);
        grabaOpciones();
    }

    // The bank and cheque number of a payment by cheque, and the form of payment.
    void grabaFormaDePago(const controls::FormaDePagoZEP& pago) {
        if (pago.formapago() == u"C") {
            casilla(15, vb::Right(pago.banco(), 2));
            casilla(12, pago.numcheque());
        }
        casilla(599, pago.formapago());
    }

    // The declarant, the year, the contact data, the income type, the names and document types of
    // the people the return names, the profession and the spouse's birth date. A name longer than
    // its box goes on in the box of its second piece; the e-mail fills up to three boxes.
    void grabaIdentificacion(std::optional<int> tipoRenta) {
        const FormControls& controls = engine_.controls();
        casilla(2, engine_.context().ruc);
        casilla(7, engine_.context().periodo);
        const QString mail = controls.text(Control::TxtMail);
        for (int i = 0; i < 3 && i * 15 < mail.size(); ++i)
            casilla(580 + i, mail.mid(i * 15, 15));
        casilla(721, schema::version());
        casilla(28, controls.text(Control::TxtTelefono));
        if (tipoRenta)
            casilla(171, QString::number(*tipoRenta));
        for (const BoxInfo& info : boxCatalogue()) {
            const QString name = text(info.number);
            if (info.saving == Saving::Name) {
                casilla(info.number, name);
            } else if (info.saving == Saving::SplitName) {
                casilla(info.number, name.left(15));
                if (name.size() > 15)
                    casilla(info.continuation, name.mid(15, 15));
            }
        }
        for (int box : {204, 205, 206, 224, 225, 226, 227, 301, 235})
            casilla(box, vb::Left(controls.text(*cmbtipdoc(box)), 2));
        casilla(25, vb::Left(controls.text(Control::cboProfesion), 2));
        casilla(234, controls.text(Control::MkeFecNac));
    }

    // Whether the return rectifies another, and which income types it then rectifies.
    void grabaRectificacion(std::optional<int> tipoRenta) {
        if (engine_.controls().chosen(OptionGroup::OptRectifica) == 1) {
            casilla(5, QStringLiteral("1"));
            casilla(871, tipoRenta == 1   ? QStringLiteral("10")
                         : tipoRenta == 2 ? QStringLiteral("01")
                                          : QStringLiteral("11"));
        } else {
            casilla(5, QStringLiteral("0"));
            casilla(871, QStringLiteral("0"));
        }
    }

    // The answers of the option groups, and the trust total.
    void grabaOpciones() {
        option(27, OptionGroup::optInmueble);
        option(552, OptionGroup::optPor);
        const QString totalFideicomisos = engine_.controls().text(Control::LblTotalFid);
        if (!vb::Trim(totalFideicomisos).isEmpty())
            casilla(553, totalFideicomisos);
        option(556, OptionGroup::OptElabora);
        option(559, OptionGroup::optCondomino);
        option(561, OptionGroup::optInafecta);
        option(560, OptionGroup::optExonera);
    }

    // Whether the custom file is used and, when it is, whether the return differs from it.
    void grabaRespuestaArchivoPersonalizado(std::optional<int> tipoRenta) {
        const std::optional<int> som = engine_.controls().chosen(OptionGroup::optSom);
        if (som == 1) {
            casilla(554, QStringLiteral("1"));
            casilla(170, compara(tipoRenta) ? QStringLiteral("0") : QStringLiteral("1"));
        } else if (som == 0) {
            casilla(554, QStringLiteral("0"));
        }
    }

    // The detail tables from the working tables, with the clean-up of the income type not
    // declared between the first four and the rest, then the co-owners, the import marker and the
    // differences from the custom file of the type declared.
    void grabaDetalles(const controls::FormaDePagoZEP& pago, std::optional<int> tipoRenta) {
        const std::vector<TableCopy>& list = copias();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i == kCopiasAntesDeLimpiar && (tipoRenta == 2 || tipoRenta == 1))
                limpiaTipoNoDeclarado(pago, *tipoRenta);
            Graba_Patrimonial(db_, key_, list[i]);
        }
        Grabo_cas_condomino(db_, key_);
        Grabo_Importa(db_, key_);
        if (tipoRenta == 2)
            BorrarDif_Cas(db_, key_, gaCasillasRenta3());
        else if (tipoRenta == 1)
            BorrarDif_Cas(db_, key_, gaCasillasRenta4());
    }

    // A return of one income type keeps no box or detail row of the other.
    void limpiaTipoNoDeclarado(const controls::FormaDePagoZEP& pago, int tipoRenta) {
        const auto& list = tipoRenta == 2 ? gaCasillasRenta1() : gaCasillasRenta2();
        const QString importe = pago.importe();
        for (int box : BorrarCas_Rectificatoria(db_, key_, list))
            if (isBox(box))
                engine_.setText(box, QString());
        BorrarDetCas_Rectificatoria(db_, list);
        // A blanked tax box changed the amount to pay on the form; the stored amount (box 598
        // and the header's payment) follows it, or it would still pay the type just removed.
        if (pago.importe() != importe)
            rewriteAmountToPay(pago);
    }

    // The header's state: 0 when the silent validation finds no fault, else 9.
    bool grabaEstado() {
        validation::Entorno silent;
        silent.prompts = entorno_.prompts;
        silent.checks = entorno_.checks;
        const bool sinFaltas =
            validation::ValidaTodo(engine_, validation::Modo::PrimeraFalta, silent).sinInconsistencias;
        writeState(sinFaltas ? 0 : 9);
        return sinFaltas;
    }

    QString text(int box) const { return engine_.boxes().text(box); }
    void casilla(int box, const QString& value) { GrabarCasilla(db_, key_, box, value); }

    void option(int box, OptionGroup group) {
        if (const std::optional<int> chosen = engine_.controls().chosen(group))
            casilla(box, QString::number(*chosen));
    }

    QString sumOf(int a, int b) const {
        if (engine_.Vacio(a) && engine_.Vacio(b))
            return {};
        return (engine_.Vale(a) + engine_.Vale(b)).toString();
    }

    // True when a compared box differs from the custom file.
    bool compara(std::optional<int> tipoRenta) {
        const std::array<int, 15> aCasillasCompara = {
            100, 133, 0, 107, 108, 111, 522, 0, 127, 0, 130, 131, 128, tipoRenta == 2 ? 169 : 152, 167};
        bool differs = false;
        for (int box : aCasillasCompara) {
            if (box == 0)
                continue;
            QString declared;
            if (box == 167)
                declared = sumOf(156, 563);
            else if (box == 152 || box == 169)
                declared = sumOf(115, 151);
            else
                declared = text(box);
            if (ComparaMontos(db_, CasillaTexto(box), declared))
                differs = true;
        }
        return differs;
    }

    QVariantList headerRow() const {
        QVariantList row;
        db_.forEachRow(QStringLiteral("SELECT * FROM [CAB] WHERE ") + returnKeyCondition(),
                       returnKeyValues(engine_.context(), key_.ruc), [&](const QVariantList& r) { row = r; });
        // A Null read is a null text, which would be written back as the empty text.
        for (QVariant& value : row)
            if (value.isNull())
                value = QVariant();
        return row;
    }

    void storeHeader(const QVariantList& values) {
        QVariantList row = values;
        row.back() = QString();
        row.back() = app::NumeroControl(table("CAB"), row, 5);
        db_.execute(QStringLiteral("DELETE FROM [CAB] WHERE ") + returnKeyCondition(),
                    returnKeyValues(engine_.context(), key_.ruc));
        db_.execute(QStringLiteral("INSERT INTO [CAB] VALUES (") + db::placeholders(row.size()) +
                        QLatin1Char(')'),
                    row);
    }

    // The header, found by taxpayer, period, form and week.
    void writeHeader(const controls::FormaDePagoZEP& pago) {
        const schema::Table& cab = table("CAB");
        QVariantList row = headerRow();
        if (row.isEmpty()) {
            row = QVariantList(static_cast<qsizetype>(cab.columns.size()));
            row[0] = 6;
            row[1] = engine_.context().ruc;
            row[2] = engine_.context().periodo;
            row[3] = schema::formulario();
            row[4] = engine_.context().semana;
        }
        const auto set = [&](const char* column, const QVariant& value) {
            row[cab.columnIndex(QString::fromLatin1(column))] = value;
        };
        const QString blank = QStringLiteral(" ");
        const bool cheque = pago.formapago() == u"C";
        const bool efectivo = pago.formapago() == u"E";
        const QString importe = vb::Format(pago.importe(), u"###########0");
        set("fec_pro", vb::Format(engine_.context().reloj().date(), u"dd/mm/yyyy"));
        set("bcolibrad", cheque ? pago.banco() : blank);
        set("nrocheque", cheque ? pago.numcheque() : blank);
        set("cheque", cheque ? importe : blank);
        set("efectivo", cheque ? QString() : efectivo ? importe : blank);
        set("rectifica", engine_.controls().chosen(OptionGroup::OptRectifica) == 0 ? QStringLiteral("0")
                                                                                   : QStringLiteral("1"));
        storeHeader(row);
    }

    void rewriteAmountToPay(const controls::FormaDePagoZEP& pago) {
        db_.execute(QStringLiteral("DELETE FROM [DET] WHERE ") + returnKeyCondition() +
                        QStringLiteral(" AND [Casilla] = '598'"),
                    returnKeyValues(engine_.context(), key_.ruc));
        casilla(598, pago.importe());
        writeHeader(pago);
    }

    // The state the validation found.
    void writeState(int estado) {
        QVariantList row = headerRow();
        row[table("CAB").columnIndex(QStringLiteral("estado"))] = estado;
        storeHeader(row);
    }

    ReturnEngine& engine_;
    EntornoGrabar& entorno_;
    db::Database& db_;
    ReturnKey key_;
};

// Sent-return mode: the order number and its check digits in the sending's HCAB row.
ResultadoGrabar grabarOrden(ReturnEngine& engine, EntornoGrabar& entorno, db::Database& database) {
    if (const std::optional<FaltaOrden> falta = revisaOrden(engine)) {
        entorno.prompts->message(
            QString::fromUtf16(*falta == FaltaOrden::Corto ? kOrdenNoValido : kVerificadorIncorrecto),
            Icon::Critical);
        return {Desenlace::NoGrabado, false, Control::txtVerifica};
    }
    const QString orden = engine.controls().text(Control::txtOrden);
    const ReturnContext& c = engine.context();
    const QString where =
        QStringLiteral(" WHERE ") + returnKeyCondition() + QStringLiteral(" AND [CORREL] = ?");
    QVariantList keyValues = returnKeyValues(c, c.ruc);
    keyValues << c.correl;
    db::Database::Transaction transaction(database);
    QVariantList row;
    database.forEachRow(QStringLiteral("SELECT * FROM [HCAB]") + where, keyValues,
                        [&](const QVariantList& r) { row = r; });
    if (!row.isEmpty()) {
        const schema::Table& hcab = table("HCAB");
        row[hcab.columnIndex(QStringLiteral("NORDEN"))] = orden;
        row.back() = QString();
        const QString numero = app::NumeroControl(hcab, row, 6);
        database.execute(QStringLiteral("UPDATE [HCAB] SET [NORDEN] = ?, [cNumero] = ?") + where,
                         QVariantList{orden, numero} + keyValues);
    }
    transaction.commit();
    entorno.prompts->message(QString::fromUtf16(kOrdenGrabado), Icon::Exclamation);
    return {Desenlace::Grabado, false, std::nullopt};
}

// After every save that got this far: the form closes when the user was leaving, else the
// return counts as saved and existing.
void alTerminar(ReturnEngine& engine, EntornoGrabar& entorno, ResultadoGrabar& resultado) {
    if (entorno.cerrarAlGrabar) {
        engine.context().periodo.clear();
        resultado.cerrarForm = true;
        return;
    }
    engine.context().operacion = 2;
    engine.CargaIdent();
    if (engine.controls().chosen(OptionGroup::OptRectifica) == 0)
        engine.controls().setEnabled(Control::fraTipoRenta, false);
    engine.setModificado(false);
}

} // namespace

std::optional<FaltaOrden> revisaOrden(const ReturnEngine& engine) {
    const QString orden = engine.controls().text(Control::txtOrden);
    if (orden.size() < 8)
        return FaltaOrden::Corto;
    if (!app::ValidaVerificador(engine.context().control, orden,
                                engine.controls().text(Control::txtVerifica)))
        return FaltaOrden::Verificador;
    return std::nullopt;
}

ResultadoGrabar GrabarForm(ReturnEngine& engine, EntornoGrabar& entorno) {
    db::Database& database = *engine.context().database;
    ResultadoGrabar resultado;
    if (engine.context().enviada) {
        try {
            resultado = grabarOrden(engine, entorno, database);
        } catch (const db::DbError& error) {
            entorno.prompts->statementFailed(error);
            return {Desenlace::Fallo, false, std::nullopt};
        }
        if (resultado.desenlace == Desenlace::Grabado)
            alTerminar(engine, entorno, resultado);
        return resultado;
    }

    // The identification must pass before anything is written.
    const validation::IdentResult ident = validation::ValIdent(engine, QStringLiteral("1"), *entorno.prompts);
    if (!ident.ok)
        return {Desenlace::NoGrabado, false, ident.focus};

    BoxSnapshot snapshot(engine);
    const ReturnContext previousContext = engine.context();
    bool sinFaltas = false;
    try {
        db::Database::Transaction transaction(database);
        sinFaltas = Grabacion(engine, entorno, database).run();
        transaction.commit();
    } catch (const db::DbError& error) {
        // Nothing was kept: the form goes back to what the user saw before pressing the button.
        snapshot.restore();
        engine.context() = previousContext;
        entorno.prompts->statementFailed(error);
        return {Desenlace::Fallo, false, std::nullopt};
    }
    entorno.prompts->message(QString::fromUtf16(sinFaltas ? kGrabadoSinFaltas : kGrabadoConFaltas),
                             Icon::Exclamation);
    resultado.desenlace = sinFaltas ? Desenlace::Grabado : Desenlace::GrabadoConInconsistencias;
    engine.setModificado(false);
    alTerminar(engine, entorno, resultado);
    return resultado;
}

} // namespace returnform::save
