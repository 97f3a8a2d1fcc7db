#pragma once

#include <QIcon>

namespace app {

enum class ToolbarIcon { Nueva, Modificar, Eliminar, Imprimir, Salir, Orden, Ayuda };

// The main window's toolbar icons, drawn by the program itself: the style's icons go through the
// icon theme and decode image files, which cost the start-up more than the rest of the window.
QIcon toolbarIcon(ToolbarIcon icon);

} // namespace app
