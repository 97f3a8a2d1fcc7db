// The verifier adds a box's detail rows before it compares the box. Measured on the payments
// table with 10,000 to 1,000,000 rows of one box: the time and the peak memory of the verifier's
// exact sum beside SQLite's own sum of the same rows, both connections with the same pragmas.
#include "familydb/family_database.h"
#include "platform/db/collation.h"
#include "platform/db/database.h"
#include "schema/schema.h"
#include "verifier/box_queries.h"
#include "verifier/comparisons.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace {

const QString kTaxpayer = QStringLiteral("10000000001");
const verifier::ReturnKey kKey{6, kTaxpayer, QStringLiteral("2009"), QStringLiteral("7724")};

const verifier::Comparison& paymentsComparison() {
    return *std::find_if(verifier::kComparisons.begin(), verifier::kComparisons.end(),
                         [](const verifier::Comparison& c) { return qstrcmp(c.box, "133") == 0; });
}

void check(int code, sqlite3* raw, int expected = SQLITE_OK) {
    if (code != expected)
        throw std::runtime_error(sqlite3_errmsg(raw));
}

// A bare connection with the facade's settings and text comparison.
sqlite3* openBare(const QString& path) {
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        !db::registerTextCollation(raw))
        throw std::runtime_error("cannot open the database");
    check(sqlite3_busy_timeout(raw, 5000), raw);
    for (const char* pragma : db::kConnectionPragmas)
        check(sqlite3_exec(raw, pragma, nullptr, nullptr, nullptr), raw);
    return raw;
}

// A family database with the module's tables and `rows` payments of box 133 of one return,
// written by bare inserts in one transaction.
class PaymentsDatabase {
public:
    explicit PaymentsDatabase(int rows) : rows_(rows) {
        if (!dir_.isValid())
            throw std::runtime_error("no temporary folder");
        path_ = dir_.filePath(QStringLiteral("bench.sqlite"));
        {
            const auto base = db::Database::open(path_, {.create = true});
            familydb::createTables(*base, schema::moduleTables());
        }
        sqlite3* raw = openBare(path_);
        const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(raw, sqlite3_close);
        check(sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr), raw);
        sqlite3_stmt* insert = nullptr;
        check(sqlite3_prepare_v2(raw,
                                 "INSERT INTO F7716PAGOS (tip_doc_d, doc_id_d, periodo, formulario, casilla, "
                                 "per_tri, num_for, num_ord, mto_trib) "
                                 "VALUES (6, ?, '2009', '7724', '133', '200901', '1662', ?, ?)",
                                 -1, &insert, nullptr),
              raw);
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(insert, sqlite3_finalize);
        const QByteArray taxpayer = kTaxpayer.toUtf8();
        for (int i = 0; i < rows; ++i) {
            const std::string order = std::to_string(i);
            // Amounts with cents, as the detail forms store them.
            const std::string amount = std::to_string(1000 + i % 9000) + "." + std::to_string(10 + i % 90);
            sqlite3_bind_text(insert, 1, taxpayer.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 2, order.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, amount.c_str(), -1, SQLITE_TRANSIENT);
            check(sqlite3_step(insert), raw, SQLITE_DONE);
            sqlite3_reset(insert);
        }
        check(sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr), raw);
    }
    PaymentsDatabase(const PaymentsDatabase&) = delete;
    PaymentsDatabase& operator=(const PaymentsDatabase&) = delete;

    int rows() const { return rows_; }
    const QString& path() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_;
    int rows_;
};

// One database at a time: the benchmarks of one size run one after the other.
const PaymentsDatabase& databaseOf(int rows) {
    static std::unique_ptr<PaymentsDatabase> current;
    if (!current || current->rows() != rows) {
        current.reset();
        current = std::make_unique<PaymentsDatabase>(rows);
    }
    return *current;
}

long statusKilobytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').constFirst().toLong();
    }
    return -1;
}

// How far the resident memory rose above where it stood when this was made.
class PeakMemory {
public:
    PeakMemory() {
        malloc_trim(0);
        // Writing 5 sets the process's peak resident size back to its current one.
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        valid_ = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
        clear.close();
        base_ = statusKilobytes("VmRSS");
    }
    double grownMiB() const {
        return valid_ ? static_cast<double>(statusKilobytes("VmHWM") - base_) / 1024.0 : -1.0;
    }

private:
    bool valid_ = false;
    long base_ = 0;
};

void VerifierDetailSum(benchmark::State& state) {
    const PaymentsDatabase& data = databaseOf(static_cast<int>(state.range(0)));
    const auto database = db::Database::open(data.path());
    const PeakMemory peak;
    for (auto _ : state)
        benchmark::DoNotOptimize(verifier::SumaDetalle(*database, paymentsComparison(), kKey));
    state.counters["peak_MiB"] = peak.grownMiB();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// SQLite's own sum of the same rows, the amounts read as numbers (binary floating point).
void SqliteSum(benchmark::State& state) {
    const PaymentsDatabase& data = databaseOf(static_cast<int>(state.range(0)));
    sqlite3* raw = openBare(data.path());
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(raw, sqlite3_close);
    sqlite3_stmt* sum = nullptr;
    // The verifier's conditions: the key's texts under the lookups' comparison.
    const QByteArray sql =
        QStringLiteral("SELECT sum(mto_trib * 1) FROM F7716PAGOS WHERE tip_doc_d = ? AND %1 = ? AND %2 = ? "
                       "AND %3 = ? AND %4 = ?")
            .arg(db::collated(QStringLiteral("doc_id_d")), db::collated(QStringLiteral("periodo")),
                 db::collated(QStringLiteral("formulario")), db::collated(QStringLiteral("casilla")))
            .toUtf8();
    check(sqlite3_prepare_v2(raw, sql.constData(), -1, &sum, nullptr), raw);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(sum, sqlite3_finalize);
    const QByteArray taxpayer = kTaxpayer.toUtf8();
    const PeakMemory peak;
    for (auto _ : state) {
        sqlite3_bind_int(sum, 1, 6);
        sqlite3_bind_text(sum, 2, taxpayer.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(sum, 3, "2009", -1, SQLITE_STATIC);
        sqlite3_bind_text(sum, 4, "7724", -1, SQLITE_STATIC);
        sqlite3_bind_text(sum, 5, "133", -1, SQLITE_STATIC);
        check(sqlite3_step(sum), raw, SQLITE_ROW);
        benchmark::DoNotOptimize(sqlite3_column_double(sum, 0));
        sqlite3_reset(sum);
    }
    state.counters["peak_MiB"] = peak.grownMiB();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The argument is the number of detail rows of the box.
BENCHMARK(VerifierDetailSum)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(SqliteSum)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(VerifierDetailSum)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(SqliteSum)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(VerifierDetailSum)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(SqliteSum)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace
