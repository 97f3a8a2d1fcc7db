// Importing a large custom file: 10,000 lines of amounts withheld per agent and month (part 4),
// extracted from the archive, checked, loaded with their agents' headers in one transaction.
// Printed beside the bare SQLite cost of writing the same rows and headers with the same settings
// in one transaction, and the ratio of the two.
#include "bench/bench_ratio.h"
#include "import/archive_key.h"
#include "import/transfer.h"
#include "platform/db/collation.h"
#include "platform/zip/zip_extract.h"
#include "tests/import/import_fixture.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdexcept>

namespace {

constexpr int kLines = 10000;
constexpr int kMonths = 12;

struct Line {
    QString agent;
    QString period;
    QString amount;
};

std::vector<Line> lines() {
    std::vector<Line> out;
    for (int i = 0; i < kLines; ++i) {
        const QString first = QStringLiteral("20%1").arg(10000000 + i / kMonths, 8, 10, QLatin1Char('0'));
        out.push_back({first + QString::number(validation::checkDigitModulo11(first)),
                       QStringLiteral("2009%1").arg(i % kMonths + 1, 2, 10, QLatin1Char('0')),
                       QStringLiteral("%1.25").arg(100 + i % 900)});
    }
    return out;
}

class LargeFile {
public:
    LargeFile() : key_(custom_import::KeyNombreArchivo(importtest::kDeclarante, util_)), lines_(lines()) {
        QStringList part;
        for (const Line& l : lines_)
            part.push_back(
                QStringLiteral("6|%1|AGENTE %2|%3|%4|").arg(l.agent, l.agent.left(6), l.period, l.amount));
        archive_ = env_.folder() + custom_import::archiveName(key_);
        archive::writeArchive(archive_, importtest::archiveEntries(key_, {{4, part}}));
    }

    void clear() {
        for (const char* t : importtest::kWorkingTables)
            env_.database().execute(QStringLiteral("DELETE FROM [%1]").arg(QString::fromLatin1(t)));
    }

    double importMs() {
        clear();
        QElapsedTimer timer;
        timer.start();
        const auto folder =
            archive::extractEntries(archive_, custom_import::partFileNames(key_), env_.folder());
        custom_import::TotalesParte totales;
        const custom_import::LoadContext context{
            env_.database(),
            {importtest::kDeclarante, QStringLiteral("2009"), QDate(2010, 3, 15), &util_},
            custom_import::IncomeChoice::fromOption(2)};
        const auto outcome = custom_import::Transferencia(context, folder->path(), key_, totales);
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        if (outcome.result != custom_import::TransferResult::Done || outcome.counts[4].stored != kLines)
            throw std::runtime_error("the import did not store every line");
        return ms;
    }

    double bareMs() {
        clear();
        sqlite3* handle = nullptr;
        if (sqlite3_open(env_.database().path().toUtf8().constData(), &handle) != SQLITE_OK ||
            !db::registerTextCollation(handle))
            throw std::runtime_error("cannot open the database");
        const auto exec = [&](const char* sql) {
            if (sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(handle));
        };
        const auto prepare = [&](const char* sql) {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(handle, sql, -1, &s, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(handle));
            return s;
        };
        for (const char* pragma : db::kConnectionPragmas)
            exec(pragma);
        sqlite3_stmt* row = prepare("INSERT INTO TMP_F7716DETRTA (casilla, tip_doc_ret, num_RUC, per_tri, "
                                    "mto_retenido, ind_importa) VALUES ('108', 6, ?, ?, ?, '1')");
        sqlite3_stmt* find = prepare("SELECT rowid, mto_total FROM TMP_F7718RETCAB WHERE casilla = '108' AND "
                                     "tip_doc_ret = 6 AND num_doc_ret = ? LIMIT 1");
        sqlite3_stmt* add =
            prepare("INSERT INTO TMP_F7718RETCAB (casilla, tip_doc_ret, num_doc_ret, fec_donacion, "
                    "des_razon, des_ape_pat, des_ape_mat, des_nombres, mto_total, ind_importa) "
                    "VALUES ('108', 6, ?, '1899-01-01', ?, '', '', '', ?, '1')");
        sqlite3_stmt* grow = prepare("UPDATE TMP_F7718RETCAB SET mto_total = ? WHERE rowid = ?");
        const auto text = [](sqlite3_stmt* s, int i, const QString& v) {
            const QByteArray b = v.toUtf8();
            sqlite3_bind_text(s, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        };
        QElapsedTimer timer;
        timer.start();
        exec("BEGIN IMMEDIATE");
        for (const Line& l : lines_) {
            text(row, 1, l.agent);
            text(row, 2, l.period);
            text(row, 3, l.amount);
            if (sqlite3_step(row) != SQLITE_DONE)
                throw std::runtime_error("bare insert refused");
            sqlite3_reset(row);
            text(find, 1, l.agent);
            if (sqlite3_step(find) == SQLITE_ROW) {
                const sqlite3_int64 id = sqlite3_column_int64(find, 0);
                const double total = sqlite3_column_double(find, 1) + l.amount.toDouble();
                sqlite3_reset(find);
                text(grow, 1, QString::number(total, 'f', 2));
                sqlite3_bind_int64(grow, 2, id);
                sqlite3_step(grow);
                sqlite3_reset(grow);
            } else {
                sqlite3_reset(find);
                text(add, 1, l.agent);
                text(add, 2, QStringLiteral("AGENTE"));
                text(add, 3, l.amount);
                sqlite3_step(add);
                sqlite3_reset(add);
            }
        }
        exec("COMMIT");
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        for (sqlite3_stmt* s : {row, find, add, grow})
            sqlite3_finalize(s);
        sqlite3_close(handle);
        return ms;
    }

private:
    importtest::ImportDatabase env_;
    validation::cValidacion util_;
    QString key_;
    std::vector<Line> lines_;
    QString archive_;
};

void ImportCustomFileOf10000Lines(benchmark::State& state) {
    LargeFile file;
    bench::measureBeside(
        state, [&file] { return file.importMs(); }, [&file] { return file.bareMs(); });
}
BENCHMARK(ImportCustomFileOf10000Lines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
