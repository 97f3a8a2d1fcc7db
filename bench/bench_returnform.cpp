// A user types into the boxes of the return: one typed change runs its whole recalculation and
// must cost well under a millisecond. Opening a return puts the text of every box in; beside it,
// the bare SQLite cost of reading the same box rows, with the program's pragmas.
#include "bench/bare_connection.h"
#include "familydb/family_database.h"
#include "platform/text/vb_format.h"
#include "returnform/return_engine.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using returnform::ReturnEngine;

returnform::ReturnContext context2009() {
    returnform::ReturnContext context;
    context.uit = vb::Decimal(3550);
    return context;
}

// The text of every box of a full return: amounts in the amount boxes, names and numbers in the
// others.
std::vector<std::pair<int, QString>> fullReturn() {
    std::vector<std::pair<int, QString>> texts;
    for (const returnform::BoxInfo& d : returnform::boxCatalogue()) {
        const int n = d.number;
        QString text;
        if (n >= 801 || n == 208 || n == 209 || n == 211 || n == 215 || (n >= 217 && n <= 219) || n == 229 ||
            n == 230 || n == 236 || n == 302)
            text = QStringLiteral("NAME OR NUMBER %1").arg(n).left(d.maxLength > 0 ? d.maxLength : 30);
        else if (n == 140 || n == 160)
            text = QStringLiteral("1");
        else
            text = vb::Format(1000 + n * 7, "###,###,###,##0");
        texts.emplace_back(n, text);
    }
    return texts;
}

void loadAll(ReturnEngine& engine, const std::vector<std::pair<int, QString>>& texts) {
    const ReturnEngine::LoadScope loading(engine);
    for (const auto& [n, text] : texts)
        engine.loadText(n, text);
}

void TypedChangeWithItsCascade(benchmark::State& state) {
    ReturnEngine engine(context2009());
    loadAll(engine, fullReturn());
    const int box = static_cast<int>(state.range(0));
    const QString values[] = {QStringLiteral("100000"), QStringLiteral("250000")};
    int i = 0;
    for (auto _ : state) {
        engine.typeText(box, values[i]);
        i ^= 1;
    }
    benchmark::DoNotOptimize(engine.boxes().text(146));
}
// 107 starts the longest chain; 100 the capital column; 535 the exempt-income total and 518.
BENCHMARK(TypedChangeWithItsCascade)->Arg(107)->Arg(100)->Arg(535)->Unit(benchmark::kMicrosecond);

void LoadEveryBoxOfAFullReturn(benchmark::State& state) {
    const auto texts = fullReturn();
    for (auto _ : state) {
        ReturnEngine engine(context2009());
        loadAll(engine, texts);
        benchmark::DoNotOptimize(engine.boxes().text(167));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(LoadEveryBoxOfAFullReturn)->Unit(benchmark::kMicrosecond);

// The same box rows read from DET on a bare SQLite connection (WAL, synchronous NORMAL).
void RawSqliteReadBoxRows(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.sqlite"));
    const auto texts = fullReturn();
    {
        auto base = db::Database::open(path, {.create = true});
        familydb::createFamilyTables(*base);
        db::Database::Transaction t(*base);
        for (const auto& [n, text] : texts)
            base->execute(
                QStringLiteral("INSERT INTO [DET] VALUES (6, '10000000001', '2009', '7724', 0, ?, ?, "
                               "'01', 0, '000000')"),
                {QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')), text}, db::OnRowError::FailWhole);
        t.commit();
    }
    bench::BareConnection raw(path);
    sqlite3_stmt* stmt =
        raw.prepare("SELECT Casilla, I_VALOR FROM DET WHERE tip_doc_d = 6 AND DOC_ID_D = "
                    "'10000000001' AND PERIODO = '2009' AND FORMULARIO = '7724' AND SEMANA = 0");
    for (auto _ : state) {
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 1));
            ++rows;
        }
        sqlite3_reset(stmt);
        if (rows != static_cast<int>(texts.size()))
            throw std::runtime_error("the box rows were not all read");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(RawSqliteReadBoxRows)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
