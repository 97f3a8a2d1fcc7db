/*
 * Drives the form's boxes. Every box write reaches boxChanged through the listener the constructor
 * registers. That listener marks the return modified, counts the change and, unless the return is
 * sent or loading, runs the box's recalculation rule. Focus, edit, load and leave all reach the
 * boxes through this one path; LoadScope and loadText turn recalculation off around loads.
 * Database statements go through execute, which reports a failure through the prompts and carries
 * on.
 */
#include "returnform/return_engine.h"

#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "returnform/box_entry.h"

#include <limits>

namespace returnform {

ReturnEngine::ReturnEngine(ReturnContext context, std::shared_ptr<Prompts> prompts)
    : context_(std::move(context)),
      prompts_(prompts ? std::move(prompts) : std::make_shared<SilentPrompts>()) {
    if (!context_.LongitudDocumento)
        context_.LongitudDocumento = [](const QString&) -> std::int16_t { return 8; };
    // The listener captures this; copying is deleted, so it stays tied to the engine that owns
    // boxes_.
    boxes_.addTextListener([this](int n) { boxChanged(n); });
}

ReturnEngine::LoadScope::LoadScope(ReturnEngine& engine) : engine_(engine) {
    engine_.cargando_ = true;
    engine_.cargado_ = false;
}

ReturnEngine::LoadScope::~LoadScope() {
    engine_.cargando_ = false;
    engine_.cargado_ = true;
    // Box writes during the load set modificado_, so it is cleared only when the load ends.
    engine_.modificado_ = false;
}

void ReturnEngine::focusBox(int n) {
    if (!isBox(n))
        throw NotABoxError(n);
    iCambios200_ = 0;
    iCambios201_ = 0;
    // Writing the editing form is a change like any other: what depends on the box follows it.
    boxes_.setText(n, editingText(n, boxes_.text(n)));
}

void ReturnEngine::typeText(int n, const QString& text) {
    focusBox(n);
    editText(n, text);
}

void ReturnEngine::editText(int n, const QString& text) {
    if (boxes_.locked(n))
        return;
    const int max = boxes_.maxLength(n);
    // With a maximum of 10, a 12-character text keeps its first 10 characters; a maximum of 0 or
    // less means no limit.
    boxes_.setText(n, max > 0 && text.size() > max ? text.left(max) : text);
}

void ReturnEngine::loadText(int n, const QString& text) {
    // Restoring the earlier flag leaves cargando_ set when called inside a LoadScope; the catch
    // restores it on the throwing path too.
    const bool was = cargando_;
    cargando_ = true;
    try {
        boxes_.setText(n, text);
    } catch (...) {
        cargando_ = was;
        throw;
    }
    cargando_ = was;
}

namespace {
void countChange(std::int16_t& counter) {
    // A run of changes longer than the counter can hold stays at its top: it is far from 1.
    if (counter < std::numeric_limits<std::int16_t>::max())
        ++counter;
}
} // namespace

void ReturnEngine::boxChanged(int n) {
    // The flag and the counters change even for a sent return or during a load; only the
    // recalculation is skipped.
    modificado_ = true;
    countChange(iCambios200_);
    countChange(iCambios201_);
    if (context_.enviada || cargando_)
        return;
    runRule(n);
}

void ReturnEngine::Forma(int n) {
    // Boxes that hold codes and ratios rather than amounts.
    if (n == 876 || n == 877 || n == 878 || n == 880)
        return;
    const std::optional<vb::Decimal> value = vb::parseNumber(boxes_.text(n));
    if (!value) {
        boxes_.setText(n, QString());
        return;
    }
    // Box 173 keeps four decimals; other amounts are whole numbers with separators, a negative in
    // parentheses.
    if (n == 173)
        boxes_.setText(n, vb::Format(*value, "##0.#000"));
    else if (value->isNegative())
        boxes_.setText(n, vb::Format(value->abs(), "(###,###,###,##0)"));
    else
        boxes_.setText(n, vb::Format(*value, "###,###,###,##0"));
}

db::Database& ReturnEngine::database() const {
    if (!context_.database)
        throw std::logic_error("Frm7714: this procedure needs the return's database");
    return *context_.database;
}

void ReturnEngine::execute(const QString& table, const QString& sql, const QVariantList& params) {
    try {
        database().execute(sql, params, db::OnRowError::PassOver);
    } catch (const db::DbError& error) {
        // Reported as the shared statement procedure does; the form goes on.
        prompts_->statementFailed(error);
    }
    // Listeners hear the table whether the statement succeeded or failed.
    for (const TableListener& listener : tableListeners_)
        listener(table);
}

void ReturnEngine::leaveBox(int n) {
    boxes_.setText(n, displayText(n, boxes_.text(n)));
    const vb::Decimal zero;
    if (n == 107 || n == 108) {
        if (Vale(107) > zero || Vale(108) > zero)
            HabCuarta();
        else
            DesCuarta();
        return;
    }
    if (n != 102 && n != 133)
        return;
    if (Vale(100) > zero || Vale(102) > zero) {
        // The read-only view of a sent return opens nothing.
        if (context_.enviada)
            return;
        controls_.setEnabled(Control::fraCondominios, true);
        controls_.setOptionEnabled(OptionGroup::optCondomino, 0, true);
        controls_.setOptionEnabled(OptionGroup::optCondomino, 1, true);
    } else if (vb::Val(NumSuministros()).isZero()) {
        controls_.setEnabled(Control::fraCondominios, false);
        controls_.setChosen(OptionGroup::optCondomino, std::nullopt);
        controls_.setOptionEnabled(OptionGroup::optCondomino, 0, false);
        controls_.setOptionEnabled(OptionGroup::optCondomino, 1, false);
    }
}

} // namespace returnform
