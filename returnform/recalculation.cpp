/*
 * Maps each box number to the ordered procedures that a change of that box runs, and dispatches
 * them. The rule table is turned once into an index by box number, which recalculationRule exposes
 * as a span. runRule walks that span, calling the engine's Calcular procedures and opening or
 * clearing dependent boxes. Those procedures write boxes, and the box change listener calls
 * runRule again, so one change can cascade. DepthGuard counts the nesting in the engine's
 * cascadeDepth_ and stops a cascade that does not end.
 */
#include "returnform/recalculation.h"

#include "returnform/box_catalogue.h"
#include "returnform/return_engine.h"

#include <stdexcept>
#include <vector>

namespace returnform {
namespace {

using enum Step;

// The table owns its lists: an initializer_list member would point at arrays that die with the
// braced initializer.
struct Rule {
    std::vector<int> boxes;
    std::vector<Step> steps;
};

// Box 518 adds 200 and 201, so it follows them however they change.
const std::vector<Rule>& rules() {
    // Order inside each list matters: a later step reads boxes an earlier one wrote, as the rules
    // for 517 (to C120) and 120 (to C158, C141142) show.
    static const std::vector<Rule> table = {
        {{100, 102}, {C501, C502, C503, C515, C153, C155, C159161, C164}},
        {{107, 111}, {C507, C508, C509, C510, C511, C512, C513, C517, C120, C158, C141142, C146}},
        {{108}, {C509, C510, C511, C512, C513, C517, C120, C158, C141142, C146}},
        {{519, 522}, {C513, C517, C120, C158, C141142, C146}},
        {{115}, {C517, C120, C158, C141142, C146}},
        {{116, 118}, {C517, C518, C120, C158, C141142, C146}},
        {{117}, {C517, Amazonia, C120, C158, C141142, C146}},
        {{517}, {C120}},
        {{120}, {C158, C141142}},
        {{122, 124}, {C158, C141142, C146}},
        {{125, 127, 128, 130, 131, 132}, {C141142, C146}},
        {{144, 145}, {C146}},
        {{141}, {Interest141}},
        {{142}, {C146, Interest142}},
        {{151}, {C515, C153, C155, C159161, C164}},
        {{515}, {C153}},
        {{154}, {C155, C159161, C164}},
        {{133, 156, 157}, {C159161, C164}},
        {{159}, {Interest159}},
        {{161}, {C164, Interest161}},
        {{162, 163}, {C164}},
        {{166, 168}, {ImporteTotal}},
        {{203}, {C518}},
        {{200}, {Self200, C518}},
        {{201}, {Self201, C518}},
        {linesOf(200), {C200}},
        {linesOf(201), {C201}},
    };
    return table;
}

struct Index {
    // There is one slot per box number from 0 to kMaxBoxNumber, so a box number indexes it
    // directly; a box without a rule keeps an empty list.
    std::vector<std::vector<Step>> byBox = std::vector<std::vector<Step>>(kMaxBoxNumber + 1);
    Index() {
        for (const Rule& rule : rules())
            for (int box : rule.boxes)
                byBox[box].assign(rule.steps.begin(), rule.steps.end());
    }
};

} // namespace

std::span<const Step> recalculationRule(int n) {
    // Built on first use and never changed afterwards, so the span returned below stays valid for
    // the program's life.
    static const Index index;
    // A number outside the index gives an empty span, the same answer as a box without a rule.
    if (n < 0 || n > kMaxBoxNumber)
        return {};
    return index.byBox[n];
}

namespace {
// Far deeper than any chain of the rule table (the deepest is 107 -> 517 -> 120 -> 141/142 ->
// 145): reaching it means the table has grown a loop.
constexpr int kMaxCascadeDepth = 32;

class DepthGuard {
public:
    explicit DepthGuard(int& depth) : depth_(depth) {
        if (++depth_ > kMaxCascadeDepth) {
            // A constructor that throws never runs its destructor, so the count is undone here
            // before the throw.
            --depth_;
            throw std::logic_error("Frm7714: the recalculation of a box change does not end");
        }
    }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};
} // namespace

void ReturnEngine::runRule(int n) {
    const std::span<const Step> steps = recalculationRule(n);
    // Returning before the guard keeps boxes without a rule from adding to the depth.
    if (steps.empty())
        return;
    // Held for the whole loop: each nested runRule started by a step's box writes adds one level,
    // released when that nested call returns or throws.
    const DepthGuard guard(cascadeDepth_);
    const vb::Decimal zero;
    for (Step step : steps) {
        switch (step) {
        case C501:
            Calcular501();
            break;
        case C502:
            Calcular502();
            break;
        case C503:
            Calcular503();
            break;
        case C515:
            Calcular515();
            break;
        case C153:
            Calcular153();
            break;
        case C155:
            Calcular155();
            break;
        case C159161:
            Calcular159161();
            break;
        case C164:
            Calcular164();
            break;
        case C507:
            Calcular507();
            break;
        case C508:
            Calcular508();
            break;
        case C509:
            Calcular509();
            break;
        case C510:
            Calcular510();
            break;
        case C511:
            Calcular511();
            break;
        case C512:
            Calcular512();
            break;
        case C513:
            Calcular513();
            break;
        case C517:
            Calcular517();
            break;
        case C120:
            Calcular120();
            break;
        case C158:
            Calcular158();
            break;
        case C141142:
            Calcular141142();
            break;
        case C146:
            Calcular146();
            break;
        case C518:
            Calcular518();
            break;
        case C200:
            Calcular200();
            break;
        case C201:
            Calcular201();
            break;
        case ImporteTotal:
            CalcularImporteTotal();
            break;
        case Amazonia:
            if (Vale(117) > zero)
                HabAmazonia();
            else
                DesAmazonia();
            break;
        case Interest141:
        case Interest159: {
            // Interest141 checks boxes 141 and 142 and acts on box 145; Interest159 checks 159 and
            // 161 and acts on 163.
            const int favour = step == Interest141 ? 141 : 159;
            const int treasury = step == Interest141 ? 142 : 161;
            const int interest = step == Interest141 ? 145 : 163;
            if (Vale(favour) > zero)
                Descasilla(interest);
            if (Vale(favour).isZero() && Vale(treasury).isZero())
                Descasilla(interest);
            break;
        }
        case Interest142:
        case Interest161: {
            const int favour = step == Interest142 ? 141 : 159;
            const int treasury = step == Interest142 ? 142 : 161;
            const int interest = step == Interest142 ? 145 : 163;
            if (Vale(treasury) > zero)
                Habcasilla(interest);
            if (Vale(treasury).isZero() && Vale(favour).isZero())
                Descasilla(interest);
            break;
        }
        // The counter tells the change of the box itself (the first since a focus or since its
        // last recomputation) from the writes of its own recomputation, which must not start it
        // again; only a recomputation puts it back to 0.
        case Self200:
            // After focusBox, the first write to box 200 sets the counter to 1, so this step runs.
            // A box write inside Calcular200 raises the counter to 2 before any nested rule runs,
            // so a nested Self200 skips. The counter then goes back to 0.
            if (iCambios200_ == 1) {
                Calcular200();
                iCambios200_ = 0;
            }
            break;
        case Self201:
            if (iCambios201_ == 1) {
                Calcular201();
                iCambios201_ = 0;
            }
            break;
        }
    }
}

} // namespace returnform
