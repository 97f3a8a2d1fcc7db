#pragma once

#include "platform/text/vb_decimal.h"

namespace returnform {

// Box 507 deducts a fifth of box 107, never more than this many tax units.
inline constexpr int kUitsTope507 = 24;

// The most box 507 deducts under the tax unit in force; the screen's caption and the printed
// return show it too.
inline vb::Decimal tope507(const vb::Decimal& uit) {
    return vb::Decimal(kUitsTope507) * uit;
}

} // namespace returnform
