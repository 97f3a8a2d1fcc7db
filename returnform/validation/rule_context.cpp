/*
 * Gives the validation rules read access to the open return through RuleContext, which wraps the
 * engine's boxes, controls, payment data and context, and through Checks, whose function objects
 * do the typed-data checks. The constructor computes the income type and the prior-year assistant
 * values once. condominos, limite122 and numDocValido keep their first answers in mutable members,
 * so repeated questions in a run reach the engine or database once. The context keeps references
 * to the engine and the checks, which must outlive it.
 */
#include "returnform/validation/rule_context.h"

#include "app/input_checks.h"
#include "platform/text/vb_date.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "platform/validation/validacion.h"
#include "returnform/return_engine.h"

namespace returnform::validation {

namespace {

// Inclusive lower bound of an accepted birth date.
const QDate kFirstBirthDate(1850, 1, 1);

IncomeType incomeTypeOf(const FormControls& controls) {
    // No option chosen reads as 0 and gives kSinTipo, as does any value outside 1 to 3.
    switch (controls.chosen(OptionGroup::optTipoRenta).value_or(0)) {
    case 1:
        return kCapital;
    case 2:
        return kTrabajo;
    case 3:
        return kAmbos;
    default:
        return kSinTipo;
    }
}

Control comboOf(int n) {
    const std::optional<Control> combo = cmbtipdoc(n);
    // A box with no document-type combo throws instead of reading some other control.
    if (!combo)
        throw NotABoxError(n);
    return *combo;
}

} // namespace

// Each lambda forwards to the shared check; the validation component is constructed anew for every
// call.
Checks Checks::standard() {
    return {
        .validaNumDoc = [](db::Database& base, const QString& type,
                           const QString& number) { return app::ValidaNumDoc(base, type, number); },
        .validaCorreo = [](const QString& address) { return app::ValidaCorreo(address); },
        .validaRuc = [](const QString& number) { return ::validation::cValidacion().ValidaRUC(number); },
        .validaRangoFecha =
            [](const QString& date, const QDate& lower, const QDate& upper) {
                return ::validation::cValidacion().ValidaRangoFecha(date, lower, upper);
            },
    };
}

std::optional<QDate> fechaNacimientoAceptada(const QString& text, const Checks& checks, const QDate& today) {
    // Parsed only after the component accepts the text against the same bounds the rules use.
    if (!checks.validaRangoFecha(text, kFirstBirthDate, today))
        return std::nullopt;
    return vb::parseDmy(text);
}

RuleContext::RuleContext(const ReturnEngine& engine, const Checks& checks)
    : engine_(engine), checks_(checks), incomeType_(incomeTypeOf(engine.controls())) {
    asistenteVacio_ = engine.Vacio(563) && engine.Vacio(564) && engine.Vacio(565);
    // For example 563 = 500, 564 = 200, 565 = 100 gives 200; a negative remainder keeps rules 10,
    // 24 and 26 from asking for 566 or 567.
    remanente_ = engine.Vale(563) - engine.Vale(564) - engine.Vale(565);
}

vb::Decimal RuleContext::vale(int n) const {
    return engine_.Vale(n);
}

bool RuleContext::vacio(int n) const {
    return engine_.Vacio(n);
}

const QString& RuleContext::text(int n) const {
    return engine_.boxes().text(n);
}

bool RuleContext::opcion(OptionGroup group, int index) const {
    return engine_.controls().isChosen(group, index);
}

bool RuleContext::ninguna(OptionGroup group) const {
    return !engine_.controls().chosen(group).has_value();
}

const QString& RuleContext::tipoDoc(int n) const {
    return engine_.controls().text(comboOf(n));
}

QString RuleContext::codigoTipo(int n) const {
    return vb::Left(tipoDoc(n), 2);
}

const QString& RuleContext::profesion() const {
    return engine_.controls().text(Control::cboProfesion);
}

const QString& RuleContext::correo() const {
    return engine_.controls().text(Control::TxtMail);
}

bool RuleContext::correoValido() const {
    return checks_.validaCorreo(correo());
}

const QString& RuleContext::fechaNacimiento() const {
    return engine_.controls().text(Control::MkeFecNac);
}

QDate RuleContext::hoy() const {
    // Taken from the context's clock rather than the system, so today is whatever the session's
    // clock says.
    return engine_.context().reloj().date();
}

bool RuleContext::fechaNacimientoValida() const {
    return checks_.validaRangoFecha(fechaNacimiento(), kFirstBirthDate, hoy());
}

const QString& RuleContext::formaPago() const {
    return engine_.FormaDePagoZEP1().formapago();
}

const QString& RuleContext::banco() const {
    return engine_.FormaDePagoZEP1().banco();
}

const QString& RuleContext::numCheque() const {
    return engine_.FormaDePagoZEP1().numcheque();
}

const QString& RuleContext::importe() const {
    return engine_.FormaDePagoZEP1().importe();
}

const QString& RuleContext::declarante() const {
    return engine_.context().ruc;
}

int RuleContext::condominos() const {
    if (!condominos_)
        condominos_ = static_cast<int>(vb::Val(engine_.NumSuministros()).toInt64());
    return *condominos_;
}

const QString& RuleContext::limite122() const {
    // An empty answer is cached too, so Calcular122 runs once even when it cannot compute the
    // limit.
    if (!limite122_)
        limite122_ = engine_.Calcular122();
    return *limite122_;
}

bool RuleContext::numDocValido(const QString& type, const QString& number) const {
    // Linear search on exact type and number; each distinct pair is asked of the database once per
    // context.
    for (const NumDocAnswer& answer : numDocAnswers_)
        if (answer.type == type && answer.number == number)
            return answer.valid;
    const bool valid = checks_.validaNumDoc(*engine_.context().database, type, number);
    numDocAnswers_.push_back({type, number, valid});
    return valid;
}

bool RuleContext::rucValido(const QString& number) const {
    return checks_.validaRuc(number);
}

} // namespace returnform::validation
