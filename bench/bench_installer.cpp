// TAB7724 on a family database whose PARAM holds many rows of the family's other codes,
// beside the bare SQLite cost of the same work: one transaction that creates the module's
// tables and the family's indexes, writes its PARAM rows (found by one read), report codes and
// send configuration; then the connection closed and a second one opened and closed, as the
// installer ends. In process, and as whole processes beside the sqlite3 shell running the same
// statements.
#include "bench/whole_process.h"
#include "familydb/family_database.h"
#include "installer/installer.h"
#include "installer/param_rows.h"
#include "installer/send_file.h"
#include "installer/send_file_install.h"
#include "platform/profile/family_settings.h"
#include "platform/profile/profile.h"
#include "platform/ui/test_shell.h"
#include "schema/schema.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// An installation folder with its settings file, send configuration and a family database
// without the module's tables; the database is copied afresh for every run.
class Installation {
public:
    explicit Installation(int paramRows) {
        if (!dir_.isValid())
            throw std::runtime_error("no temporary folder");
        folder_ = dir_.path() + QLatin1Char('/');
        template_ = folder_ + QStringLiteral("template.sqlite");
        ini_ = folder_ + profile::kFamilyIni;
        {
            auto base = db::Database::open(template_, {.create = true});
            familydb::createFamilyTables(*base);
            db::Database::Transaction t(*base);
            // The family's own codes, none of them a key of the module's rows.
            for (int i = 0; i < paramRows; ++i) {
                base->execute(QStringLiteral("INSERT INTO PARAM VALUES (?, ?, ?, '')"),
                              {QStringLiteral("%1").arg(i % 997, 3, 10, QLatin1Char('0')),
                               QStringLiteral("F%1").arg(i), QStringLiteral("valor de la familia %1").arg(i)},
                              db::OnRowError::FailWhole);
            }
            t.commit();
        }
        if (!profile::WritePrivateProfileString(QStringLiteral("Options"), QStringLiteral("SysPath"), folder_,
                                                ini_) ||
            !profile::WritePrivateProfileString(QStringLiteral("Options"), QStringLiteral("DBName"),
                                                QStringLiteral("family.sqlite"), ini_))
            throw std::runtime_error("cannot write the settings");
        installer::instalaArchivoEnvio(folder_);
    }

    // A fresh copy of the database, ready for one run.
    void reset() const {
        for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm"), QString()})
            QFile::remove(database() + suffix);
        if (!QFile::copy(template_, database()))
            throw std::runtime_error("cannot copy the database");
    }
    QString database() const { return folder_ + QStringLiteral("family.sqlite"); }
    const QString& folder() const { return folder_; }
    const QString& ini() const { return ini_; }
    QString sendFile() const { return folder_ + QStringLiteral("tmp/env7724.txt"); }

private:
    QTemporaryDir dir_;
    QString folder_;
    QString template_;
    QString ini_;
};

void Installer(benchmark::State& state) {
    const Installation installation(static_cast<int>(state.range(0)));
    ui::TestShell quiet;
    const ui::ScopedShell scoped(quiet);
    for (auto _ : state) {
        state.PauseTiming();
        installation.reset();
        state.ResumeTiming();
        installer::Installer run({.iniFile = installation.ini()});
        if (run.Main() != installer::Outcome::Completed)
            state.SkipWithError("the installer did not complete");
    }
}
BENCHMARK(Installer)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

