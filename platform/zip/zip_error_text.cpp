/*
 * Turns a libzip error into a Spanish message for the user. wordsOf maps ZIP_ER_* codes to phrases
 * and falls back to the number for any code it does not list. zipErrorText then appends the inner
 * error that libzip keeps, read according to its type.
 */
#include "platform/zip/zip_error_text.h"

#include "platform/files/system_error.h"

namespace archive {
namespace {

QString wordsOf(int code) {
    switch (code) {
    case ZIP_ER_OK:
        return QStringLiteral("sin error");
    case ZIP_ER_MULTIDISK:
        return QStringLiteral("el archivo comprimido está repartido en varios discos");
    case ZIP_ER_RENAME:
        return QStringLiteral("no se pudo renombrar el archivo temporal");
    case ZIP_ER_CLOSE:
        return QStringLiteral("no se pudo cerrar el archivo comprimido");
    // A failed seek and a failed tell both mean the file could not be moved through, so they share
    // words.
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
        return QStringLiteral("no se pudo recorrer el archivo");
    case ZIP_ER_READ:
        return QStringLiteral("no se pudo leer el archivo");
    case ZIP_ER_WRITE:
        return QStringLiteral("no se pudo escribir el archivo");
    case ZIP_ER_CRC:
        return QStringLiteral("los datos no coinciden con su suma de comprobación");
    case ZIP_ER_ZIPCLOSED:
        return QStringLiteral("el archivo comprimido ya estaba cerrado");
    case ZIP_ER_NOENT:
        return QStringLiteral("no existe el archivo");
    case ZIP_ER_EXISTS:
        return QStringLiteral("ya existe un archivo con ese nombre");
    case ZIP_ER_OPEN:
        return QStringLiteral("no se pudo abrir el archivo");
    case ZIP_ER_TMPOPEN:
        return QStringLiteral("no se pudo crear un archivo temporal");
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        return QStringLiteral("los datos comprimidos están dañados");
    case ZIP_ER_MEMORY:
        return QStringLiteral("no queda memoria");
    case ZIP_ER_COMPNOTSUPP:
        return QStringLiteral("el método de compresión no es admitido");
    case ZIP_ER_EOF:
        return QStringLiteral("el archivo termina antes de tiempo");
    case ZIP_ER_NOZIP:
        return QStringLiteral("no es un archivo comprimido ZIP");
    case ZIP_ER_INCONS:
        return QStringLiteral("el archivo comprimido está dañado");
    case ZIP_ER_ENCRNOTSUPP:
        return QStringLiteral("el método de cifrado no es admitido");
    // A missing and a wrong password both read as "encrypted"; the message does not say which.
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return QStringLiteral("el archivo comprimido está cifrado");
    case ZIP_ER_RDONLY:
        return QStringLiteral("el archivo comprimido es de sólo lectura");
    case ZIP_ER_CHANGED:
        return QStringLiteral("la entrada fue modificada");
    case ZIP_ER_DELETED:
        return QStringLiteral("la entrada fue borrada");
    case ZIP_ER_REMOVE:
        return QStringLiteral("no se pudo borrar el archivo");
    case ZIP_ER_INVAL:
        return QStringLiteral("un argumento no es válido");
    case ZIP_ER_OPNOTSUPP:
        return QStringLiteral("la operación no es admitida");
    case ZIP_ER_INUSE:
        return QStringLiteral("el recurso está en uso");
    case ZIP_ER_CANCELLED:
        return QStringLiteral("la operación fue cancelada");
    case ZIP_ER_INTERNAL:
        return QStringLiteral("error interno de la biblioteca de archivos comprimidos");
    // Any other code comes out as its number: code 99 gives "error 99 del archivo comprimido".
    default:
        return QStringLiteral("error %1 del archivo comprimido").arg(code);
    }
}

} // namespace

QString zipErrorText(const zip_error_t& error) {
    const QString words = wordsOf(zip_error_code_zip(&error));
    // The inner code, read for either type: an errno for ZIP_ET_SYS, a zlib code for ZIP_ET_ZLIB.
    const int inside = zip_error_code_system(&error);
    switch (zip_error_system_type(&error)) {
    case ZIP_ET_SYS:
        // A system error of 0 adds nothing, so the words stand alone.
        return inside != 0 ? words + QStringLiteral(": ") + files::systemErrorText(inside) : words;
    case ZIP_ET_ZLIB:
        // The zlib code gets no text of its own, only its number: ZIP_ER_ZLIB with code -3 reads
        // "los datos comprimidos están dañados (error -3 de la descompresión)".
        return words + QStringLiteral(" (error %1 de la descompresión)").arg(inside);
    // Any other type adds nothing to the words.
    default:
        return words;
    }
}

} // namespace archive
