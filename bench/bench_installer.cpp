// TAB7724 on a family database whose PARAM holds many rows of the family's other codes,
// beside the bare SQLite cost of the same work: one transaction that creates the module's
// tables, writes its PARAM rows (found by one read), report codes and send configuration.
#include "familydb/family_database.h"
#include "installer/installer.h"
#include "installer/param_rows.h"
#include "installer/send_file.h"
#include "installer/send_file_install.h"
#include "platform/db/collation.h"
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
        ini_ = folder_ + QStringLiteral("QZ000.INI");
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

class Raw {
public:
    explicit Raw(const QString& path) {
        if (sqlite3_open(QFile::encodeName(path).constData(), &handle_) != SQLITE_OK ||
            !db::registerTextCollation(handle_))
            throw std::runtime_error("cannot open the database");
        exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA busy_timeout=5000;");
    }
    ~Raw() { sqlite3_close(handle_); }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    void exec(const QString& sql) {
        char* error = nullptr;
        if (sqlite3_exec(handle_, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string text = error ? error : "failed";
            sqlite3_free(error);
            throw std::runtime_error(text);
        }
    }
    // Runs a statement with text values bound; calls `row` for each result row.
    template <class Row> void run(const char* sql, const QStringList& values, Row&& row) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle_, sql, -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(handle_));
        for (int i = 0; i < values.size(); ++i) {
            const QByteArray v = values[i].toUtf8();
            sqlite3_bind_text(statement, i + 1, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        }
        int rc = 0;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
            row(statement);
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(handle_));
    }
    void run(const char* sql, const QStringList& values) {
        run(sql, values, [](sqlite3_stmt*) {});
    }

private:
    sqlite3* handle_ = nullptr;
};

QString text(sqlite3_stmt* statement, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
}

// The same statements with no facade, no catalogue look-ups and no executor.
void RawSqliteInstall(benchmark::State& state) {
    const Installation installation(static_cast<int>(state.range(0)));
    QFile file(installation.sendFile());
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("no send configuration");
    const QByteArray content = file.readAll();
    for (auto _ : state) {
        state.PauseTiming();
        installation.reset();
        state.ResumeTiming();
        Raw raw(installation.database());
        raw.exec(QStringLiteral("BEGIN IMMEDIATE"));
        for (const schema::Table& table : schema::moduleTables())
            raw.exec(schema::createTableSql(table));
        std::map<std::pair<QString, QString>, qint64> present;
        raw.run(
            "SELECT rowid, Numero, Argumento FROM PARAM WHERE Numero IN ('044', '404', '916', '992', '004', "
            "'996', '998', '913', '919', '678', '679', '979', '833', '233', '880', '856')",
            {}, [&](sqlite3_stmt* s) {
                present[{text(s, 1), text(s, 2)}] = sqlite3_column_int64(s, 0);
            });
        for (const installer::FilaParam& fila : installer::filasParam()) {
            const auto found = present.find({fila.numero, fila.argumento});
            if (found != present.end())
                raw.run("UPDATE PARAM SET Funcion = ?, Correl_Param = ? WHERE rowid = ?",
                        {fila.funcion, fila.correl, QString::number(found->second)});
            else if (fila.escritura == installer::Escritura::Siempre)
                raw.run("INSERT INTO PARAM VALUES (?, ?, ?, ?)",
                        {fila.numero, fila.argumento, fila.funcion, fila.correl});
        }
        raw.run("DELETE FROM reportes WHERE codrep IN ('RP0020', 'RP0021')", {});
        raw.run("INSERT INTO reportes VALUES ('RP0020', 'Reporte del formulario 7724', 1), "
                "('RP0021', 'Resumen de declaración generada - 7724', 1)",
                {});
        raw.run("DELETE FROM envio_t WHERE formulario = '7724'", {});
        for (const installer::LineaEnvio& l : installer::leeArchivoEnvio(content).lineas) {
            raw.run("INSERT INTO envio_t VALUES ('7724', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {l.tablaO, l.tablaD, l.tablaExt, QString::number(l.indice), QString::number(l.obliga),
                     QString::number(l.cTipDocD), QString::number(l.cDocIdD), QString::number(l.cFormulario),
                     QString::number(l.cPeriodo), QString::number(l.cEstado), QString::number(l.cEnvio),
                     QString::number(l.cSemana)});
        }
        raw.exec(QStringLiteral("COMMIT"));
    }
}
BENCHMARK(RawSqliteInstall)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
