#include "app/globals.h"

namespace app {

void resetGlobals() {
    gsRuc.clear();
    gsNombre.clear();
    gsPeriodo = QStringLiteral("2009");
    giSemana = 0;
    gsCorrel.clear();
    gsNOrden.clear();
    gsControl.clear();
    giOperacion = 0;
    gbEnviada = gbHistorico = gbRecupera = gbCambioOrden = gbGrabando = false;
    giConsulta = 0;
    gsUIT.clear();
    gsTasa020702.clear();
    gsTasa020704.clear();
    gsTasa020301.clear();
    gsTasa020201.clear();
    gsTasa020501.clear();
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
    gaCasillasRenta1.clear();
    gaCasillasRenta2.clear();
    gaCasillasRenta3.clear();
    gaCasillasRenta4.clear();
}

} // namespace app
