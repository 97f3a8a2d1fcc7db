// Importing a large custom file: 1,000, 10,000 and 100,000 lines of amounts withheld per agent and
// month (part 4), extracted from the archive, checked, loaded with their agents' headers in one
// transaction. Printed beside the bare SQLite cost of writing the same rows and headers with the
// same settings in one transaction, and the ratio of the two. Then a part of one line of 1, 16 and
// 64 MB, checked and loaded, beside reading the same bytes: the time per MB stays the same.
#include "bench/bare_connection.h"
#include "bench/bench_ratio.h"
#include "import/archive_key.h"
#include "import/part_loader.h"
#include "import/transfer.h"
#include "platform/zip/zip_extract.h"
#include "tests/import/import_fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace {

constexpr int kMonths = 12;

// Each side starts from an empty journal and pays for the checkpoint its own writing causes, not
// for the clearing before it.
constexpr char kCheckpoint[] = "PRAGMA wal_checkpoint(TRUNCATE)";

struct Line {
    QString agent;
    QString period;
    QString amount;
};

std::vector<Line> lines(int count) {
    std::vector<Line> out;
    for (int i = 0; i < count; ++i) {
        const QString first = QStringLiteral("20%1").arg(10000000 + i / kMonths, 8, 10, QLatin1Char('0'));
        out.push_back({first + QString::number(validation::checkDigitModulo11(first)),
                       QStringLiteral("2009%1").arg(i % kMonths + 1, 2, 10, QLatin1Char('0')),
                       QStringLiteral("%1.25").arg(100 + i % 900)});
    }
    return out;
}

QString agentName(const Line& l) {
    return QStringLiteral("AGENTE ") + l.agent.left(6);
}

// A line as the bare side binds it: the bytes of its texts and its amount as a number, and its
// agent by position, all made before the clock starts.
struct BareLine {
    std::string agent;
    std::string period;
    std::string amount;
    double value = 0;
    std::size_t header = 0; // index into the agents' headers
};

std::vector<BareLine> bareLines(const std::vector<Line>& lines, std::vector<std::string>& names) {
    std::vector<BareLine> out;
    QHash<QString, std::size_t> headers;
    for (const Line& l : lines) {
        const auto known = headers.constFind(l.agent);
        const std::size_t header = known != headers.constEnd() ? known.value() : names.size();
        if (header == names.size()) {
            headers.insert(l.agent, header);
            names.push_back(agentName(l).toStdString());
        }
        out.push_back({l.agent.toStdString(), l.period.toStdString(), l.amount.toStdString(),
                       l.amount.toDouble(), header});
    }
    return out;
}

class LargeFile {
public:
    explicit LargeFile(int count)
        : key_(custom_import::KeyNombreArchivo(importtest::kDeclarante, util_)), lines_(lines(count)),
          bare_(bareLines(lines_, names_)) {
        QStringList part;
        for (const Line& l : lines_)
            part.push_back(QStringLiteral("6|%1|%2|%3|%4|").arg(l.agent, agentName(l), l.period, l.amount));
        archive_ = env_.folder() + custom_import::archiveName(key_);
        archive::writeArchive(archive_, importtest::archiveEntries(key_, {{4, part}}));
    }

    void clear() {
        for (const char* t : importtest::kWorkingTables)
            env_.database().execute(QStringLiteral("DELETE FROM [%1]").arg(QString::fromLatin1(t)));
    }

    double importMs() {
        clear();
        env_.database().execute(QString::fromLatin1(kCheckpoint));
        QElapsedTimer timer;
        timer.start();
        const archive::ExtractedEntries parts =
            archive::extractEntries(archive_, custom_import::partFileNames(key_), env_.folder());
        extractMs_ += static_cast<double>(timer.nsecsElapsed()) / 1e6;
        custom_import::TotalesParte totales;
        const custom_import::LoadContext context{
            env_.database(),
            {importtest::kDeclarante, QStringLiteral("2009"), QDate(2010, 3, 15), &util_},
            custom_import::IncomeChoice::fromOption(2)};
        const auto outcome = custom_import::Transferencia(context, parts, key_, totales);
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        if (outcome.result != custom_import::TransferResult::Done ||
            outcome.counts[4].stored != static_cast<int>(lines_.size()))
            throw std::runtime_error("the import did not store every line");
        return ms;
    }

