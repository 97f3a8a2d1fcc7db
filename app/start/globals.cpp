#include "app/start/globals.h"

namespace app {

QString gsSysPath;
std::unique_ptr<db::Database> goBase;

void resetGlobals() {
    gsSysPath.clear();
    goBase.reset();
    goBloqueoBase.release();
}

} // namespace app
