/*
 * Builds the run's clock: a parsable ZEP_FIXED_NOW gives a frozen clock; empty or unparsable text
 * falls back to the system clock.
 */
#include "platform/text/vb_clock.h"

#include <QtGlobal>

namespace vb {

Clock clockFromEnvironment() {
    const QString fixed = qEnvironmentVariable("ZEP_FIXED_NOW");
    if (!fixed.isEmpty()) {
        const QDateTime moment = QDateTime::fromString(fixed, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        if (moment.isValid())
            return [moment] { return moment; };
    }
    return [] { return QDateTime::currentDateTime(); };
}

} // namespace vb
