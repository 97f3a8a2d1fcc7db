// What the user waits for after "&Preliminar" or "&Imprimir" on a return whose box 107 lists 2,000
// vouchers: the report file written (the return and the "Rentas de Trabajo" annexes), and the
// file painted into a PDF. Beside them, the bare SQLite cost of reading the same voucher rows.
#include "printing/printed_return/cargar_casillas.h"
#include "printing/printed_return/imprime_reporte.h"
#include "printing/render/report_pass.h"
#include "tests/app/installed_database.h"
#include "tests/printing/demo_return.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdexcept>

namespace {

constexpr int kVouchers = 2000;

class VoucherReturn {
public:
    VoucherReturn() {
        demo::seedReturn(installed_.database());
        for (int i = 0; i < kVouchers; ++i)
            demo::detailRow(installed_.database(), QStringLiteral("F7716RETDET"),
                            {"casilla", "tip_doc_ret", "num_doc_ret", "per_tri", "tip_cp", "num_serie_cp",
                             "num_cp", "fec_emision_cp", "mto_imp_cp"},
                            {"107", 6, "20100070970", "200906", 2, "0002",
                             QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), "2009-06-30", "30"});
        declaracion_.gsRuc = demo::kRuc;
        declaracion_.gsNombre = QStringLiteral("PEREZ LOPEZ JUAN CARLOS");
        declaracion_.gsUIT = QStringLiteral("3550");
        printing::CargarCasillas(declaracion_, 0);
    }

    const printing::PrintedReturn& declaracion() const { return declaracion_; }
    const QString& databasePath() { return installed_.database().path(); }

private:
    InstalledDatabase installed_;
    printing::PrintedReturn declaracion_;
};

VoucherReturn& fixture() {
    static VoucherReturn once;
    return once;
}

const printing::EleccionImpresion kEleccion{printing::OpcionImpresion::DeclaracionYAnexo,
                                            {printing::GrupoAnexo::RentasTrabajo}};

void WriteReport(benchmark::State& state) {
    VoucherReturn& f = fixture();
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        benchmark::DoNotOptimize(printing::GeneraDeclaracion(f.declaracion(), kEleccion, buffer));
        bytes = buffer.size();
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(WriteReport)->Unit(benchmark::kMillisecond);

void PaintReportToPdf(benchmark::State& state) {
    VoucherReturn& f = fixture();
    QTemporaryDir dir;
    const QString report = dir.filePath(QStringLiteral("00000001.PRN"));
    if (!printing::ImprimeReporte(f.declaracion(), kEleccion, report).completo)
        throw std::runtime_error("the report could not be written");
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printing::preparaPdf(printer, dir.filePath(QStringLiteral("r.pdf")));
        if (!printing::imprimeArchivo(report, std::nullopt, printer))
            throw std::runtime_error("the report could not be printed");
    }
}
BENCHMARK(PaintReportToPdf)->Unit(benchmark::kMillisecond);

// The same voucher rows read with SQLite alone, with the pragmas the program sets.
void BareSqliteVoucherRows(benchmark::State& state) {
    VoucherReturn& f = fixture();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(f.databasePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        throw std::runtime_error("cannot open the database");
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(
        db,
        "SELECT * FROM F7716RETDET WHERE tip_doc_d = 6 AND doc_id_d = ? AND periodo = '2009' AND "
        "formulario = '7724' AND casilla = '107'",
        -1, &stmt, nullptr);
    const QByteArray ruc = demo::kRuc.toUtf8();
    for (auto _ : state) {
        sqlite3_bind_text(stmt, 1, ruc.constData(), -1, SQLITE_STATIC);
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            ++rows;
        }
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}
BENCHMARK(BareSqliteVoucherRows)->Unit(benchmark::kMillisecond);

} // namespace

// Painting needs a GUI application; it runs offscreen unless told otherwise.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
