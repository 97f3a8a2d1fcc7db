// What the user waits for after "&Preliminar" or "&Imprimir" on a return whose box 107 lists
// 1,000, 10,000 or 100,000 vouchers: the report file written (the return and the "Rentas de
// Trabajo" annexes), and the file painted into a PDF.
//
// Writing is measured beside reading the same voucher rows with SQLite alone and writing the same
// bytes with a plain buffered writer, with the family's PARAM table as installed and grown by
// 100,000 rows of other codes: the ratio must stay the same at every size. Painting (2,000
// vouchers) is measured beside QPdfWriter drawing the same texts and lines with the same fonts.
#include "bench/bench_ratio.h"
#include "platform/db/database.h"
#include "printing/command_reader.h"
#include "printing/printed_return/cargar_casillas.h"
#include "printing/printed_return/imprime_reporte.h"
#include "printing/render/page_painter.h"
#include "printing/render/report_pass.h"
#include "tests/printing/demo_return.h"
#include "tests/support/installed_database.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace {

constexpr int kPaintedVouchers = 2000;

double msSince(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

class VoucherReturn {
public:
    VoucherReturn(int vouchers, int familyRows) : vouchers_(vouchers) {
        demo::seedReturn(installed_.database());
        db::Database::Transaction rows(installed_.database());
        for (int i = 0; i < vouchers; ++i)
            demo::detailRow(installed_.database(), QStringLiteral("F7716RETDET"),
                            {"casilla", "tip_doc_ret", "num_doc_ret", "per_tri", "tip_cp", "num_serie_cp",
                             "num_cp", "fec_emision_cp", "mto_imp_cp"},
                            {"107", 6, "20100070970", "200906", 2, "0002",
                             QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), "2009-06-30", "30"});
        // Other modules' codes in the family's shared table.
        for (int i = 0; i < familyRows; ++i)
            installed_.insertParam(QStringLiteral("%1").arg(100 + i % 800, 3, 10, QLatin1Char('0')),
                                   QStringLiteral("X%1").arg(i, 7, 10, QLatin1Char('0')),
                                   QStringLiteral("CODIGO DE OTRO MODULO %1").arg(i));
        rows.commit();
        declaracion_.database = &installed_.database();
        declaracion_.gsRuc = demo::kRuc;
        declaracion_.gsNombre = QStringLiteral("PEREZ LOPEZ JUAN CARLOS");
        declaracion_.gsUIT = QStringLiteral("3550");
        printing::CargarCasillas(declaracion_, 0);
        report_ = dir_.filePath(QStringLiteral("00000001.PRN"));
        if (!printing::ImprimeReporte(declaracion_, kEleccion, report_).completo)
            throw std::runtime_error("the report could not be written");
        QFile file(report_);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read the report");
        bytes_ = file.readAll();
        for (qsizetype start = 0; start < bytes_.size();) {
            const qsizetype end = bytes_.indexOf('\n', start) + 1;
            lines_.push_back({start, end - start});
            start = end;
        }
    }

    // The report written as the print dialog writes it, into a file.
    double writeMs() {
        QFile file(dir_.filePath(QStringLiteral("ours.PRN")));
        QElapsedTimer timer;
        timer.start();
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write the report");
        printing::GeneraDeclaracion(declaracion_, kEleccion, file);
        file.close();
        const double ms = msSince(timer);
        if (file.size() != bytes_.size())
            throw std::runtime_error("the report is not the one measured beside it");
        return ms;
    }

    // The voucher rows read with SQLite alone, with the program's pragmas, their total taken by
    // the engine's own sum as the listing's total line takes it, and the report's bytes written
    // line by line through the C library's buffered writer.
    double bareWriteMs() {
        QElapsedTimer timer;
        timer.start();
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(installed_.database().path().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                            nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the database");
        for (const char* pragma : db::kConnectionPragmas)
            sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(
            db,
            "SELECT * FROM F7716RETDET WHERE tip_doc_d = 6 AND doc_id_d = ? AND periodo = '2009' "
            "AND formulario = '7724' AND casilla = '107'",
            -1, &stmt, nullptr);
        const QByteArray ruc = demo::kRuc.toUtf8();
        sqlite3_bind_text(stmt, 1, ruc.constData(), -1, SQLITE_STATIC);
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            ++rows;
        }
        sqlite3_finalize(stmt);
        sqlite3_prepare_v2(db,
                           "SELECT sum(mto_imp_cp * 1) FROM F7716RETDET WHERE tip_doc_d = 6 AND doc_id_d = ? "
                           "AND periodo = '2009' AND formulario = '7724' AND casilla = '107'",
                           -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, ruc.constData(), -1, SQLITE_STATIC);
        if (sqlite3_step(stmt) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_double(stmt, 0));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        std::FILE* out =
            std::fopen(dir_.filePath(QStringLiteral("bare.PRN")).toLocal8Bit().constData(), "wb");
        if (out == nullptr)
            throw std::runtime_error("cannot write the bare file");
        for (const auto& [start, size] : lines_)
            std::fwrite(bytes_.constData() + start, 1, static_cast<std::size_t>(size), out);
        std::fclose(out);
        const double ms = msSince(timer);
        if (rows < vouchers_)
            throw std::runtime_error("the bare side read other rows");
        return ms;
    }

    // The report file painted into a PDF as "&Imprimir" does on a PDF printer.
    double paintMs() {
        QElapsedTimer timer;
        timer.start();
        QPrinter printer(QPrinter::HighResolution);
        printing::preparaPdf(printer, dir_.filePath(QStringLiteral("ours.pdf")));
        if (!printing::imprimeArchivo(report_, std::nullopt, printer))
            throw std::runtime_error("the report could not be printed");
        return msSince(timer);
    }

    // The same texts and lines drawn by QPdfWriter at the same resolution, from commands already
    // in memory, with a font made once per size and weight.
    double barePaintMs() {
        if (commands_.empty())
            commands_ = printing::readCommands(bytes_);
        QElapsedTimer timer;
        timer.start();
        QPdfWriter writer(dir_.filePath(QStringLiteral("bare.pdf")));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(QPrinter(QPrinter::HighResolution).resolution());
        QPainter painter(&writer);
        const double scale = writer.resolution() / printing::kTwipsPerInch;
        painter.scale(scale, scale);
        std::map<std::pair<int, bool>, std::pair<QFont, double>> fonts;
        painter.setPen(QPen(Qt::black, 15.0));
        for (const printing::PrintCommand& command : commands_) {
            if (std::holds_alternative<printing::NewPageCommand>(command)) {
                writer.newPage();
            } else if (const auto* t = std::get_if<printing::TextCommand>(&command)) {
                auto found = fonts.find({t->size, t->bold});
                if (found == fonts.end()) {
                    const QFont font = printing::reportFont(t->size, t->bold);
                    painter.setFont(font);
                    found = fonts
                                .emplace(std::pair{t->size, t->bold},
                                         std::pair{font, static_cast<double>(painter.fontMetrics().ascent())})
                                .first;
                }
                painter.setFont(found->second.first);
                painter.drawText(QPointF(t->x, t->y + found->second.second), t->text);
            } else if (const auto* r = std::get_if<printing::RectangleCommand>(&command)) {
                painter.drawLine(QPointF(r->x1, r->y1), QPointF(r->x1, r->y2));
                painter.drawLine(QPointF(r->x2, r->y1), QPointF(r->x2, r->y2));
                painter.drawLine(QPointF(r->x1, r->y1), QPointF(r->x2, r->y1));
                painter.drawLine(QPointF(r->x1, r->y2), QPointF(r->x2, r->y2));
            }
        }
        painter.end();
        return msSince(timer);
    }

    qint64 fileBytes() const { return bytes_.size(); }

private:
    static inline const printing::EleccionImpresion kEleccion{printing::OpcionImpresion::DeclaracionYAnexo,
                                                              {printing::GrupoAnexo::RentasTrabajo}};

    int vouchers_;
    InstalledDatabase installed_;
    printing::PrintedReturn declaracion_;
    QTemporaryDir dir_;
    QString report_;
    QByteArray bytes_;
    std::vector<std::pair<qsizetype, qsizetype>> lines_; // start and size of each line in bytes_
    std::vector<printing::PrintCommand> commands_;
};

