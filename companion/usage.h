#pragma once

#include <QString>

namespace companion {

// What a console tool that takes the return's argument writes under its message when it is
// started without one, as Linux tools do: the call, the argument's fields and an example.
QString usage(const QString& program);

} // namespace companion
