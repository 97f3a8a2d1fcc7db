#pragma once

#include <QString>

namespace verifier {

// True when the folder part of the trimmed path exists and something stands at the path
// (a dangling link counts, so that it is replaced rather than followed).
bool ExisteArchivo(const QString& path);

// Replaces the send file by the one-line error mark "7724 ERROR". Answers the reason when the
// mark could not be written, else the empty text.
QString MarcaEnvioErrado(const QString& path);

// Removes a send file that could not take the error mark, which needs no room on the disk, so that
// it cannot go out as if checked. Answers the reason when it stays, else the empty text (also when
// there was none).
QString RetiraEnvio(const QString& path);

} // namespace verifier
