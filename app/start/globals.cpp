#include "app/start/globals.h"

namespace app {

QString gsSysPath;
// Destroyed in the reverse order: the database closes before its lock is let go.
session::DatabaseLock goBloqueoBase;
std::unique_ptr<db::Database> goBase;

void CierraBase() {
    goBase.reset();
    goBloqueoBase.release();
}

} // namespace app
