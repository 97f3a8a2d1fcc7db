#pragma once

#include <QString>

namespace files {

// A system error number told in the user's words ("no tiene permiso", "no queda espacio en el disco"),
// never in the C library's English text; one without words of its own as "error N". The one place that
// turns an errno value into text for a user.
QString systemErrorText(int errorNumber);

} // namespace files
