#pragma once

#include "returnform/return_engine.h"
#include "tests/support/fixed_clock.h"

#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace returnform::testing {

// One box and its text.
struct BoxText {
    int box;
    const char* text;
};

// The context of a return of 2009 (UIT 3550), new, without a database.
inline ReturnContext context2009() {
    ReturnContext context;
    context.uit = vb::Decimal(3550);
    context.tasaDividendos = vb::Decimal::fromRaw(410);
    context.periodo = QStringLiteral("2009");
    context.reloj = testkit::relojFijo();
    return context;
}

// Records what the rules tell the user and answers the questions from a script (No when empty).
class RecordingPrompts final : public Prompts {
public:
    std::vector<QString> messages;
    std::vector<QString> questions;
    std::vector<bool> answers;
    std::vector<int> failures;

    void message(const QString& text, Icon) override { messages.push_back(text); }
    bool question(const QString& text) override {
        questions.push_back(text);
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    void statementFailed(const db::DbError& error) override { failures.push_back(error.number()); }
};

inline void load(ReturnEngine& engine, std::initializer_list<BoxText> boxes) {
    for (const BoxText& b : boxes)
        engine.loadText(b.box, QString::fromUtf8(b.text));
}

} // namespace returnform::testing
