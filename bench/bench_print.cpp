// What the user waits for after "&Preliminar" or "&Imprimir" on a return whose box 107 lists
// 1,000, 10,000 or 100,000 vouchers: the report file written and registered as the print dialog
// does it (the return and the "Rentas de Trabajo" annexes), and the file painted into a PDF.
//
// Writing is measured beside the bare cost of the same work with SQLite's C interface and the C
// library alone, with the family's PARAM table as installed and grown by 100,000 rows of other
// codes: the ratio must stay the same at every size, and the memory the write takes must not grow
// with the report. Painting (2,000 vouchers) is measured beside QPdfWriter drawing the same texts
// and lines with the same fonts.
#include "bench/bare_connection.h"
#include "bench/bench_ratio.h"
#include "bench/peak_memory.h"
#include "platform/db/database.h"
#include "printing/command_reader.h"
#include "printing/printed_return/print_request.h"
#include "printing/render/page_painter.h"
#include "printing/render/report_pass.h"
#include "tests/printing/demo_return.h"
#include "tests/support/installed_database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <unistd.h>
#include <utility>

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
        installed_.session().rutaRpt = reports_.filePath(QStringLiteral("RPT"));
        installed_.session().sysUser = demo::kUsuario;
        if (!QDir().mkpath(installed_.session().rutaRpt))
            throw std::runtime_error("cannot make the report folder");
        const std::optional<printing::ReporteEscrito> first =
            printing::escribeReporte(installed_.session(), kFila, false, kEleccion);
        if (!first)
            throw std::runtime_error("the report could not be written");
        report_ = first->ruta;
        QFile file(report_);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read the report");
        bytes_ = file.readAll();
        for (qsizetype start = 0; start < bytes_.size();) {
            const qsizetype end = bytes_.indexOf('\n', start) + 1;
            lines_.push_back({start, end - start});
            start = end;
        }
        // Made here, as ours is, so that no write of either side pays for making its connection.
        bare();
    }

    // The bare side, made with the fixture once the return is ready: its connection to the return's
    // twin and its statements, kept as the program keeps its own.
    struct BareSide {
        explicit BareSide(db::Database& original) : twin(original), raw(twin.path()) {
            const QString key = QStringLiteral(
                " WHERE TIP_DOC_D = 6 AND DOC_ID_D = ? AND PERIODO = '2009' AND FORMULARIO = '7724'");
            boxes = raw.prepare(QStringLiteral("SELECT CASILLA, I_VALOR FROM DET") + key +
                                QStringLiteral(" AND SEMANA = 0"));
            header = raw.prepare(
                QStringLiteral("SELECT bcolibrad, cheque, nrocheque, efectivo, rectifica FROM CAB") + key +
                QStringLiteral(" AND SEMANA = 0"));
            vouchers = raw.prepare(QStringLiteral("SELECT * FROM F7716RETDET") + key +
                                   QStringLiteral(" AND casilla = '107'"));
            total = raw.prepare(QStringLiteral("SELECT sum(mto_imp_cp * 1) FROM F7716RETDET") + key +
                                QStringLiteral(" AND casilla = '107'"));
            spool = raw.prepare("INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, tip_doc_d, "
                                "DOC_ID_D) VALUES ('RP0020', '999999', 'bare.PRN', '2010-03-31 10:00:00', "
                                "'DEMO', 6, ?)");
            unspool = raw.prepare("DELETE FROM SPOOL WHERE Archivo = 'bare.PRN'");
        }
        bench::TwinDatabase twin;
        bench::BareConnection raw;
        sqlite3_stmt* boxes = nullptr;
        sqlite3_stmt* header = nullptr;
        sqlite3_stmt* vouchers = nullptr;
        sqlite3_stmt* total = nullptr;
        sqlite3_stmt* spool = nullptr;
        sqlite3_stmt* unspool = nullptr;
    };
    BareSide& bare() {
        if (!bare_)
            bare_ = std::make_unique<BareSide>(installed_.database());
        return *bare_;
    }

    // The report written and registered as the print dialog does it, by the function its commands
    // call; the file goes once measured, so that the disk holds one report at a time.
    // Never inlined: bench/count_instructions.sh counts each side's instructions from its entry.
    [[gnu::noinline]] bench::Spent write() {
        const bench::Stopwatch watch;
        const std::optional<printing::ReporteEscrito> reporte =
            printing::escribeReporte(installed_.session(), kFila, false, kEleccion);
        const bench::Spent spent = watch.spent();
        if (!reporte || QFileInfo(reporte->ruta).size() != bytes_.size())
            throw std::runtime_error("the report is not the one measured beside it");
        QFile::remove(reporte->ruta);
        return spent;
    }

    // The same work with SQLite and the C library alone, with the program's pragmas, in one
    // transaction: the return's boxes and header read, the voucher rows read and their total taken
    // by the engine's own sum as the listing's total line takes it, the report's bytes written line
    // by line through the C library's buffered writer into a new file, flushed and synced as ours
    // is, its row inserted in SPOOL and the file given its name.
    [[gnu::noinline]] bench::Spent bareWrite() {
        const QByteArray ruc = demo::kRuc.toUtf8();
        const QByteArray staged =
            QFile::encodeName(installed_.session().rutaRpt + QStringLiteral("/.bare.tmp"));
        const QByteArray named =
            QFile::encodeName(installed_.session().rutaRpt + QStringLiteral("/bare.PRN"));
        BareSide& b = bare();
        int rows = 0;
        const bench::Spent spent = bench::spentOn([&] {
            b.raw.exec("BEGIN IMMEDIATE");
            for (sqlite3_stmt* s : {b.boxes, b.header, b.vouchers, b.total}) {
                bench::BareConnection::bindText(s, 1, ruc);
                const int read = b.raw.run(s);
                if (s == b.vouchers)
                    rows = read;
            }
            std::FILE* out = std::fopen(staged.constData(), "wb");
            if (out == nullptr)
                throw std::runtime_error("cannot write the bare file");
            for (const auto& [start, size] : lines_) {
                if (std::fwrite(bytes_.constData() + start, 1, static_cast<std::size_t>(size), out) !=
                    static_cast<std::size_t>(size))
                    throw std::runtime_error("the bare write failed");
            }
            if (std::fflush(out) != 0 || ::fsync(fileno(out)) != 0 || std::fclose(out) != 0)
                throw std::runtime_error("the bare file could not be synced");
            bench::BareConnection::bindText(b.spool, 1, ruc);
            b.raw.run(b.spool);
            if (std::rename(staged.constData(), named.constData()) != 0)
                throw std::runtime_error("the bare file could not take its name");
            b.raw.exec("COMMIT");
        });
        if (rows < vouchers_)
            throw std::runtime_error("the bare side read other rows");
        std::remove(named.constData());
        b.raw.run(b.unspool);
        return spent;
    }

    // The report file painted into a PDF as "&Imprimir" does on a PDF printer.
    double paintMs() {
        QElapsedTimer timer;
        timer.start();
        const auto printer = printing::impresoraPdf(dir_.filePath(QStringLiteral("ours.pdf")));
        if (!printing::imprimeArchivo(report_, std::nullopt, *printer))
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
    static inline const printing::FilaDeclaracion kFila{
        demo::kRuc, QStringLiteral("PEREZ LOPEZ JUAN CARLOS"), {}, {}, {}, 0};

    int vouchers_;
    InstalledDatabase installed_;
    QTemporaryDir dir_;
    // The report folder. In memory where the system offers it: syncing the same bytes to a shared
    // disk costs both sides alike but varies by tens of milliseconds from one write to the next,
    // which would hide the difference measured; in memory it costs next to nothing.
    QTemporaryDir reports_{QDir(QStringLiteral("/dev/shm")).exists()
                               ? QStringLiteral("/dev/shm/bench_print-XXXXXX")
                               : QDir::tempPath() + QStringLiteral("/bench_print-XXXXXX")};
    QString report_;
    QByteArray bytes_;
    std::vector<std::pair<qsizetype, qsizetype>> lines_; // start and size of each line in bytes_
    std::vector<printing::PrintCommand> commands_;
    std::unique_ptr<BareSide> bare_;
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

// How far one run of `write` raises the peak resident memory, in MiB. Measured apart from the
// timed runs: setting the peak back hands the allocator's free memory to the system, and taking it
// again would slow the run measured.
template <typename Write> double extraMb(Write write) {
    const bench::PeakMemory peak;
    write();
    return peak.grownMiB();
}

// Arguments: vouchers listed, rows of other codes added to PARAM. Beside the times, the rise of
// the peak resident memory during one more write of each side, ours (`extra_mb`) and bare.
void WriteReport(benchmark::State& state) {
    VoucherReturn& f = fixture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    bench::measureBeside(
        state, [&f] { return f.write(); }, [&f] { return f.bareWrite(); });
    state.counters["file_bytes"] = static_cast<double>(f.fileBytes());
    state.counters["extra_mb"] = extraMb([&f] { f.write(); });
    state.counters["bare_extra_mb"] = extraMb([&f] { f.bareWrite(); });
}
// Pairs enough at each size that one busy moment of the machine, which can double a pair of the
// smallest report, moves no median. BENCH_PAIRS sets another number, for a run under a profiler.
const bool kWriteReportRegistered = [] {
    const int asked = qEnvironmentVariableIntValue("BENCH_PAIRS");
    for (auto [vouchers, pairs] : {std::pair{1000, 300}, {10000, 60}, {100000, 20}}) {
        if (asked > 0)
            pairs = asked;
        benchmark::RegisterBenchmark("WriteReport", WriteReport)
            ->ArgNames({"vouchers", "param_rows"})
            ->ArgsProduct({{vouchers}, {0, 100000}})
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(pairs);
    }
    return true;
}();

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
