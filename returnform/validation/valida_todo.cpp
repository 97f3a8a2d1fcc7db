/*
 * Runs the whole-return validation in a fixed order: first the notices, then (in listing mode
 * only) the identification checks, then the rule table. In listing mode the collected lines are
 * then written to the messages file, followed by the report callback or the no-faults message. The
 * rule pass walks rules() in order, filtering each rule by income type, group and condition, and
 * honours the skip range of every rule that fired. In first-fault mode it stops at the first fault
 * line and writes no file.
 */
#include "returnform/validation/valida_todo.h"

#include "platform/text/vb_string.h"
#include "returnform/validation/ident_checks.h"
#include "returnform/validation/mens_file.h"
#include "returnform/validation/rules.h"
#include "returnform/validation/saldo_a_pagar.h"

#include <stdexcept>

namespace returnform::validation {

namespace {

constexpr int kSpouseMinimumYears = 15;

// Text made only of blanks is not shown.
void notice(Prompts& prompts, const QString& text) {
    if (!vb::Trim(text).isEmpty())
        prompts.message(text, Prompts::Icon::Information);
}

// The notices come before any check and in every mode; they change nothing.
void showNotices(const ReturnEngine& engine, const RuleContext& context, const Entorno& entorno,
                 Prompts& prompts) {
    const BoxModel& boxes = engine.boxes();
    if (context.capitalDeclarado())
        notice(prompts, SaldoaPagar(boxes.text(164), boxes.text(166), QString::fromUtf16(kFraseCapital)));
    if (context.trabajoDeclarado())
        notice(prompts, SaldoaPagar(boxes.text(146), boxes.text(168), QString::fromUtf16(kFraseTrabajo)));
    const QDate today = context.hoy();
    const std::optional<QDate> birth =
        fechaNacimientoAceptada(context.fechaNacimiento(), entorno.checks, today);
    // With the 15-year minimum the limit is 5475 days, so a birth date 5000 days before today
    // triggers the notice; leap days are not counted.
    if (birth && birth->daysTo(today) < 365 * kSpouseMinimumYears)
        prompts.message(QStringLiteral("Verifique la fecha de nacimiento de su cónyuge"),
                        Prompts::Icon::Information);
}

} // namespace

Modo modoDe(const QString& modo) {
    if (modo == u"0")
        return Modo::Lista;
    if (modo == u"2")
        return Modo::PrimeraFalta;
    // Any other text throws instead of falling back to a mode.
    throw std::invalid_argument("ValidaTodo: modo desconocido " + modo.toStdString());
}

bool DatoMal(Modo modo, const QString& linea, QStringList& lineas) {
    // In mode "2" the line only tells the caller which fault stopped the run.
    lineas.push_back(linea);
    return modo == Modo::PrimeraFalta;
}

Resultado aplicaReglas(const ReturnEngine& engine, Modo modo, const Checks& checks) {
    const RuleContext context(engine, checks);
    Resultado result;
    int skipsThrough = 0;
    for (const Rule& rule : rules()) {
        // skipsThrough only grows, so once a rule with skipsThrough 20 has fired, every later rule
        // numbered 20 or less is passed over. A rule also needs a bit in common with the return's
        // income type.
        if (rule.number <= skipsThrough || (rule.appliesTo & context.incomeType()) == 0)
            continue;
        // The group is tested first, so the condition runs only when the group holds or the rule
        // has none.
        if ((rule.group && !rule.group(context)) || !rule.condition(context))
            continue;
        result.sinInconsistencias = false;
        // In first-fault mode the loop stops here with one line, so that rule's skip range is
        // never applied.
        if (DatoMal(modo, rule.line(context), result.lineas))
            break;
        skipsThrough = std::max(skipsThrough, rule.skipsThrough);
    }
    return result;
}

Resultado ValidaTodo(ReturnEngine& engine, Modo modo, Entorno& entorno) {
    // Prompts set in the environment override the engine's own.
    Prompts& prompts = entorno.prompts != nullptr ? *entorno.prompts : engine.prompts();
    Resultado result;
    {
        // This context lives in its own scope, so the rules later build a fresh one.
        const RuleContext before(engine, entorno.checks);
        showNotices(engine, before, entorno, prompts);
    }
    QString path;
    if (modo == Modo::Lista) {
        // The path is fixed before any check; an empty sysPath in the environment falls back to
        // the engine context's.
        path = rutaMens(entorno.sysPath.isEmpty() ? engine.context().sysPath : entorno.sysPath);
        IdentResult ident = ValIdent(engine, QStringLiteral("0"), prompts);
        result.sinInconsistencias = ident.ok;
        result.lineas = std::move(ident.lines);
    }
    // The identification checks may fix the declarant of a new return: the rules read it after.
    const Resultado reglas = aplicaReglas(engine, modo, entorno.checks);
    // A fault from either the identification checks or the rules clears the flag.
    result.sinInconsistencias = result.sinInconsistencias && reglas.sinInconsistencias;
    result.lineas += reglas.lineas;
    if (modo != Modo::Lista)
        return result;

    if (const QString error = escribeMens(path, result.lineas); !error.isEmpty()) {
        prompts.message(QStringLiteral("No se pudo escribir la lista de inconsistencias en ") + path +
                            QStringLiteral(": ") + error,
                        Prompts::Icon::Critical);
        // A failed write marks the result faulty even with no lines, and neither the report nor
        // the no-faults message follows.
        result.sinInconsistencias = false;
        return result;
    }
    if (result.sinInconsistencias)
        prompts.message(kSinInconsistencias, Prompts::Icon::Exclamation);
    else if (entorno.muestraInconsistencias)
        entorno.muestraInconsistencias(path);
    return result;
}

Resultado ValidaTodo(ReturnEngine& engine, const QString& modo, Entorno& entorno) {
    return ValidaTodo(engine, modoDe(modo), entorno);
}

} // namespace returnform::validation
