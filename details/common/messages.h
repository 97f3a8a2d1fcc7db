#pragma once

#include <QString>

// Messages that several detail forms show.
namespace details {

inline const QString kRucNoValido = QStringLiteral("El número de RUC no es válido");
// A row whose key another row of the list holds already.
inline const QString kDatosYaIngresados = QStringLiteral("Los datos que desea registrar ya fueron ingresados. ");

} // namespace details
