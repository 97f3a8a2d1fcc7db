#pragma once

#include <QDateTime>

namespace vb {

// The run-time's Now: the system clock, or the moment in ZEP_FIXED_NOW ("yyyy-MM-ddTHH:mm:ss")
// when that variable holds one, so that "today" can be fixed for a run or a test.
QDateTime Now();

} // namespace vb
