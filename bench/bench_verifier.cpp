// The verifier adds a box's detail rows before it compares the box. Measured on the payments
// table with 10,000 to 1,000,000 rows of one box: the time and the peak memory of the verifier's
// exact sum beside SQLite's own sum of the same rows, both connections with the same pragmas.
// Then the whole verifier as a process on a saved return with 100,000 and 1,000,000 detail rows
// and 100,000 rows of other taxpayers, beside the sqlite3 shell running the same reads as plain sums.
#include "bench/peak_memory.h"
#include "bench/whole_process.h"
#include "familydb/family_database.h"
#include "platform/db/database.h"
#include "schema/schema.h"
#include "verifier/box_queries.h"
#include "verifier/comparisons.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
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

// A bare connection with the facade's settings.
sqlite3* openBare(const QString& path) {
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the database");
    check(sqlite3_busy_timeout(raw, 5000), raw);
    for (const char* pragma : db::kConnectionPragmas)
        check(sqlite3_exec(raw, pragma, nullptr, nullptr, nullptr), raw);
    return raw;
}

// Payments of box 133 written by bare inserts in one transaction, on a connection with the
// facade's settings.
class BarePayments {
public:
    explicit BarePayments(const QString& path) : raw_(openBare(path), sqlite3_close) {
        check(sqlite3_exec(raw_.get(), "BEGIN", nullptr, nullptr, nullptr), raw_.get());
        sqlite3_stmt* insert = nullptr;
        check(sqlite3_prepare_v2(raw_.get(),
                                 "INSERT INTO F7716PAGOS (tip_doc_d, doc_id_d, periodo, formulario, casilla, "
                                 "per_tri, num_for, num_ord, mto_trib, cnumero) "
                                 "VALUES (6, ?, '2009', '7724', '133', '200901', '1662', ?, ?, '000000')",
                                 -1, &insert, nullptr),
              raw_.get());
        insert_.reset(insert);
    }

    void add(const std::string& taxpayer, int order, const std::string& amount) {
        const std::string number = std::to_string(order);
        sqlite3_bind_text(insert_.get(), 1, taxpayer.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert_.get(), 2, number.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert_.get(), 3, amount.c_str(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(insert_.get()), raw_.get(), SQLITE_DONE);
        sqlite3_reset(insert_.get());
    }

    void commit() { check(sqlite3_exec(raw_.get(), "COMMIT", nullptr, nullptr, nullptr), raw_.get()); }

private:
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> raw_;
    // Declared after the connection: finalized before it closes.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> insert_{nullptr, sqlite3_finalize};
};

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
        BarePayments payments(path_);
        const std::string taxpayer = kTaxpayer.toStdString();
        for (int i = 0; i < rows; ++i) {
            // Amounts with cents, as the detail forms store them.
            payments.add(taxpayer, i, std::to_string(1000 + i % 9000) + "." + std::to_string(10 + i % 90));
        }
        payments.commit();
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

void VerifierDetailSum(benchmark::State& state) {
    const PaymentsDatabase& data = databaseOf(static_cast<int>(state.range(0)));
    const auto database = db::Database::open(data.path());
    const bench::PeakMemory peak;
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
    // The verifier's conditions.
    const QByteArray sql =
        QByteArrayLiteral("SELECT sum(mto_trib * 1) FROM F7716PAGOS WHERE tip_doc_d = ? AND "
                          "doc_id_d = ? AND periodo = ? AND formulario = ? AND casilla = ?");
    check(sqlite3_prepare_v2(raw, sql.constData(), -1, &sum, nullptr), raw);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(sum, sqlite3_finalize);
    const QByteArray taxpayer = kTaxpayer.toUtf8();
    const bench::PeakMemory peak;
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

const QString kArgument =
    QStringLiteral("06") + kTaxpayer.leftJustified(15) + QStringLiteral("7724200900012345678");

// A demo installation with a saved return whose box 133 holds `rows` payments, the other boxes
// their one row each, all agreeing, and 100,000 payments of other taxpayers' returns.
class SavedReturnInstallation {
public:
    explicit SavedReturnInstallation(int rows) {
        if (!root_.isValid())
            throw std::runtime_error("no temporary folder");
        environment_ = familydb::writeDemoEnvironment(root_.path() + QStringLiteral("/zep"));
        {
            const auto base = db::Database::open(environment_.databasePath);
            familydb::createTables(*base, schema::moduleTables());
        }
        BarePayments payments(environment_.databasePath);
        // Other taxpayers' returns, in numbers below and above the declarant's.
        for (int i = 0; i < kOtherRows; ++i)
            payments.add((i % 2 == 0 ? "1000000" : "2000000") + std::to_string(1000 + i % 1000), i, "10.50");
        std::int64_t cents = 0;
        for (int i = 0; i < rows; ++i) {
            const int amount = 1000 + i % 9000;
            const int fraction = 10 + i % 90;
            cents += std::int64_t{amount} * 100 + fraction;
            payments.add(kTaxpayer.toStdString(), i, std::to_string(amount) + "." + std::to_string(fraction));
        }
        payments.commit();
        const auto base = db::Database::open(environment_.databasePath);
        const auto box = [&](const char* casilla, const QString& value) {
            base->execute(
                QStringLiteral("INSERT INTO DET (tip_doc_d, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, "
                               "Casilla, I_VALOR, idcasilla, estado, cNumero) VALUES (6, ?, '2009', "
                               "'7724', 0, ?, ?, '01', 0, '000000')"),
                {kTaxpayer, QString::fromLatin1(casilla), value});
        };
        box("005", QStringLiteral("0"));
        // Half a unit rounds away from zero, as the verifier rounds.
        box("133", QString::number((cents + 50) / 100));
        QFile send(environment_.folder + QStringLiteral("TMP/") + key() + QStringLiteral(".TXT"));
        if (!send.open(QIODevice::WriteOnly) || send.write("datos\r\n") != 7)
            throw std::runtime_error("cannot write the send file");
    }

    bench::Command verifier() const {
        bench::Command c{QStringLiteral(VERIFIER_PROGRAM), {kArgument}};
        c.environment.insert(QStringLiteral("WINDIR"), environment_.folder);
        c.environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root_.path());
        return c;
    }

    // The verifier's reads as the shell runs them: the rectification box, then each compared box's
    // detail sum and stored value.
    bench::Command shell() {
        const QString key = QStringLiteral("tip_doc_d = 6 AND doc_id_d = '%1' AND periodo = '2009' AND "
                                           "formulario = '7724' AND casilla = '%2'");
        QString sql = QStringLiteral("PRAGMA journal_mode=WAL;\nPRAGMA synchronous=NORMAL;\n"
                                     "SELECT I_VALOR FROM DET WHERE %1;\n")
                          .arg(key.arg(kTaxpayer, QStringLiteral("005")));
        for (const verifier::Comparison& c : verifier::kComparisons) {
            const QString box = QString::fromLatin1(c.box);
            sql += QStringLiteral(
                       "SELECT sum(%1 * 1) FROM %2 WHERE %3;\nSELECT I_VALOR FROM DET WHERE %4 ORDER BY "
                       "SEMANA;\n")
                       .arg(QLatin1String(c.column), QLatin1String(c.table), key.arg(kTaxpayer, box),
                            key.arg(kTaxpayer, box));
        }
        const QString script = root_.path() + QStringLiteral("/sums.sql");
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly) || file.write(sql.toUtf8()) < 0)
            throw std::runtime_error("cannot write the script");
        bench::Command c{QStringLiteral("sqlite3"), {environment_.databasePath}};
        c.standardInput = script;
        return c;
    }

private:
    static constexpr int kOtherRows = 100'000;
    static QString key() { return QStringLiteral("06") + kTaxpayer + QStringLiteral("77242009000"); }

    QTemporaryDir root_;
    familydb::DemoEnvironment environment_;
};

void VerifierProcess(benchmark::State& state) {
    std::unique_ptr<SavedReturnInstallation> installation;
    try {
        installation = std::make_unique<SavedReturnInstallation>(static_cast<int>(state.range(0)));
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    bench::measureProcesses(state, installation->verifier(), installation->shell());
}
BENCHMARK(VerifierProcess)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace
