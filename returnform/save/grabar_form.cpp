#include "returnform/save/grabar_form.h"

#include "app/box_lists.h"
#include "app/check_digits.h"
#include "app/control_value.h"
#include "app/globals.h"
#include "platform/text/vb_clock.h"
#include "platform/text/vb_decimal.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_string.h"
#include "returnform/box_set.h"
#include "returnform/return_key.h"
#include "returnform/save/box_rows.h"
#include "returnform/save/save_services.h"
#include "returnform/validation/ident_checks.h"
#include "returnform/validation/valida_todo.h"
#include "schema/schema.h"

#include <QHash>
#include <array>

namespace returnform::save {
namespace {

using Icon = Prompts::Icon;

// The second piece of each name box.
constexpr std::array<std::pair<int, int>, 9> kNamePieces = {{{817, 827},
                                                             {818, 891},
                                                             {819, 829},
                                                             {820, 892},
                                                             {821, 831},
                                                             {822, 832},
                                                             {823, 833},
                                                             {824, 834},
                                                             {825, 835}}};

const schema::Table& table(const char* name) {
    return *schema::findTable(QString::fromLatin1(name));
}

// The texts of every box, to give the form back what the user saw when a save fails.
class BoxSnapshot {
public:
    explicit BoxSnapshot(ReturnEngine& engine) : engine_(engine), modificado_(engine.modificado()) {
        for (const BoxDesign& design : boxDesigns())
            texts_.insert(design.number, engine.boxes().text(design.number));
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

    // Steps 3 to 23 of a normal save, inside the caller's transaction. True when the validation
    // found no fault.
    bool run() {
        const auto& controls = engine_.controls();
        const auto& pago = engine_.FormaDePagoZEP1();
        // Step 3: the declarant.
        QString ruc = engine_.context().operacion == 1
                          ? vb::Trim(vb::Left(controls.text(Control::CmbRuc), 11))
                          : controls.text(Control::TxtNumRuc);
        engine_.context().ruc = ruc;
        app::gsRuc = ruc;
        key_ = {vb::Trim(ruc), vb::Trim(engine_.context().periodo), engine_.context().semana};

        writeHeader(pago);
        // Step 5.
        db_.execute(QStringLiteral("DELETE FROM [DET] WHERE ") + returnKeyCondition(),
                    returnKeyValues(engine_.context(), key_.ruc));
        // Step 6.
        for (int box : aCasillasGrabar())
            casilla(box, vb::Trim(text(box)));
        // Step 7.
        const bool cheque = pago.formapago() == u"C";
        if (cheque) {
            casilla(15, vb::Right(pago.banco(), 2));
            casilla(12, pago.numcheque());
        }
        // Step 8.
        casilla(599, pago.formapago());
        casilla(2, app::gsRuc);
        casilla(7, engine_.context().periodo);
        const QString mail = controls.text(Control::TxtMail);
        for (int i = 0; i < 3 && i * 15 < mail.size(); ++i)
            casilla(580 + i, mail.mid(i * 15, 15));
        casilla(721, QStringLiteral("1.0"));
        casilla(28, controls.text(Control::TxtTelefono));
        const std::optional<int> tipoRenta = controls.chosen(OptionGroup::optTipoRenta);
        if (tipoRenta)
            casilla(171, QString::number(*tipoRenta));
        // Step 9.
        for (int box : {811, 812, 813, 814, 815, 890})
            casilla(box, text(box));
        for (const auto& [box, second] : kNamePieces) {
            const QString name = text(box);
            casilla(box, name.left(15));
            if (name.size() > 15)
                casilla(second, name.mid(15, 15));
        }
        // Step 10.
        for (int box : {204, 205, 206, 224, 225, 226, 227, 301, 235})
            casilla(box, vb::Left(controls.text(*cmbtipdoc(box)), 2));
        casilla(25, vb::Left(controls.text(Control::cboProfesion), 2));
        casilla(234, controls.text(Control::MkeFecNac));
        casilla(598, pago.importe());
        // Step 11.
        GrabarCasillaVersion(db_, key_, QStringLiteral("7724"));
        // Step 12.
        const bool rectifica = controls.chosen(OptionGroup::OptRectifica) == 1;
        if (rectifica) {
            casilla(5, QStringLiteral("1"));
            casilla(871, tipoRenta == 1   ? QStringLiteral("10")
                         : tipoRenta == 2 ? QStringLiteral("01")
                                          : QStringLiteral("11"));
        } else {
            casilla(5, QStringLiteral("0"));
            casilla(871, QStringLiteral("0"));
        }
        // Step 13.
        option(27, OptionGroup::optInmueble);
        option(552, OptionGroup::optPor);
        if (!vb::Trim(controls.text(Control::LblTotalFid)).isEmpty())
            casilla(553, controls.text(Control::LblTotalFid));
        option(556, OptionGroup::OptElabora);
        option(559, OptionGroup::optCondomino);
        option(561, OptionGroup::optInafecta);
        option(560, OptionGroup::optExonera);
        // Steps 14 and 15.
        const std::optional<int> som = controls.chosen(OptionGroup::optSom);
        if (som == 1) {
            casilla(554, QStringLiteral("1"));
            casilla(170, compara(tipoRenta) ? QStringLiteral("0") : QStringLiteral("1"));
        } else if (som == 0) {
            casilla(554, QStringLiteral("0"));
        }
        // Step 16.
        for (std::size_t i = 0; i < 4; ++i)
            Graba_Patrimonial(db_, key_, kCopias[i]);
        // Step 17.
        if (tipoRenta == 2 || tipoRenta == 1) {
            const auto& list = tipoRenta == 2 ? app::gaCasillasRenta1 : app::gaCasillasRenta2;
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
        // Step 18.
        for (std::size_t i = 4; i < kCopias.size(); ++i)
            Graba_Patrimonial(db_, key_, kCopias[i]);
        // Steps 19 to 21.
        Grabo_cas_condomino(db_, key_);
        Grabo_Importa(db_, key_);
        if (tipoRenta == 2)
            BorrarDif_Cas(db_, key_, app::gaCasillasRenta3);
        else if (tipoRenta == 1)
            BorrarDif_Cas(db_, key_, app::gaCasillasRenta4);
        // Steps 22 and 23.
        validation::Entorno silent;
        silent.prompts = entorno_.prompts;
        silent.checks = entorno_.checks;
        const bool sinFaltas =
            validation::ValidaTodo(engine_, validation::Modo::PrimeraFalta, silent).sinInconsistencias;
        writeState(sinFaltas ? 0 : 9);
        return sinFaltas;
    }

private:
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

    // Step 14: true when a compared box differs from the custom file.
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

    // Step 4: the header, found by taxpayer, period, form and week.
    void writeHeader(const controls::FormaDePagoZEP& pago) {
        const schema::Table& cab = table("CAB");
        QVariantList row = headerRow();
        if (row.isEmpty()) {
            row = QVariantList(static_cast<qsizetype>(cab.columns.size()));
            row[0] = 6;
            row[1] = app::gsRuc;
            row[2] = engine_.context().periodo;
            row[3] = QStringLiteral("7724");
            row[4] = engine_.context().semana;
        }
        const auto set = [&](const char* column, const QVariant& value) {
            row[cab.columnIndex(QString::fromLatin1(column))] = value;
        };
        const QString blank = QStringLiteral(" ");
        const bool cheque = pago.formapago() == u"C";
        const bool efectivo = pago.formapago() == u"E";
        const QString importe = vb::Format(pago.importe(), u"###########0");
        set("fec_pro", vb::Format(vb::Now().date(), u"dd/mm/yyyy"));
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

    // Step 23: the state the validation found.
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
    const QString orden = engine.controls().text(Control::txtOrden);
    if (orden.size() < 8) {
        entorno.prompts->message(QString::fromUtf16(kOrdenNoValido), Icon::Critical);
        return {Desenlace::NoGrabado, false, Control::txtVerifica};
    }
    if (!app::ValidaVerificador(app::gsControl, orden, engine.controls().text(Control::txtVerifica))) {
        entorno.prompts->message(QString::fromUtf16(kVerificadorIncorrecto), Icon::Critical);
        return {Desenlace::NoGrabado, false, Control::txtVerifica};
    }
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

// Step 24, after every save that got this far.
void alTerminar(ReturnEngine& engine, EntornoGrabar& entorno, ResultadoGrabar& resultado) {
    if (entorno.cerrarAlGrabar) {
        app::gsPeriodo.clear();
        resultado.cerrarForm = true;
        return;
    }
    engine.context().operacion = 2;
    app::giOperacion = 2;
    engine.CargaIdent();
    if (engine.controls().chosen(OptionGroup::OptRectifica) == 0)
        engine.controls().setEnabled(Control::fraTipoRenta, false);
    engine.setModificado(false);
}

} // namespace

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

    // Step 1.
    const validation::IdentResult ident = validation::ValIdent(engine, QStringLiteral("1"), *entorno.prompts);
    if (!ident.ok)
        return {Desenlace::NoGrabado, false, ident.focus};

    if (app::gaCasillasRenta1.empty())
        app::CargaListasCasillas();
    BoxSnapshot snapshot(engine);
    const QString previousRuc = app::gsRuc;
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
        app::gsRuc = previousRuc;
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
