#include "app/globals.h"
#include "schema/return_key.h"

namespace app {

void resetGlobals() {
    gsPeriodo = schema::ejercicio();
    gbGrabando = false;
    giConsulta = 0;
    gsUIT.clear();
    gsVersion = QStringLiteral("1.0");
    gsFechaVersion = QStringLiteral("15/01/2010");
    gsSysPath.clear();
    gsRutaBase.clear();
    gsRutaRpt.clear();
    gsRutaTemp.clear();
    gsSysUser.clear();
    goBase.reset();
    goBloqueoBase.release();
    goUtil.reset();
}

} // namespace app
