#pragma once

#include "platform/text/vb_decimal.h"

#include <QStringView>
#include <string_view>

namespace vb {

// The exact sum of amounts kept as texts, added one at a time, so that any number of rows adds
// up in the same memory. An empty or blank text adds nothing; any other must read as a number
// (see parseNumber). Never passes through binary floating point.
class AmountSum {
public:
    // Adds the amount the text reads as. False, adding nothing, for a text that is not a number.
    // Throws std::overflow_error when the sum leaves the range of Decimal.
    bool add(QStringView amount);
    // The same for an amount as UTF-8 bytes, as the database holds it: the usual "-1234.5" is
    // read in place, anything else through the text rules above.
    bool add(std::string_view utf8);
    const Decimal& total() const { return total_; }

private:
    Decimal total_;
};

} // namespace vb
