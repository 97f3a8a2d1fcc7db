#pragma once

#include <QString>

namespace app {

// "TAB" (exactly) moves the focus to the next control of the active window.
void EnviaTab(const QString& action);

} // namespace app
