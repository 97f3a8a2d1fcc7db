/*
 * Closes goBase before releasing its lock, and clears the path.
 */
#include "app/globals.h"

namespace app {

void resetGlobals() {
    gsSysPath.clear();
    goBase.reset();
    goBloqueoBase.release();
}

} // namespace app
