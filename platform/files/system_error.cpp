/*
 * Turns an errno value into a short Spanish phrase for a user, with several related numbers
 * sharing one phrase and any other number shown as "error N".
 */
#include "platform/files/system_error.h"

#include <cerrno>

namespace files {

QString systemErrorText(int errorNumber) {
    // The causes a user can do something about have words; the rest keep their number for whoever
    // looks into them.
    switch (errorNumber) {
    // files::reasonOf words EACCES, EPERM, ENOENT, ENOTDIR and EIO as a writer's failure before it
    // falls back here, so a change here reaches those numbers only through other callers.
    case EACCES:
    case EPERM:
        return QStringLiteral("no tiene permiso");
    // A full disk and an exhausted quota read the same to the user.
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("no queda espacio en el disco");
    case EROFS:
        return QStringLiteral("el disco es de sólo lectura");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("no existe el archivo o la carpeta");
    case EFBIG:
        return QStringLiteral("el archivo pasaría del tamaño permitido");
    case EISDIR:
        return QStringLiteral("hay una carpeta con ese nombre");
    case EEXIST:
        return QStringLiteral("ya existe un archivo con ese nombre");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("hay demasiados archivos abiertos");
    case ENOMEM:
        return QStringLiteral("no queda memoria");
    case EIO:
        return QStringLiteral("falló el disco");
    case ENAMETOOLONG:
        return QStringLiteral("el nombre es demasiado largo");
    case ELOOP:
        return QStringLiteral("hay demasiados enlaces en la ruta");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("el archivo está en uso");
    case EINTR:
        return QStringLiteral("la operación fue interrumpida");
    default:
        // The number is written in decimal, so an unlisted 9999 gives "error 9999".
        return QStringLiteral("error %1").arg(errorNumber);
    }
}

} // namespace files
