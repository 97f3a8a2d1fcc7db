#pragma once

#include <QDateTime>
#include <functional>

namespace vb {

// "Now" as one run of a program sees it. Each program's start makes its clock once and hands it
// down; a test hands its own.
using Clock = std::function<QDateTime()>;

// The run's clock: the moment in ZEP_FIXED_NOW ("yyyy-MM-ddTHH:mm:ss") when that variable holds
// one, so that "today" can be fixed for a run or a test, else the system clock. The variable is
// read here, once, when a program starts.
Clock clockFromEnvironment();

} // namespace vb
