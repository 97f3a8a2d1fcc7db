// Opening a stored return copies its detail rows into the working tables, and saving it rewrites
// its box rows and computes a control value per row. Measured on the voucher table, the one that
// grows with imported vouchers, and on the box rows, each beside the bare SQLite cost of the same
// work with the same settings.
#include "app/control_value.h"
#include "app/table_copies.h"
#include "bench/bare_connection.h"
#include "familydb/family_database.h"
#include "schema/schema.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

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
        base_ = std::move(base);
    }

    const QString& path() const { return path_; }
    db::Database& database() const { return *base_; }

private:
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<db::Database> base_;
};

void CopiaATemporalVouchers(benchmark::State& state) {
    const VoucherDatabase data(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        data.database().execute(QStringLiteral("DELETE FROM [TMP_F7716RETDET]"));
        app::CopiaATemporal(data.database(), {kRuc, QStringLiteral("2009")}, QStringLiteral("F7716RETDET"),
                            QStringLiteral("HF7716RETDET"), QStringLiteral("TMP_F7716RETDET"), 4, 13);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(CopiaATemporalVouchers)->Arg(100)->Arg(5000)->Unit(benchmark::kMillisecond);

// The return's key, as the facade's callers write it.
QString returnKey() {
    return QStringLiteral(
        " WHERE tip_doc_d = 6 AND doc_id_d = ? AND periodo = '2009' AND formulario = '7724'");
}

void bindRuc(sqlite3_stmt* s) {
    const QByteArray ruc = kRuc.toUtf8();
    sqlite3_bind_text(s, 1, ruc.constData(), static_cast<int>(ruc.size()), SQLITE_TRANSIENT);
}

// The same rows copied by one statement on a bare SQLite connection.
void RawSqliteCopyVouchers(benchmark::State& state) {
    const VoucherDatabase data(static_cast<int>(state.range(0)));
    bench::BareConnection raw(data.path());
    sqlite3_stmt* clear = raw.prepare(QStringLiteral("DELETE FROM TMP_F7716RETDET"));
    sqlite3_stmt* copy = raw.prepare(
        QStringLiteral(
            "INSERT INTO TMP_F7716RETDET SELECT casilla, tip_doc_ret, num_doc_ret, per_tri, tip_cp, "
            "num_serie_cp, num_cp, fec_emision_cp, mto_imp_cp, ind_importa FROM F7716RETDET") +
        returnKey());
    bindRuc(copy);
    for (auto _ : state) {
        raw.run(clear);
        raw.run(copy);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RawSqliteCopyVouchers)->Arg(100)->Arg(5000)->Unit(benchmark::kMillisecond);

const QString kInsertBox =
    QStringLiteral("INSERT INTO DET VALUES (6, ?, '2009', '7724', 0, ?, ?, '01', 0, '000000')");

// A save's box rows: the return's rows deleted and written again, row by row, in one transaction.
void SaveBoxRows(benchmark::State& state) {
    const VoucherDatabase data(0);
    const QString clear = QStringLiteral("DELETE FROM DET") + returnKey();
    for (auto _ : state) {
        db::Database::Transaction save(data.database());
        data.database().execute(clear, {kRuc});
        for (int box = 0; box < state.range(0); ++box)
            data.database().execute(kInsertBox, {kRuc, QString::number(box), QString::number(box * 100)});
        save.commit();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SaveBoxRows)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same rows through statements compiled once on a bare SQLite connection.
void RawSqliteSaveBoxRows(benchmark::State& state) {
    const VoucherDatabase data(0);
    bench::BareConnection raw(data.path());
    sqlite3_stmt* clear = raw.prepare(QStringLiteral("DELETE FROM DET") + returnKey());
    sqlite3_stmt* insert = raw.prepare(kInsertBox);
    for (auto _ : state) {
        raw.exec("BEGIN IMMEDIATE");
        bindRuc(clear);
        raw.run(clear);
        for (int box = 0; box < state.range(0); ++box) {
            const QByteArray code = QByteArray::number(box);
            const QByteArray value = QByteArray::number(box * 100);
            bindRuc(insert);
            sqlite3_bind_text(insert, 2, code.constData(), static_cast<int>(code.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, value.constData(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
            raw.run(insert);
        }
        raw.exec("COMMIT");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RawSqliteSaveBoxRows)->Arg(1000)->Unit(benchmark::kMillisecond);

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
