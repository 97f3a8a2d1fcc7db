#include "app/start/globals.h"

namespace app {

QString gsSysPath;
std::unique_ptr<db::Database> goBase;

void CierraBase() {
    goBase.reset();
    goBloqueoBase.release();
}

} // namespace app
