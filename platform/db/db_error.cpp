/*
 * Gives each error number its user text and builds the DbError that carries it, and turns SQLite
 * result codes and messages into those numbers. standardText is the base table of texts; fixedText
 * replaces the text for a few numbers, and systemText combines the two. DbError keeps its number,
 * description and detail, and its what() string joins all three. mapSqliteError reads the extended
 * result code first, and only the engine's message where a code alone cannot tell the causes
 * apart.
 */
#include "platform/db/db_error.h"

#include "platform/text/runtime_errors.h"

#include <map>
#include <sqlite3.h>

namespace db {

// The table is built on the first call and kept; any number not in it gets vb::kErrorDefinido.
QString standardText(int number) {
    static const std::map<int, const char*> texts = {
        {errc::Reserved, "Error reservado; no hay ningún mensaje para este error."},
        {errc::TableExists, "La tabla ya existe."},
        {errc::RecordDeleted, "Se llamó a Update o CancelUpdate sin llamar antes a AddNew o Edit."},
        {errc::DuplicateKey, "Los cambios solicitados en la tabla no se realizaron correctamente porque "
                             "crearían valores duplicados en el índice, clave principal o relación."},
        {errc::FileNotFound, "No se encuentra el archivo."},
        {errc::DiskFull, "No hay suficiente espacio en el disco."},
        {errc::NoTransaction, "Intentó confirmar o deshacer una transacción sin haber comenzado la misma."},
        {errc::ReadOnly, "No se puede actualizar. Base de datos u objeto de sólo lectura."},
        {errc::DiskError, "Error de disco o de red."},
        {errc::InvalidPath, "La ruta de acceso no es válida."},
        {errc::Damaged, "El archivo de base de datos está dañado o incompleto."},
        {errc::ExclusiveLock, "El motor de base de datos no puede abrir el archivo. Está siendo utilizado "
                              "en exclusiva por otro usuario o necesita permiso para ver sus datos."},
        {errc::NullInKey, "El índice o clave principal no puede contener un valor nulo."},
        {errc::TooFewParameters, "Pocos parámetros."},
        {errc::SyntaxError, "Error de sintaxis en la expresión de consulta."},
        {errc::TableNotFound, "El motor de base de datos no encuentra la tabla o consulta de entrada."},
        {errc::FieldTooSmall, "El campo es demasiado pequeño para aceptar la cantidad de datos que "
                              "intentó agregar."},
        {errc::CharactersAfterEnd, "Se encontraron caracteres después del final de la instrucción SQL."},
        {errc::RecordChanged, "El registro se ha eliminado."},
        {errc::CannotSaveLocked, "No se pudo guardar; actualmente bloqueado por otro usuario."},
        {errc::DataChanged, "El motor de base de datos detuvo el proceso porque usted y otro usuario "
                            "están intentando cambiar los mismos datos al mismo tiempo."},
        {errc::RelatedRecordRequired, "No se puede agregar o cambiar el registro porque se necesita un "
                                      "registro relacionado en otra tabla."},
        {errc::RecordLocked, "No se pudo actualizar; actualmente bloqueado."},
        {errc::PrimaryKeyExists, "La clave principal ya existe."},
        {errc::ZeroLength, "El campo no puede ser una cadena de longitud cero."},
        {errc::UnrecognizedFormat, "Formato de base de datos no reconocido."},
        {errc::NumericOverflow, "Desbordamiento del campo numérico."},
        {errc::ItemNotFound, "Elemento no encontrado en esta colección."},
        {errc::DataTypeMismatch, "No coinciden los tipos de datos en la expresión de criterios."},
    };
    const auto it = texts.find(number);
    if (it != texts.end())
        return QString::fromUtf8(it->second);
    return vb::kErrorDefinido;
}

// Six numbers get their own wording in place of the standard text; every other number gets nullopt
// so that the caller falls back.
std::optional<QString> fixedText(int number) {
    switch (number) {
    case errc::RecordDeleted:
        return QStringLiteral("Registro ha sido eliminado por otro usuario");
    case errc::DuplicateKey:
        return QStringLiteral("Registro ya existe lo ingresaron en ese momento");
    case errc::RecordChanged:
        return QStringLiteral("Registro ha sido modificado o eliminado por otro usuario");
    case errc::CannotSaveLocked:
        return QStringLiteral("No puede grabarlo. Actualmente bloqueado");
    case errc::DataChanged:
        return QStringLiteral("La data ha cambiado");
    case errc::RecordLocked:
        return QStringLiteral("Registro bloqueado. Intente luego");
    default:
        return std::nullopt;
    }
}

QString systemText(int number) {
    // standardText is evaluated even when fixedText supplies the text, because value_or takes its
    // argument by value; the result does not change.
    return fixedText(number).value_or(standardText(number));
}

namespace {

QString withDetail(const QString& description, const QString& detail) {
    // An empty detail adds nothing, so "La tabla ya existe." with detail "t" becomes "La tabla ya
    // existe. (t)", and with no detail stays as it is.
    return detail.isEmpty() ? description : description + QStringLiteral(" (") + detail + QLatin1Char(')');
}

} // namespace

DbError::DbError(int number, const QString& description, const QString& detail)
    : std::runtime_error(
          QStringLiteral("%1: %2").arg(number).arg(withDetail(description, detail)).toStdString()),
      number_(number), description_(description), detail_(detail) {}

QString DbError::fullDescription() const {
    return withDetail(description_, detail_);
}

QString numberText(int number) {
    // A non-negative number gets a leading space where a negative one has its sign: 5 gives " 5"
    // and -5 gives "-5".
    return number < 0 ? QString::number(number) : QLatin1Char(' ') + QString::number(number);
}

QString connectionFailureText(const DbError& error, const QString& lockedText) {
    // A file held in exclusive use shows the number and then the caller's own words. Every other
    // failure shows the standard text, never the fixedText wording, with the number on the next
    // line.
    if (error.number() == errc::ExclusiveLock)
        return numberText(error.number()) + lockedText;
    return standardText(error.number()) + QLatin1Char('\n') + numberText(error.number());
}

QString statementFailureText(const DbError& error) {
    return QStringLiteral("Error Número : ") + QString::number(error.number()) + QLatin1Char('\n') +
           error.fullDescription();
}

namespace {

// "CHECK constraint failed: sz_code" names the rule that refused the value.
int checkRuleError(const QString& message) {
    // Takes the text after the last colon; with no colon, lastIndexOf gives -1 and mid(0) keeps
    // the whole message. Brackets and quotes are removed so that [sz_code] and "sz_code" match as
    // sz_code does.
    QString rule = message.mid(message.lastIndexOf(u':') + 1).trimmed();
    rule.remove(u'[').remove(u']').remove(u'"');
    if (rule.startsWith(u"zl_", Qt::CaseInsensitive))
        return errc::ZeroLength;
    if (rule.startsWith(u"sz_", Qt::CaseInsensitive))
        return errc::FieldTooSmall;
    if (rule.startsWith(u"rg_", Qt::CaseInsensitive))
        return errc::NumericOverflow;
    // A rule without one of these three prefixes gets the reserved number.
    return errc::Reserved;
}

// SQLITE_ERROR covers every fault of the statement's text; only its message tells them apart.
int statementError(const QString& message) {
    // The message is lowercased so that matching ignores case; the checks run in order and the
    // first match wins.
    const QString m = message.toLower();
    if (m.contains(u"no such table"))
        return errc::TableNotFound;
    if (m.contains(u"already exists"))
        return errc::TableExists;
    if (m.contains(u"no such column"))
        return errc::TooFewParameters;
    if (m.contains(u"syntax error") || m.contains(u"incomplete input") || m.contains(u"unrecognized token"))
        return errc::SyntaxError;
    return errc::Reserved;
}

} // namespace

int mapSqliteError(int sqliteCode, const QString& message) {
    switch (sqliteCode) {
    // Extended codes are tried first because every constraint kind shares the primary code
    // SQLITE_CONSTRAINT. A constraint kind not listed here falls to the second switch, where it is
    // not listed either, and gets Reserved.
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
        return errc::DuplicateKey;
    case SQLITE_CONSTRAINT_NOTNULL:
        return errc::NullInKey;
    case SQLITE_CONSTRAINT_CHECK:
        return checkRuleError(message);
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return errc::RelatedRecordRequired;
    default:
        break;
    }
    // Masking keeps only the primary code: SQLITE_IOERR_READ (266) masks to 10, SQLITE_IOERR, and
    // so maps to DiskError. The same masking lets every busy or locked variant map to
    // RecordLocked.
    switch (sqliteCode & 0xff) {
    case SQLITE_ERROR:
        return statementError(message);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return errc::RecordLocked;
    case SQLITE_READONLY:
        return errc::ReadOnly;
    case SQLITE_CANTOPEN:
        return errc::FileNotFound;
    case SQLITE_NOTADB:
        return errc::UnrecognizedFormat;
    case SQLITE_FULL:
        return errc::DiskFull;
    case SQLITE_IOERR:
        return errc::DiskError;
    case SQLITE_CORRUPT:
        return errc::Damaged;
    default:
        return errc::Reserved;
    }
}

} // namespace db
