#pragma once

#include <QString>
#include <QStringList>

// The payment form numbers each box accepts, in list order.
namespace details::payments {

// Box 133: 14 forms, box 128: 11, box 127: 14; none for another box.
QStringList formulariosDeCasilla(const QString& casilla);
// Box 133: the forms whose income is typed and whose payment follows from it.
bool esIngresoPrimero(const QString& formulario);
// Box 127: the forms that take the three credits.
bool esFormularioCredito(const QString& formulario);

} // namespace details::payments
