#include "familydb/family_database.h"

#include "platform/profile/family_settings.h"
#include "platform/profile/profile.h"
#include "schema/param_codes.h"
#include "schema/return_key.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace familydb {

void createTables(db::Database& database, const std::vector<schema::Table>& tables) {
    for (const schema::Table& table : tables) {
        if (!database.tableExists(table.name))
            database.execute(schema::createTableSql(table), {}, db::OnRowError::FailWhole);
        for (const schema::Index& index : table.indexes)
            database.execute(schema::createIndexSql(table, index), {}, db::OnRowError::FailWhole);
    }
}

void createFamilyTables(db::Database& database) {
    createTables(database, schema::familyTables());
}

namespace {

void insert(db::Database& database, const QString& table, const QVariantList& values) {
    database.execute(QStringLiteral("INSERT INTO %1 VALUES (%2)")
                         .arg(schema::quoted(table), db::placeholders(values.size())),
                     values);
}

} // namespace

void writeReferenceRows(db::Database& database, const QString& user) {
    db::Database::Transaction transaction(database);

    insert(database, QStringLiteral("CLAVES"),
           {user, QStringLiteral("1"), QStringLiteral("Usuario de demostración")});
    insert(database, QStringLiteral("CLAVES"),
           {QStringLiteral("ADMIN"), QStringLiteral("0"), QStringLiteral("Administrador")});

    struct Taxpayer {
        const char* ruc;
        const char* user;
        const char* paternal;
        const char* maternal;
        const char* given;
        const char* second;
    };
    const Taxpayer taxpayers[] = {
        {"10408725131", nullptr, "QUISPE", "MAMANI", "ROSA", "ELENA"},
        {"10073540289", nullptr, "GARCÍA", "PEÑA", "JUAN", "CARLOS"},
        {"10456781239", nullptr, "TORRES", "VILLANUEVA", "MARÍA", ""},
        {"10098765439", "ADMIN", "SALAZAR", "RÍOS", "PEDRO", "JOSÉ"},
    };
    for (const Taxpayer& t : taxpayers) {
        const QString paternal = QString::fromUtf8(t.paternal);
        const QString maternal = QString::fromUtf8(t.maternal);
        const QString given = QString::fromUtf8(t.given);
        const QString second = QString::fromUtf8(t.second);
        const QString name = QStringLiteral("%1 %2, %3 %4").arg(paternal, maternal, given, second).trimmed();
        insert(database, QStringLiteral("CONT"),
               {6, QString::fromLatin1(t.ruc), 2, t.user ? QString::fromLatin1(t.user) : user, paternal,
                maternal, given, second, name});
    }

    const std::pair<const char*, const char*> messages[] = {
        {"0001", "El documento ingresado no es válido."},
        {"0009", "Ya existe un registro con los mismos datos."},
    };
    for (const auto& [code, text] : messages)
        insert(database, QStringLiteral("ERROR"), {QString::fromLatin1(code), QString::fromUtf8(text)});

    // The family's country list; the module only reads it.
    const std::pair<const char*, const char*> countries[] = {
        {"9589", "PERÚ"},   {"9023", "ALEMANIA"},  {"9249", "ESTADOS UNIDOS"},
        {"9245", "ESPAÑA"}, {"9063", "ARGENTINA"}, {"9211", "CHILE"},
    };
    for (const auto& [code, name] : countries) {
        insert(database, QStringLiteral("PARAM"),
               {schema::param::kPaises, QString::fromLatin1(code), QString::fromUtf8(name), QString()});
    }
    transaction.commit();
}

DemoEnvironment writeDemoEnvironment(const QString& folder, const QString& user) {
    DemoEnvironment env;
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral(".")))
        throw std::runtime_error("no se pudo crear la carpeta " + folder.toStdString());
    env.folder = dir.absolutePath() + QLatin1Char('/');
    env.iniPath = env.folder + profile::kFamilyIni;
    env.databasePath = env.folder + QString::fromLatin1(kDatabaseName);
    env.user = user;
    for (const char* sub : {"RPT", "TMP", "tmp", "7724"}) {
        if (!dir.mkpath(QString::fromLatin1(sub)))
            throw std::runtime_error("no se pudo crear la carpeta " + std::string(sub));
    }

    // The engine's files beside an old database, left by a session ended by force, would be read as
    // the new database's.
    for (const char* beside : {"", "-journal", "-wal", "-shm"})
        QFile::remove(env.databasePath + QLatin1String(beside));
    {
        auto database = db::Database::open(env.databasePath, {.create = true});
        createFamilyTables(*database);
        writeReferenceRows(*database, user);
    }

    const QString section = QStringLiteral("Options");
    const std::pair<QString, QString> keys[] = {
        {QStringLiteral("SysPath"), env.folder},
        {QStringLiteral("SysVersion"), schema::version()},
        {QStringLiteral("DBPath"), env.folder},
        {QStringLiteral("DBName"), QString::fromLatin1(kDatabaseName)},
        {QStringLiteral("SysUser"), user},
    };
    for (const auto& [key, value] : keys) {
        if (!profile::WritePrivateProfileString(section, key, value, env.iniPath))
            throw std::runtime_error("no se pudo escribir " + env.iniPath.toStdString());
    }
    return env;
}

} // namespace familydb
