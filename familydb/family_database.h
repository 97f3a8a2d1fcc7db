#pragma once

#include "platform/db/database.h"
#include "schema/schema.h"

#include <QString>
#include <functional>
#include <vector>

// Stand-in for the family's own set-up: its shared tables and reference rows,
// and a ready demo environment.
namespace familydb {

// Creates each table of the list that the database does not hold yet, and the indexes of each
// that it does not hold.
void createTables(db::Database& database, const std::vector<schema::Table>& tables);
void createFamilyTables(db::Database& database);

// The family's reference rows: users, a few taxpayers, message texts, the country list.
void writeReferenceRows(db::Database& database, const QString& user);

struct DemoEnvironment {
    QString folder;       // installation folder, ends with "/"
    QString iniPath;      // QZ000.INI inside it
    QString databasePath; // the database file
    QString user;
};

inline constexpr const char* kDatabaseName = "zep.sqlite";

// The demo's paths in `folder`; nothing is written.
DemoEnvironment demoEnvironment(const QString& folder, const QString& user = QStringLiteral("DEMO"));

// A settings file at `iniPath` whose "SysPath" and "DBPath" are the demo's folder and whose database
// is `databaseName` in it. Throws std::runtime_error.
void writeDemoSettings(const DemoEnvironment& env, const QString& iniPath,
                       const QString& databaseName = QString::fromLatin1(kDatabaseName));

// Writes the folders "RPT", "TMP", "tmp" and "7724", a new database with the family tables and
// reference rows, and "QZ000.INI" into `folder`. `complete`, when given, adds to the new database
// (closed again when it returns) before it takes the database's name. A database there before is
// replaced whole (DatabaseReplacement), with the engine's files beside it, or left as it was; the
// caller holds its session lock. Throws db::DbError or std::runtime_error, what `complete` throws
// among them.
DemoEnvironment
writeDemoEnvironment(const QString& folder, const QString& user = QStringLiteral("DEMO"),
                     const std::function<void(const QString& newDatabasePath)>& complete = {});

} // namespace familydb