    // The import's own statements on a kept connection to the database's twin: each line's row,
    // each agent's header looked up once and created or its total grown in memory, and each grown
    // total written once at the end.
    double bareMs() {
        BareSide& b = bare();
        for (sqlite3_stmt* s : b.clear)
            b.raw.run(s);
        b.raw.exec(kCheckpoint);
        struct Header {
            bool met = false;
            bool grown = false;
            sqlite3_int64 id = 0;
            double total = 0;
        };
        std::vector<Header> headers(names_.size());
        using bench::BareConnection;
        return bench::timeMs([&] {
            b.raw.exec("BEGIN IMMEDIATE");
            for (const BareLine& l : bare_) {
                BareConnection::bindText(b.row, 1, l.agent);
                BareConnection::bindText(b.row, 2, l.period);
                BareConnection::bindText(b.row, 3, l.amount);
                b.raw.run(b.row);
                Header& header = headers[l.header];
                if (header.met) {
                    header.total += l.value;
                    header.grown = true;
                    continue;
                }
                header.met = true;
                BareConnection::bindText(b.find, 1, l.agent);
                if (sqlite3_step(b.find) == SQLITE_ROW) {
                    header = {true, true, sqlite3_column_int64(b.find, 0),
                              sqlite3_column_double(b.find, 1) + l.value};
                    sqlite3_reset(b.find);
                    continue;
                }
                sqlite3_reset(b.find);
                BareConnection::bindText(b.add, 1, l.agent);
                BareConnection::bindText(b.add, 2, names_[l.header]);
                BareConnection::bindText(b.add, 3, l.amount);
                b.raw.run(b.add);
                header.id = sqlite3_last_insert_rowid(b.raw.handle());
                header.total = l.value;
            }
            char total[32];
            for (const Header& header : headers) {
                if (!header.grown)
                    continue;
                std::snprintf(total, sizeof total, "%.2f", header.total);
                BareConnection::bindText(b.grow, 1, total);
                sqlite3_bind_int64(b.grow, 2, header.id);
                b.raw.run(b.grow);
            }
            b.raw.exec("COMMIT");
        });
    }

private:
    // Made once the file is ready, and kept with its statements for the whole benchmark.
    struct BareSide {
        explicit BareSide(db::Database& original) : twin(original), raw(twin.path()) {
            for (const char* t : importtest::kWorkingTables)
                clear.push_back(raw.prepare(QStringLiteral("DELETE FROM [%1]").arg(QString::fromLatin1(t))));
            row = raw.prepare("INSERT INTO TMP_F7716DETRTA (casilla, tip_doc_ret, num_RUC, per_tri, "
                              "mto_retenido, ind_importa) VALUES ('108', 6, ?, ?, ?, '1')");
            find = raw.prepare("SELECT rowid, mto_total FROM TMP_F7718RETCAB WHERE casilla = '108' AND "
                               "tip_doc_ret = 6 AND num_doc_ret = ? LIMIT 1");
            add = raw.prepare("INSERT INTO TMP_F7718RETCAB (casilla, tip_doc_ret, num_doc_ret, fec_donacion, "
                              "des_razon, des_ape_pat, des_ape_mat, des_nombres, mto_total, ind_importa) "
                              "VALUES ('108', 6, ?, '1899-01-01', ?, '', '', '', ?, '1')");
            grow = raw.prepare("UPDATE TMP_F7718RETCAB SET mto_total = ? WHERE rowid = ?");
        }
        bench::TwinDatabase twin;
        bench::BareConnection raw;
        std::vector<sqlite3_stmt*> clear;
        sqlite3_stmt* row = nullptr;
        sqlite3_stmt* find = nullptr;
        sqlite3_stmt* add = nullptr;
        sqlite3_stmt* grow = nullptr;
    };
    BareSide& bare() {
        if (!bareSide_)
            bareSide_ = std::make_unique<BareSide>(env_.database());
        return *bareSide_;
    }

private:
    importtest::ImportDatabase env_;
    validation::cValidacion util_;
    QString key_;
    std::vector<Line> lines_;
    std::vector<std::string> names_; // each agent's name, by header index
    std::vector<BareLine> bare_;
    QString archive_;
    double extractMs_ = 0;
    std::unique_ptr<BareSide> bareSide_;

public:
    // The time taken by the extraction of the archive's parts, over all the imports measured.
    double extractMs() const { return extractMs_; }
};

