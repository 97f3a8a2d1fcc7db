/*
 * Computes the derived boxes of the return from other boxes and writes them back through the box
 * model. Each CalcularNNN reads its operands with Vale and decides with Vacio or allBlank whether
 * the result stays empty. It then hands the result to writeResult, or to splitBalance for a pair
 * of favour and treasury boxes, and both of these finish with Forma. The results feed each other
 * (501 to 503 to 515 to 153, 107 to 507 to 511, 517 to 120), so a caller has to run the chain in
 * that order. Calcular122 instead returns the formatted share without writing a box.
 */
#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"
#include "returnform/box_catalogue.h"
#include "returnform/deduction_cap.h"
#include "returnform/return_engine.h"

#include <initializer_list>
#include <span>
#include <vector>

namespace returnform {
namespace {

const vb::Decimal kTwentyPercent = vb::Decimal::fromRaw(2'000);
const vb::Decimal kFirstCategoryRate = vb::Decimal::fromRaw(625);
const vb::Decimal kRate15 = vb::Decimal::fromRaw(1'500);
const vb::Decimal kRate21 = vb::Decimal::fromRaw(2'100);
const vb::Decimal kRate30 = vb::Decimal::fromRaw(3'000);

} // namespace

// The result is written as a plain number, then as "0" where it may not be negative, then
// formatted by Forma: each write that alters the text is a change of the box, so a result equal
// to the amount already shown still runs the box's rule through its plain form.
void ReturnEngine::writeResult(int n, bool blank, const vb::Decimal& value, bool notBelowZero) {
    if (blank) {
        boxes_.setText(n, QString());
        return;
    }
    boxes_.setText(n, vb::CStr(value));
    // With notBelowZero, a negative result is shown as "0"; for example -5 is written "-5", then
    // "0", then formatted.
    if (notBelowZero && value.isNegative())
        boxes_.setText(n, QStringLiteral("0"));
    Forma(n);
}

namespace {
// True for an empty list as well; the result stays blank only when every operand is blank.
bool allBlank(const BoxModel& boxes, std::span<const int> list) {
    for (int n : list)
        if (!boxes.Vacio(n))
            return false;
    return true;
}
bool allBlank(const BoxModel& boxes, std::initializer_list<int> list) {
    return allBlank(boxes, std::span<const int>(list.begin(), list.size()));
}
} // namespace

// The sum of the lines of a box that adds its detail form's lines (200, 201), never below 0.
void ReturnEngine::writeSumOfLines(int n) {
    // The line list comes from linesOf; if every line is blank the box is emptied rather than set
    // to 0.
    const std::vector<int> lines = linesOf(n);
    vb::Decimal sum(0);
    for (int line : lines)
        sum = sum + Vale(line);
    writeResult(n, allBlank(boxes_, lines), sum, true);
}

void ReturnEngine::Calcular501() {
    writeResult(501, allBlank(boxes_, {100, 102}), Vale(100) + Vale(102), false);
}

void ReturnEngine::Calcular502() {
    // Written negative because it is a deduction; box 503 then subtracts it.
    writeResult(502, Vacio(501), -(kTwentyPercent * Vale(501)), false);
}

void ReturnEngine::Calcular503() {
    writeResult(503, allBlank(boxes_, {501, 502}), Vale(501) - Vale(502), false);
}

void ReturnEngine::Calcular515() {
    writeResult(515, allBlank(boxes_, {503, 151}), Vale(503) - Vale(151), true);
}

void ReturnEngine::Calcular153() {
    writeResult(153, Vacio(515), Vale(515) * kFirstCategoryRate, true);
}

void ReturnEngine::Calcular155() {
    writeResult(155, allBlank(boxes_, {153, 154}), Vale(153) - Vale(154), true);
}

void ReturnEngine::Calcular164() {
    writeResult(164, allBlank(boxes_, {161, 162, 163}), Vale(161) - Vale(162) + Vale(163), true);
}

void ReturnEngine::Calcular507() {
    const vb::Decimal fifth = kTwentyPercent * Vale(107);
    const vb::Decimal cap = tope507(context_.uit);
    // Deducts the smaller of the share of 107 and 24 tax units, negated.
    writeResult(507, Vacio(107), -(fifth <= cap ? fifth : cap), false);
}

void ReturnEngine::Calcular508() {
    writeResult(508, allBlank(boxes_, {107, 507}), Vale(107) - Vale(507), false);
}

void ReturnEngine::Calcular509() {
    writeResult(509, allBlank(boxes_, {508, 108}), Vale(508) + Vale(108), false);
}

void ReturnEngine::Calcular510() {
    writeResult(510, allBlank(boxes_, {509, 111}), Vale(509) + Vale(111), false);
}

void ReturnEngine::Calcular511() {
    const vb::Decimal total = Vale(510);
    const vb::Decimal cap = vb::Decimal(kUitsDeduccion511) * context_.uit;
    // Capped at seven tax units: with 510 at 10 UIT, 511 becomes -7 UIT; with 510 at 5 UIT it is
    // -5 UIT.
    writeResult(511, Vacio(510), -(total < cap ? total : cap), false);
}

void ReturnEngine::Calcular512() {
    writeResult(512, allBlank(boxes_, {510, 511}), Vale(510) - Vale(511), false);
}

void ReturnEngine::Calcular513() {
    writeResult(513, allBlank(boxes_, {512, 522, 519}), Vale(512) - Vale(522) - Vale(519), true);
}

void ReturnEngine::Calcular517() {
    writeResult(517, allBlank(boxes_, {513, 116, 115}), Vale(116) + Vale(513) - Vale(115), true);
}

// Progressive scale over box 517 with steps at 27 and 54 tax units; for example, 517 at 30 UIT
// gives kRate15 × 27 UIT + kRate21 × 3 UIT.
void ReturnEngine::Calcular120() {
    const vb::Decimal v = Vale(517);
    const vb::Decimal first = vb::Decimal(27) * context_.uit;
    const vb::Decimal second = vb::Decimal(54) * context_.uit;
    vb::Decimal tax;
    if (v <= first)
        tax = kRate15 * v;
    else if (v <= second)
        tax = kRate15 * first + kRate21 * (v - first);
    else
        tax = kRate15 * first + kRate21 * first + kRate30 * (v - second);
    writeResult(120, Vacio(517), tax, false);
}

void ReturnEngine::Calcular158() {
    writeResult(158, allBlank(boxes_, {120, 122, 124}), Vale(120) - Vale(122) - Vale(124), true);
}

void ReturnEngine::Calcular146() {
    writeResult(146, allBlank(boxes_, {142, 144, 145}), Vale(142) - Vale(144) + Vale(145), true);
}

void ReturnEngine::Calcular518() {
    writeResult(518, allBlank(boxes_, {116, 200, 201, 203, 118}),
                Vale(116) + Vale(200) + Vale(201) + Vale(203) + Vale(118), false);
}

// A balance goes to the taxpayer's favour (negative, with the refund choice open) or to the
// treasury's (with the choice closed and cleared); both boxes are written plain, then formatted.
void ReturnEngine::splitBalance(int favour, int treasury, int choice, bool blank, const vb::Decimal& r) {
    // Both boxes are emptied when all operands are blank.
    if (blank) {
        boxes_.setText(favour, QString());
        boxes_.setText(treasury, QString());
        return;
    }
    const QString zero = QStringLiteral("0");
    // A negative balance goes to the favour box and opens the refund choice; zero or more goes to
    // the treasury and closes and empties the choice. For example, 155 = 100, 156 = 30, 133 = 80,
    // 157 = 0 gives -10: box 159 shows -10, box 161 shows 0 and box 160 opens.
    if (r.isNegative()) {
        boxes_.setText(favour, vb::CStr(r));
        boxes_.setText(treasury, zero);
        Habcasilla(choice);
    } else {
        boxes_.setText(favour, zero);
        boxes_.setText(treasury, vb::CStr(r));
        Descasilla(choice);
    }
    Forma(favour);
    Forma(treasury);
}

void ReturnEngine::Calcular141142() {
    splitBalance(141, 142, 140, allBlank(boxes_, {158, 125, 127, 128, 130, 131, 132}),
                 Vale(158) - Vale(125) - Vale(127) - Vale(128) - Vale(130) - Vale(131) - Vale(132));
}

void ReturnEngine::Calcular159161() {
    splitBalance(159, 161, 160, allBlank(boxes_, {155, 156, 133, 157}),
                 Vale(155) - Vale(156) - Vale(133) - Vale(157));
}

void ReturnEngine::Calcular200() {
    writeSumOfLines(200);
}

void ReturnEngine::Calcular201() {
    writeSumOfLines(201);
}

namespace {
// a x b / d in whole units, rounded once, half away from zero (the operands are not negative).
vb::Decimal wholeShare(const vb::Decimal& a, const vb::Decimal& b, const vb::Decimal& d) {
    // Scales the raw product down by d and by kFactor to get whole units, then rounds once on the
    // remainder. For example, 10 × 3 / 4 = 7.5: the quotient is 7, twice the remainder reaches the
    // denominator, so the result is 8.
    const vb::Int128 numerator = a.raw() * b.raw();
    const vb::Int128 denominator = d.raw() * vb::Decimal::kFactor;
    vb::Int128 whole = numerator / denominator;
    if (2 * (numerator % denominator) >= denominator)
        ++whole;
    return vb::Decimal::fromRaw(whole * vb::Decimal::kFactor);
}
} // namespace

QString ReturnEngine::Calcular122() const {
    // Empty when all operands are blank, or when their sum is zero, so the division never sees a
    // zero divisor from that sum. Example: 120 = 300, 116 = 200, 512 = 100, 115 = 511 = 0 gives
    // 300 × 200 / 300 = 200.
    if (allBlank(boxes_, {120, 512, 116, 115, 511}))
        return {};
    if ((Vale(116) + Vale(512) + Vale(115) + Vale(511)).isZero())
        return {};
    const vb::Decimal divisor = Vale(116).abs() + Vale(512).abs() + Vale(115) + Vale(511);
    return vb::Format(wholeShare(Vale(120).abs(), Vale(116).abs(), divisor), "############");
}

} // namespace returnform
