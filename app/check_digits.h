#pragma once

#include <QString>

// The modulus-11 verification code that binds the order number of a sent return to the control
// number of that sending.
namespace app {

// The text cut to 17 characters and trimmed (written back into the caller's text), followed by
// its check digit; "" for an empty text. Characters that are not digits count 0 but stay.
QString DigitoVerificador(QString& text);
QString DigitoVerificador(const QString& text);

// The two-character code of the order number under the control number (cut and trimmed in
// place); one character when the control number is shorter than 8.
QString CalculaVerificador(QString& control, const QString& order);
QString CalculaVerificador(const QString& control, const QString& order);

// True when the typed code equals exactly the code CalculaVerificador gives.
bool ValidaVerificador(QString& control, const QString& order, const QString& typed);
bool ValidaVerificador(const QString& control, const QString& order, const QString& typed);

} // namespace app
