#pragma once

#include "platform/text/vb_clock.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace testkit {

// The moment the tests' sessions live at, unless a test names another: the season of sending the
// returns of 2009.
inline QDateTime momentoDePrueba() {
    return {QDate(2010, 3, 15), QTime(10, 0)};
}

// A clock that always says `moment`, as ZEP_FIXED_NOW makes the programs' clock.
inline vb::Clock relojFijo(const QDateTime& moment = momentoDePrueba()) {
    return [moment] { return moment; };
}

} // namespace testkit
