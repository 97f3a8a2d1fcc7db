#pragma once

#include "platform/text/vb_decimal.h"

#include <QString>
#include <QStringView>
#include <optional>

// The amount patterns every report line and imported row uses, written straight rather than
// through the general Format: the same text, a fraction of its cost.
namespace vb {

struct AmountPattern {
    int decimals = 0;         // 0 or 2, always shown ("0.00")
    bool grouped = false;     // "," between thousands
    bool parentheses = false; // a second section "(...)" for a negative value
};

// "#########0.#0" (imported amount columns).
inline constexpr AmountPattern kPlainCents{2, false, false};
// "###,###,###,##0".
inline constexpr AmountPattern kGroupedUnits{0, true, false};
// "###,###,###,##0;(###,###,###,##0)".
inline constexpr AmountPattern kGroupedUnitsCredit{0, true, true};
// "#,###,###,##0.00".
inline constexpr AmountPattern kGroupedCents{2, true, false};

// What Format(value, pattern) gives for the pattern's text: rounded once half away from zero; with
// one section a value that rounds to zero has no sign, with parentheses a negative value takes
// them even when it rounds to zero.
QString formatAmount(const Decimal& value, AmountPattern pattern);

// Whether `text` is already what formatAmount writes with kPlainCents for the value it reads:
// digits without a needless leading zero, a point and two places ("0.00", "1500.25"). Such a text
// can be stored as it stands.
bool isPlainCents(QStringView text);

// Format(text, pattern) for a stored amount text. The plain notation of at most four decimals
// (what the program stores) is written straight; any other text goes through Format.
QString formatAmount(const QString& text, AmountPattern pattern);

} // namespace vb
