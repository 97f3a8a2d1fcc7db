#pragma once

namespace ui {

// Enter moving on as Tab: the focus moves to the next control of the active window once the
// handler that asked has finished, as a typed Tab would move it.
void moveFocusOn();

} // namespace ui
