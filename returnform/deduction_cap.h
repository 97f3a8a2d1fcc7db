#pragma once

#include "platform/text/vb_decimal.h"
#include "platform/text/vb_format.h"

#include <QString>

namespace returnform {

// Box 507 deducts a fifth of box 107, never more than this many tax units.
inline constexpr int kUitsTope507 = 24;

// Box 511 deducts box 510, never more than this many tax units.
inline constexpr int kUitsDeduccion511 = 7;

// The most box 507 deducts under the tax unit in force; the screen's caption and the printed
// return show it too.
inline vb::Decimal tope507(const vb::Decimal& uit) {
    return vb::Decimal(kUitsTope507) * uit;
}

// The cap as the screen's caption and the printed return's line write it.
inline QString topeTexto507(const vb::Decimal& uit) {
    return vb::Format(tope507(uit), QStringLiteral("###,##0"));
}

} // namespace returnform