QString literal(const QString& text) {
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

// The installation's statements as one script for the bare engine: the module's tables, the
// family's indexes, the read of the module's PARAM codes, its rows (none is in the template yet),
// the report codes and the send configuration, in one transaction with the facade's settings.
QString installScript(const QByteArray& sendConfiguration) {
    QStringList sql{QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA synchronous=NORMAL"),
                    QStringLiteral("BEGIN IMMEDIATE")};
    for (const schema::Table& table : schema::moduleTables())
        sql << schema::createTableSql(table);
    for (const schema::Table& table : schema::familyTables()) {
        for (const schema::Index& index : table.indexes)
            sql << schema::createIndexSql(table, index);
    }
    QStringList codes;
    for (const installer::FilaParam& fila : installer::filasParam()) {
        if (!codes.contains(literal(fila.numero)))
            codes << literal(fila.numero);
    }
    sql << QStringLiteral(
               "SELECT rowid, Numero, Argumento FROM PARAM WHERE rtrim(Numero) COLLATE NOCASE IN (%1) "
               "AND Numero COLLATE BINARY IN (%1) ORDER BY rowid")
               .arg(codes.join(u", "));
    for (const installer::FilaParam& fila : installer::filasParam()) {
        if (fila.escritura == installer::Escritura::Siempre)
            sql << QStringLiteral("INSERT INTO PARAM VALUES (%1, %2, %3, %4)")
                       .arg(literal(fila.numero), literal(fila.argumento), literal(fila.funcion),
                            literal(fila.correl));
    }
    sql << QStringLiteral("DELETE FROM reportes WHERE codrep IN ('RP0020', 'RP0021')")
        << QStringLiteral("INSERT INTO reportes VALUES ('RP0020', 'Reporte del formulario 7724', 1), "
                          "('RP0021', 'Resumen de declaración generada - 7724', 1)")
        << QStringLiteral("DELETE FROM envio_t WHERE formulario = '7724'");
    for (const installer::LineaEnvio& l : installer::leeArchivoEnvio(sendConfiguration).lineas) {
        sql << QStringLiteral(
                   "INSERT INTO envio_t VALUES ('7724', %1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, "
                   "%12)")
                   .arg(literal(l.tablaO), literal(l.tablaD), literal(l.tablaExt), QString::number(l.indice),
                        QString::number(l.obliga), QString::number(l.cTipDocD), QString::number(l.cDocIdD),
                        QString::number(l.cFormulario), QString::number(l.cPeriodo))
                   .arg(QString::number(l.cEstado), QString::number(l.cEnvio), QString::number(l.cSemana));
    }
    sql << QStringLiteral("COMMIT");
    return sql.join(QStringLiteral(";\n")) + QStringLiteral(";\n");
}

// What the installer's second connection runs when it opens: the facade's settings and the first
// read of the schema.
constexpr const char* kSecondConnection =
    "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; SELECT count(*) FROM sqlite_master;";

QByteArray sendConfiguration(const Installation& installation) {
    QFile file(installation.sendFile());
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("no send configuration");
    return file.readAll();
}

// The same statements with no facade, no catalogue look-ups and no executor.
void RawSqliteInstall(benchmark::State& state) {
    const Installation installation(static_cast<int>(state.range(0)));
    const QByteArray script = installScript(sendConfiguration(installation)).toUtf8();
    for (auto _ : state) {
        state.PauseTiming();
        installation.reset();
        state.ResumeTiming();
        for (const char* statements : {script.constData(), kSecondConnection}) {
            sqlite3* raw = nullptr;
            char* error = nullptr;
            if (sqlite3_open(QFile::encodeName(installation.database()).constData(), &raw) != SQLITE_OK ||
                sqlite3_exec(raw, statements, nullptr, nullptr, &error) != SQLITE_OK) {
                state.SkipWithError(error != nullptr ? error : "cannot open the database");
                sqlite3_free(error);
            }
            sqlite3_close(raw);
        }
    }
}
BENCHMARK(RawSqliteInstall)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

// TAB7724 as the family's set-up starts it, beside the sqlite3 shell running the same script and
// opening the database again.
void InstallerProcess(benchmark::State& state) {
    const Installation installation(static_cast<int>(state.range(0)));
    const QString script = installation.folder() + QStringLiteral("install.sql");
    {
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(installScript(sendConfiguration(installation)).toUtf8() + ".open '" +
                       QFile::encodeName(installation.database()) + "'\n" + kSecondConnection + '\n') < 0)
            throw std::runtime_error("cannot write the script");
    }
    bench::Command ours{QStringLiteral(INSTALLER_PROGRAM), {}};
    ours.environment.insert(QStringLiteral("WINDIR"), installation.folder());
    bench::Command bare{QStringLiteral("sqlite3"), {QStringLiteral("-bail"), installation.database()}};
    bare.standardInput = script;
    bench::measureProcesses(state, ours, bare, [&] { installation.reset(); });
}
BENCHMARK(InstallerProcess)
    ->Arg(0)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

} // namespace
