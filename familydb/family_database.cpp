/*
 * Sets up the family's side of the demo. createTables and writeReferenceRows fill a database with
 * the shared tables and fixed rows. demoEnvironment derives the demo's paths, and
 * writeDemoSettings writes the settings file. writeDemoEnvironment runs these in a required order:
 * it checks that the old database can be replaced, makes the folders, and builds the new database
 * under the staged name. It then lets `complete` add to that database, gives it the real name, and
 * writes the settings only once the name has been taken.
 */
#include "familydb/family_database.h"

#include "familydb/database_replacement.h"
#include "platform/profile/family_settings.h"
#include "platform/profile/profile.h"
#include "schema/param_codes.h"
#include "schema/return_key.h"

#include <QDir>
#include <stdexcept>

namespace familydb {

void createTables(db::Database& database, const std::vector<schema::Table>& tables) {
    for (const schema::Table& table : tables) {
        // An existing table is left untouched, but the index statements run for every listed
        // table, whether new or old.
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

// There is no column list, so `values` must match the table's columns in order and count.
void insert(db::Database& database, const QString& table, const QVariantList& values) {
    database.execute(QStringLiteral("INSERT INTO %1 VALUES (%2)")
                         .arg(schema::quoted(table), db::placeholders(values.size())),
                     values);
}

} // namespace

void writeReferenceRows(db::Database& database, const QString& user) {
    // All the reference rows go in one transaction, committed only after the last insert.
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
    // A null `user` gives the row to the demo user passed in; one taxpayer belongs to ADMIN
    // instead.
    const Taxpayer taxpayers[] = {
        {"10408725131", nullptr, "QUISPE", "MAMANI", "ROSA", "ELENA"},
        {"10073540289", nullptr, "GARCÍA", "PEÑA", "JUAN", "CARLOS"},
        {"10456781239", nullptr, "TORRES", "VILLANUEVA", "MARÍA", ""},
        {"10098765439", "ADMIN", "SALAZAR", "RÍOS", "PEDRO", "JOSÉ"},
    };
    for (const Taxpayer& t : taxpayers) {
        // The name parts are decoded as UTF-8 because they contain accented letters; the taxpayer
        // numbers and user names are plain ASCII.
        const QString paternal = QString::fromUtf8(t.paternal);
        const QString maternal = QString::fromUtf8(t.maternal);
        const QString given = QString::fromUtf8(t.given);
        const QString second = QString::fromUtf8(t.second);
        // Trimming drops the trailing space when there is no second name, e.g. "TORRES VILLANUEVA,
        // MARÍA " becomes "TORRES VILLANUEVA, MARÍA".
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
        // Each country is stored as a parameter row under kPaises, with its last column empty.
        insert(database, QStringLiteral("PARAM"),
               {schema::param::kPaises, QString::fromLatin1(code), QString::fromUtf8(name), QString()});
    }
    transaction.commit();
}

namespace {

void writeDemoFolders(const DemoEnvironment& env) {
    QDir dir(env.folder);
    // mkpath(".") creates the folder and any missing parents, and succeeds when the folder already
    // exists; the same holds for each subfolder.
    if (!dir.mkpath(QStringLiteral(".")))
        throw std::runtime_error("no se pudo crear la carpeta " + env.folder.toStdString());
    for (const char* sub : {"RPT", "TMP", "tmp", "7724"}) {
        if (!dir.mkpath(QString::fromLatin1(sub)))
            throw std::runtime_error("no se pudo crear la carpeta " + std::string(sub));
    }
}

// The family's tables and reference rows in a new database at `path`, closed when this returns.
void writeFamilyDatabase(const QString& path, const QString& user) {
    auto database = db::Database::open(path, {.create = true});
    createFamilyTables(*database);
    writeReferenceRows(*database, user);
}

} // namespace

DemoEnvironment demoEnvironment(const QString& folder, const QString& user) {
    DemoEnvironment env;
    // The trailing slash lets later paths be joined by plain concatenation, e.g. "/x/demo/" +
    // kDatabaseName gives "/x/demo/zep.sqlite".
    env.folder = QDir(folder).absolutePath() + QLatin1Char('/');
    env.iniPath = env.folder + profile::kFamilyIni;
    env.databasePath = env.folder + QString::fromLatin1(kDatabaseName);
    env.user = user;
    return env;
}

void writeDemoSettings(const DemoEnvironment& env, const QString& iniPath, const QString& databaseName) {
    const QString section = QStringLiteral("Options");
    const std::pair<QString, QString> keys[] = {
        {QStringLiteral("SysPath"), env.folder}, {QStringLiteral("SysVersion"), schema::version()},
        {QStringLiteral("DBPath"), env.folder},  {QStringLiteral("DBName"), databaseName},
        {QStringLiteral("SysUser"), env.user},
    };
    // Keys are written one at a time; a failure throws at that key, and the keys before it stay
    // written.
    for (const auto& [key, value] : keys) {
        if (!profile::WritePrivateProfileString(section, key, value, iniPath))
            throw std::runtime_error("no se pudo escribir " + iniPath.toStdString());
    }
}

DemoEnvironment writeDemoEnvironment(const QString& folder, const QString& user,
                                     const std::function<void(const QString& newDatabasePath)>& complete) {
    const DemoEnvironment env = demoEnvironment(folder, user);
    // The check runs before any folder or file is made, so a refusal leaves the folder as it was.
    if (const QString problem = replacementProblem(env.databasePath); !problem.isEmpty())
        throw std::runtime_error(problem.toStdString());
    writeDemoFolders(env);
    // If anything throws before place(), the destructor removes the staged file and the engine
    // files beside it; the old database keeps its name.
    DatabaseReplacement database(env.databasePath);
    // writeFamilyDatabase closes its connection before returning, so `complete` can open the
    // staged file itself, and place() finds no leftover engine files.
    writeFamilyDatabase(database.stagedPath(), user);
    if (complete)
        complete(database.stagedPath());
    database.place();
    // The settings point at the new database only once it has taken the name; they use the default
    // kDatabaseName.
    writeDemoSettings(env, env.iniPath);
    return env;
}

} // namespace familydb
