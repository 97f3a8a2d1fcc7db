#pragma once

#include "platform/db/database.h"
#include "schema/schema.h"

#include <QString>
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

// Writes "QZ000.INI", the folders "RPT", "TMP" and "7724", and a new database with the
// family tables and reference rows into `folder` (one there before goes, with the engine's files
// beside it). The module's own tables are left to the installer. Throws db::DbError or
// std::runtime_error.
DemoEnvironment writeDemoEnvironment(const QString& folder, const QString& user = QStringLiteral("DEMO"));

inline constexpr const char* kDatabaseName = "zep.sqlite";

} // namespace familydb
