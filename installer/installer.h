#pragma once

#include "platform/db/database.h"
#include "platform/profile/family_settings.h"
#include "platform/session/database_lock.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// TAB7724: puts the module's tables, keys, field properties and reference rows into
// the family's database.
namespace installer {

// Exit status of a run.
enum class Outcome {
    Completed = 0,           // every step took effect
    CompletedWithErrors = 2, // the run went to its end, but something was reported and skipped
    Ended = 1,               // the run ended on a failure (no installation folder, no database)
};

struct Options {
    // A bare name is looked up in the profile functions' folder; tests and the demo pass a path.
    QString iniFile = profile::kFamilyIni;
    int busyTimeoutMs = 5000;
};

class Installer {
public:
    explicit Installer(Options options = {});
    ~Installer();
    Installer(const Installer&) = delete;
    Installer& operator=(const Installer&) = delete;

    // The whole run: installation folder, opening, install sequence, opening again.
    Outcome Main();

    // Opens "DBName" (as the first opening of the run read it) in the installation folder, first
    // taking its session lock: the run drops and makes working tables, which a session of the main
    // program on the database holds rows in. Reports the failure and answers false.
    bool AbreBase(const QString& rutaSistema);
    // Takes the session lock of the database at `ruta` unless held; reports why not and answers
    // false when another session holds it or that cannot be known.
    bool BloqueaBase(const QString& ruta);
    // The install sequence, in one transaction: a crash or a database that cannot be
    // written leaves the database as it was. Throws db::DbError when it stopped.
    void InstalaTablas();
    void BorraTemporales();
    void CreaTablas();
    bool ExisteTabla(const QString& nombre) const;
    // Runs one statement; a failure is reported (or, for an existing key, passed over)
    // and the caller goes on. True when the statement took effect. A database that
    // cannot be written stops the run: the db::DbError goes on to Main.
    bool EjecutaSQL(const QString& sql, const QVariantList& params = {});
    // The key of a table just created; SQLite takes keys only at creation. `creada`: the
    // creation took effect, with the key when the layout has one.
    void EjecutaClave(const QString& tabla, const QString& restriccion, const QStringList& columnas,
                      bool creada);
    // Lets the text columns that the layouts of the tables mark accept the empty text, with one
    // rewrite of the schema for all of them.
    void PermiteCadenaVacia(const QStringList& tablas);
    // The indexes of the family's tables present, those the database does not hold yet: the
    // lookups by key rely on them.
    void CreaIndices();
    // Whether the database keeps its keys trimmed already: it holds PARAM's index, which comes
    // with that rule.
    bool ClavesRecortadas() const;
    // The keys a database holds with trailing blanks, in the module's tables and in
    // its rows of the family's headers and boxes, trimmed once: the lookups compare keys as
    // stored. A row that cannot take its trimmed key keeps its blanks, and the user is told.
    void RecortaClaves();
    // PARAM rows, report codes and send configuration; commits the installation and
    // closes the connection at the end.
    void CargaParametros();

    // PARAM rows by code and key as stored, blanks included, among those read once at
    // the start of the step (PARAM may hold any number of the family's rows).
    bool ExisteParam(const QString& numero, const QString& argumento) const;
    void GrabaParam(const QString& numero, const QString& argumento, const QString& funcion,
                    const QString& correl);
    void ActualizaParam(const QString& numero, const QString& argumento, const QString& funcion,
                        const QString& correl);
    bool ExisteEnvio(const QString& tabla) const;

    // The statements run so far, in order, as their text (the key as a statement of its own,
    // "ALTER TABLE [t] ...", so that a log shows which key each table got).
    const std::vector<QString>& statements() const { return statements_; }
    const QString& installationFolder() const { return sysPath_; }
    bool connected() const { return base_ != nullptr; }

private:
    bool run(const QString& text, const std::function<void()>& statement);
    void leeFilasParam();
    void cargaFilasParam();
    void cargaReportes();
    void cargaConfiguracionEnvio();
    void reportFailure(const QString& text, const QString& title);

    void cierraBase();

    Options options_;
    QString sysPath_;
    std::optional<QString> dbName_; // "DBName", as the first opening read it
    // Held from the first opening to the end of the run.
    session::DatabaseLock bloqueo_;
    std::unique_ptr<db::Database> base_;
    // Declared after base_: it ends (rolled back unless committed) before the connection.
    std::unique_ptr<db::Database::Transaction> instalacion_;
    // rowids of the module's PARAM rows by code and key.
    std::map<std::pair<QString, QString>, std::vector<qint64>> filasParam_;
    // The tables this run created, with their layout's rules from the start.
    QStringList creadas_;
    std::vector<QString> statements_;
    int failures_ = 0;
};

// True when the failure means that nothing can be written into the database (held by
// another program, read-only, full disk, input/output error): the run stops at once.
bool cannotWrite(const db::DbError& error);

// Runs TAB7724 with the console's shell in force.
int runProgram(Options options = {});

} // namespace installer