// One return at a time: each holds the program's one database. Released before the application
// object goes, as its test shell needs it.
std::unique_ptr<VoucherReturn>& current() {
    static std::unique_ptr<VoucherReturn> held;
    return held;
}

VoucherReturn& fixture(int vouchers, int familyRows) {
    static std::pair<int, int> made{-1, -1};
    if (made != std::pair{vouchers, familyRows} || !current()) {
        current().reset();
        current() = std::make_unique<VoucherReturn>(vouchers, familyRows);
        made = {vouchers, familyRows};
    }
    return *current();
}

// Arguments: vouchers listed, rows of other codes added to PARAM.
void WriteReport(benchmark::State& state) {
    VoucherReturn& f = fixture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    bench::measureBeside(
        state, [&f] { return f.writeMs(); }, [&f] { return f.bareWriteMs(); });
    state.counters["file_bytes"] = static_cast<double>(f.fileBytes());
}
BENCHMARK(WriteReport)
    ->ArgNames({"vouchers", "param_rows"})
    ->ArgsProduct({{1000, 10000, 100000}, {0, 100000}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void PaintReportToPdf(benchmark::State& state) {
    VoucherReturn& f = fixture(kPaintedVouchers, 0);
    bench::measureBeside(
        state, [&f] { return f.paintMs(); }, [&f] { return f.barePaintMs(); });
}
BENCHMARK(PaintReportToPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// Painting needs a GUI application; it runs offscreen unless told otherwise.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    current().reset();
    return 0;
}
