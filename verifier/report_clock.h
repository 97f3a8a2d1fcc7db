#pragma once

#include <QDateTime>

namespace verifier {

// The moment printed in the report's first line: now, or the moment in ZEP_FIXED_NOW
// ("yyyy-MM-ddTHH:mm:ss") when that variable holds one, so that a report can be compared
// byte for byte. It changes nothing but that printed line.
QDateTime reportClock();

} // namespace verifier
