#pragma once

#include <QString>

// Messages that several detail forms show.
namespace details {

inline const QString kRucNoValido = QStringLiteral("El número de RUC no es válido");
inline const QString kRucDelDeclarante = QStringLiteral("El RUC es igual al del declarante");
inline const QString kLongitudRuc = QStringLiteral("La longitud del RUC no es válida");
inline const QString kLongitudDocumento = QStringLiteral("La longitud del documento  no es válida");
// A row whose key another row of the list holds already.
inline const QString kDatosYaIngresados =
    QStringLiteral("Los datos que desea registrar ya fueron ingresados. ");
inline const QString kDatosYaFueronIngresados = QStringLiteral("Datos ya fueron ingresados. ");
inline const QString kComprobanteRepetido = QStringLiteral("Ya se ingresó este comprobante de pago");
inline const QString kPeriodoNoValido = QStringLiteral("¡El Período tributario no es Válido! ");
inline const QString kFechaPosteriorAlSistema = QStringLiteral("La fecha es mayor a la fecha del sistema");

// A list's buttons with no row to act on, the question before a row is deleted, and the notice
// after a row is saved.
inline const QString kNadaQueModificar = QStringLiteral("No existen registros para modificar");
inline const QString kNadaQueEliminar = QStringLiteral("No existen registros para eliminar");
inline const QString kPreguntaEliminar =
    QStringLiteral("¿Esta seguro de Eliminar?. Esta información no podrá ser recuperada");
inline const QString kGrabadoConExito = QStringLiteral("La información fue grabada satisfactoriamente. ");

// Leaving a form with changes: the question the dialogs ask (titled kTituloConfirmaSalir) and the
// one the voucher and co-owner forms ask.
inline const QString kTituloConfirmaSalir = QStringLiteral("Confirma Salir");
inline const QString kPreguntaGuardar =
    QStringLiteral("La información ha sido modificada. ¿Desea guardar los cambios?");
inline const QString kPreguntaGuardarCambios =
    QStringLiteral("¿La información ha sido modificada, desea guardar los cambios?");

// The title of the question before a row is deleted (kPreguntaEliminar).
inline const QString kTituloEliminarRegistro = QStringLiteral("Eliminar Registro");

// A list's total that its box cannot hold.
inline const QString kTotalDemasiadoGrande =
    QStringLiteral("El total es demasiado grande. Debe modificar alguno de los montos. ");

} // namespace details