void ImportCustomFile(benchmark::State& state) {
    LargeFile file(static_cast<int>(state.range(0)));
    bench::measureBeside(
        state, [&file] { return file.importMs(); }, [&file] { return file.bareMs(); });
    state.counters["extract_ms"] = file.extractMs() / static_cast<double>(state.iterations());
}
// Each size runs long enough, both sides taking turns, that a second run gives the same ratio
// within a few hundredths: four to twelve seconds of both sides' time.
BENCHMARK(ImportCustomFile)
    ->ArgName("lines")
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400);
BENCHMARK(ImportCustomFile)
    ->ArgName("lines")
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(160);
BENCHMARK(ImportCustomFile)
    ->ArgName("lines")
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(16);

// A part whose one line is `mb` MB long (a name of that length): the structure check and the load
// read it, the checks refuse it. Beside it, the same bytes read and searched for the line's end
// and its bars.
class LongLine {
public:
    explicit LongLine(int mb) : path_(env_.folder() + custom_import::partFileName(QStringLiteral("K"), 4)) {
        QByteArray line = "6|" + importtest::kAgente.toLatin1() + "|";
        line += QByteArray(mb * 1024 * 1024, 'n');
        line += "|200903|100|\r\n";
        importtest::writeFile(path_, line);
    }

    double oursMs() {
        QElapsedTimer timer;
        timer.start();
        custom_import::PartReader checked(path_);
        if (!custom_import::CuentaPye(checked, 5))
            throw std::runtime_error("the part is well formed");
        custom_import::TotalesParte totales;
        const custom_import::LoadContext context{
            env_.database(),
            {importtest::kDeclarante, QStringLiteral("2009"), QDate(2010, 3, 15), &util_},
            custom_import::IncomeChoice::fromOption(2)};
        custom_import::PartReader loaded(path_);
        if (custom_import::TraDatos(context, loaded, 4, totales).refused != 1)
            throw std::runtime_error("the name is too long to be taken");
        return static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }

    double bareMs() {
        QElapsedTimer timer;
        timer.start();
        for (int pass = 0; pass < 2; ++pass) {
            QFile file(path_);
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read the part");
            const QByteArray bytes = file.readAll();
            benchmark::DoNotOptimize(bytes.indexOf('\r'));
            benchmark::DoNotOptimize(bytes.count('|'));
        }
        return static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }

private:
    importtest::ImportDatabase env_;
    validation::cValidacion util_;
    QString path_;
};

void ReadPartOfOneLongLine(benchmark::State& state) {
    const auto mb = static_cast<int>(state.range(0));
    LongLine part(mb);
    bench::measureBeside(
        state, [&part] { return part.oursMs(); }, [&part] { return part.bareMs(); });
    state.counters["ours_ms_per_mb"] = state.counters["ours_ms"] / mb;
}
BENCHMARK(ReadPartOfOneLongLine)
    ->Arg(1)
    ->Arg(16)
    ->Arg(64)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace
