// Opening a stored return copies its detail rows into the working tables, and saving it computes
// a control value per row. Measured on the voucher table, the one that grows with imported
// vouchers, beside the bare SQLite cost of the same copy.
#include "app/control_value.h"
#include "app/globals.h"
#include "app/table_copies.h"
#include "familydb/family_database.h"
#include "platform/db/collation.h"
#include "schema/schema.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdexcept>

namespace {

const QString kRuc = QStringLiteral("10000000001");

// A family database with the module's tables and `rows` vouchers of one return.
class VoucherDatabase {
public:
    explicit VoucherDatabase(int rows) {
        if (!dir_.isValid())
            throw std::runtime_error("no temporary folder");
        path_ = dir_.filePath(QStringLiteral("bench.sqlite"));
        auto base = db::Database::open(path_, {.create = true});
        familydb::createFamilyTables(*base);
        familydb::createTables(*base, schema::moduleTables());
        db::Database::Transaction t(*base);
        for (int i = 0; i < rows; ++i) {
            base->execute(
                QStringLiteral("INSERT INTO [F7716RETDET] VALUES (6, ?, '2009', '7724', '107', 6, "
                               "'20100000002', '200901', 2, '0001', ?, '2009-03-01', '1500.00', '0', "
                               "'000000')"),
                {kRuc, QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'))}, db::OnRowError::FailWhole);
        }
        t.commit();
        app::resetGlobals();
        app::goBase = std::move(base);
        app::gsRuc = kRuc;
        app::gsPeriodo = QStringLiteral("2009");
    }
    ~VoucherDatabase() { app::resetGlobals(); }
    VoucherDatabase(const VoucherDatabase&) = delete;
    VoucherDatabase& operator=(const VoucherDatabase&) = delete;

    const QString& path() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_;
};

void CopiaATemporalVouchers(benchmark::State& state) {
    const VoucherDatabase data(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        app::goBase->execute(QStringLiteral("DELETE FROM [TMP_F7716RETDET]"));
        app::CopiaATemporal(QStringLiteral("F7716RETDET"), QStringLiteral("HF7716RETDET"),
                            QStringLiteral("TMP_F7716RETDET"), 4, 13);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(CopiaATemporalVouchers)->Arg(100)->Arg(5000)->Unit(benchmark::kMillisecond);

// The same rows copied by one statement on a bare SQLite connection.
void RawSqliteCopyVouchers(benchmark::State& state) {
    const VoucherDatabase data(static_cast<int>(state.range(0)));
    app::goBase.reset();
    sqlite3* raw = nullptr;
    if (sqlite3_open(data.path().toUtf8().constData(), &raw) != SQLITE_OK || !db::registerTextCollation(raw))
        throw std::runtime_error("cannot open the database");
    const char* sql =
        "DELETE FROM TMP_F7716RETDET; BEGIN; INSERT INTO TMP_F7716RETDET SELECT casilla, tip_doc_ret, "
        "num_doc_ret, per_tri, tip_cp, num_serie_cp, num_cp, fec_emision_cp, mto_imp_cp, ind_importa "
        "FROM F7716RETDET WHERE tip_doc_d = 6 AND doc_id_d = '10000000001' AND periodo = '2009' "
        "AND formulario = '7724'; COMMIT;";
    for (auto _ : state) {
        if (sqlite3_exec(raw, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(raw));
    }
    sqlite3_close(raw);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RawSqliteCopyVouchers)->Arg(100)->Arg(5000)->Unit(benchmark::kMillisecond);

// The control values of the vouchers a save writes, over rows already in memory.
void NumeroControlVouchers(benchmark::State& state) {
    const schema::Table* table = schema::findTable(QStringLiteral("F7716RETDET"));
    std::vector<QVariantList> rows;
    for (int i = 0; i < state.range(0); ++i) {
        rows.push_back({6, kRuc, QStringLiteral("2009"), QStringLiteral("7724"), QStringLiteral("107"), 6,
                        QStringLiteral("20100000002"), QStringLiteral("200901"), 2, QStringLiteral("0001"),
                        QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("2009-03-01"),
                        QStringLiteral("1500.00"), QStringLiteral("0"), QVariant()});
    }
    for (auto _ : state) {
        for (const QVariantList& row : rows)
            benchmark::DoNotOptimize(app::NumeroControl(*table, row));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(NumeroControlVouchers)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
