#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

namespace db {

// The engine error numbers that callers branch on.
namespace errc {
inline constexpr int TableExists = 3010;
inline constexpr int RecordDeleted = 3020;
inline constexpr int DuplicateKey = 3022;
inline constexpr int FileNotFound = 3024;
inline constexpr int DiskFull = 3026;
inline constexpr int NoTransaction = 3034;
inline constexpr int ReadOnly = 3027;
inline constexpr int DiskError = 3043;
inline constexpr int InvalidPath = 3044;
inline constexpr int Damaged = 3049;
inline constexpr int ExclusiveLock = 3051;
inline constexpr int NullInKey = 3058;
inline constexpr int TooFewParameters = 3061;
inline constexpr int SyntaxError = 3075;
inline constexpr int TableNotFound = 3078;
inline constexpr int CharactersAfterEnd = 3142;
inline constexpr int FieldTooSmall = 3163;
inline constexpr int RecordChanged = 3167;
inline constexpr int CannotSaveLocked = 3186;
inline constexpr int DataChanged = 3197;
inline constexpr int RelatedRecordRequired = 3201;
inline constexpr int RecordLocked = 3260;
inline constexpr int ItemNotFound = 3265;
inline constexpr int PrimaryKeyExists = 3283;
inline constexpr int ZeroLength = 3315;
inline constexpr int UnrecognizedFormat = 3343;
inline constexpr int NumericOverflow = 3349;
inline constexpr int DataTypeMismatch = 3464;
inline constexpr int Reserved = 3000;
} // namespace errc

// The engine's standard message text for an error number (without details).
QString standardText(int number);

// The fixed text the programs show for the database errors a user can act on ("Registro
// bloqueado. Intente luego" for 3260), or nothing for any other number.
std::optional<QString> fixedText(int number);

// What the system says for an error number: its fixed text where it has one, else the standard
// text. Never the engine's own words, which are English and technical.
QString systemText(int number);

// A failure of the database engine, carrying the family's error number for it (the numbers its
// messages and error table know), the system's description of it with the particulars (which
// file, which value), and the engine's own text as detail.
class DbError : public std::runtime_error {
public:
    DbError(int number, const QString& description, const QString& detail = {});
    int number() const { return number_; }
    const QString& description() const { return description_; }
    // The engine's own text, empty when the failure is the facade's: shown only beside the
    // description, never in its place.
    const QString& detail() const { return detail_; }
    // The description followed by the detail in parentheses, when there is one.
    QString fullDescription() const;

private:
    int number_;
    QString description_;
    QString detail_;
};

// A database this account cannot reach for want of permission: a folder on the way to it, the file
// itself, or a file of the engine's beside it. It has the number the engine gives a locked base, but
// it is no lock to wait out: its description (db::noAccessText) says what is missing.
class NoAccessError : public DbError {
public:
    explicit NoAccessError(const QString& description) : DbError(errc::ExclusiveLock, description) {}
};

// The number as the messages show it, with a leading blank for the sign.
QString numberText(int number);

// The title of a failed opening, in every program of the module.
inline const QString kConnectionFailureTitle = QStringLiteral("Error de Conección");

// The message of a failed opening: for 3051 the number followed by `lockedText`
// (" 3051- Base esta bloqueda"), else the standard text, a line feed and the number.
QString connectionFailureText(const DbError& error, const QString& lockedText);

// A failed statement as the programs report it: "Error Número : ", the digits, a line
// feed and the description, with the engine's text in parentheses after it; titled
// kStatementFailureTitle.
QString statementFailureText(const DbError& error);
inline const QString kStatementFailureTitle = QStringLiteral("Error al Ejecutar Sentencia SQL");

// Maps an SQLite failure to the engine's error number: by its extended result code, the
// rule's name for a failed check ("sz_", "zl_", "rg_" rules of the schema), and the message
// only for the plain SQLITE_ERROR, which the engine gives no finer code for.
int mapSqliteError(int sqliteCode, const QString& message);

} // namespace db
