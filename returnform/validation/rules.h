#pragma once

#include "returnform/validation/suffixes.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <span>

namespace returnform::validation {

class RuleContext;

// The income types a return can declare; a rule names those it is checked for.
enum IncomeType : std::uint8_t {
    kSinTipo = 1, // no type chosen (an identification fault)
    kCapital = 2, // capital only
    kTrabajo = 4, // work and foreign source only
    kAmbos = 8,   // both
};
using IncomeTypes = std::uint8_t;
inline constexpr IncomeTypes kTodos = kSinTipo | kCapital | kTrabajo | kAmbos;
inline constexpr IncomeTypes kConCapital = kCapital | kAmbos;
inline constexpr IncomeTypes kConTrabajo = kTrabajo | kAmbos;
inline constexpr IncomeTypes kSinCapital = kSinTipo | kTrabajo;

// One check of the whole return. A rule is checked when the return's income type is among
// appliesTo, its group's precondition (when there is one) holds and no earlier rule that fired
// skipped it; when its condition holds it records one fault line: the message, the variable
// tail (when there is one) and the suffix.
struct Rule {
    using Test = std::function<bool(const RuleContext&)>;
    using Tail = std::function<QString(const RuleContext&)>;

    Rule(int number_, int section_, IncomeTypes appliesTo_, Test group_, Test condition_,
         QStringView message_, Suffix suffix_ = Suffix::None, int skipsThrough_ = 0, Tail tail_ = {})
        : number(number_), section(section_), appliesTo(appliesTo_), group(std::move(group_)),
          condition(std::move(condition_)), message(message_), suffix(suffix_), skipsThrough(skipsThrough_),
          tail(std::move(tail_)) {}

    int number = 0;
    int section = 0;
    IncomeTypes appliesTo = kTodos;
    Test group;     // empty: always
    Test condition; // the fault
    QStringView message;
    Suffix suffix = Suffix::None;
    // The rules up to this number are not checked when this one fired (0: none).
    int skipsThrough = 0;
    Tail tail; // empty: none

    QString line(const RuleContext& context) const;
};

// Every rule of the return in the order they run; rule numbers never go down. Rule 18 and rule
// 52 take two rows each (two faults; two wordings by document type).
std::span<const Rule> rules();

} // namespace returnform::validation
