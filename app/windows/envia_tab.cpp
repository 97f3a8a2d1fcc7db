/*
 * Moves focus to the next control, only for the action "TAB".
 */
#include "app/windows/envia_tab.h"

#include "platform/ui/focus_move.h"

namespace app {

void EnviaTab(const QString& action) {
    if (action != QLatin1String("TAB"))
        return;
    // The action must match "TAB" exactly; any other text, lower case included, returns before the
    // focus moves.
    ui::moveFocusOn();
}

} // namespace app
