// Saving a return with many vouchers writes them, with their control values, into the definitive
// table inside the save's one transaction; opening it copies them back into the working table.
// Each is printed beside the bare SQLite cost of the same rows with the same settings, and the
// ratio of the two.
#include "app/globals.h"
#include "app/table_copies.h"
#include "bench/bench_ratio.h"
#include "bench/bench_return.h"
#include "platform/db/collation.h"
#include "returnform/save/grabar_form.h"
#include "tests/app/installed_database.h"

#include <QDate>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace {

using bench::ruc;

using returnform::Control;
using returnform::OptionGroup;

constexpr int kVouchers = 10000;

const QString kRuc = ruc("1040404040");

// Each side starts from an empty journal and pays for the checkpoint its own writing causes, not
// for the other side's.
constexpr char kCheckpoint[] = "PRAGMA wal_checkpoint(TRUNCATE)";

// An installed database, a return of both income types that passes every rule, and its vouchers
// in the working table.
class VoucherReturn {
public:
    VoucherReturn() {
        engine_ = bench::existingReturn(installed_.database(), kRuc);
        auto& e = *engine_;
        auto& c = e.controls();
        c.setChosen(OptionGroup::optTipoRenta, 3);
        c.setChosen(OptionGroup::optSom, 0);
        c.setChosen(OptionGroup::OptRectifica, 0);
        c.setChosen(OptionGroup::OptElabora, 1);
        c.setChosen(OptionGroup::optExonera, 0);
        c.setChosen(OptionGroup::optInafecta, 0);
        c.setChosen(OptionGroup::optInmueble, 2);
        c.setChosen(OptionGroup::optPor, 1);
        c.setChosen(OptionGroup::optCondomino, 0);
        c.setText(Control::TxtNumRuc, kRuc);
        c.setText(Control::MkeFecNac, QStringLiteral("__/__/____"));
        c.setText(Control::cboProfesion, QStringLiteral("01 ABOGADO"));
        e.FormaDePagoZEP1().setFormapago(QStringLiteral("E"));
        e.FormaDePagoZEP1().setBanco(QStringLiteral("XX"));
        for (auto [box, text] : std::initializer_list<std::pair<int, const char*>>{{100, "10,000"},
                                                                                   {164, "1,500"},
                                                                                   {166, "1,500"},
                                                                                   {107, "50,000"},
                                                                                   {146, "2,000"},
                                                                                   {168, "2,000"}})
            e.loadText(box, QString::fromUtf8(text));
        db::Database& d = installed_.database();
        db::Database::Transaction t(d);
        d.execute(QStringLiteral("INSERT INTO [TMP_F7718RETCAB] ([casilla], [tip_doc_ret], [num_doc_ret], "
                                 "[mto_total], [fec_donacion], [ind_importa]) VALUES ('107', 6, "
                                 "'20100000002', '1000', ?, '0')"),
                  {QDate(2009, 1, 1)});
        for (int i = 0; i < kVouchers; ++i)
            d.execute(
                QStringLiteral("INSERT INTO [TMP_F7716RETDET] ([casilla], [tip_doc_ret], [num_doc_ret], "
                               "[per_tri], [tip_cp], [num_serie_cp], [num_cp], [fec_emision_cp], "
                               "[mto_imp_cp], [ind_importa]) VALUES ('107', 6, '20100000002', '200901', 2, "
                               "'0001', ?, ?, "
                               "'1500', '0')"),
                {QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), QDate(2009, 3, 1)});
        t.commit();
        checks_.today = [] { return QDate(2010, 3, 15); };
    }

    // Silent, but a refused step stops the benchmark with the engine's words.
    class Prompts final : public returnform::Prompts {
    public:
        void message(const QString&, Icon) override {}
        bool question(const QString&) override { return false; }
        void statementFailed(const db::DbError& error) override { throw error; }
    };

    double saveMs() {
        Prompts prompts;
        returnform::save::EntornoGrabar entorno{&prompts, checks_, false};
        app::goBase->execute(QString::fromLatin1(kCheckpoint));
        QElapsedTimer timer;
        timer.start();
        const auto result = returnform::save::GrabarForm(*engine_, entorno);
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        if (result.desenlace == returnform::save::Desenlace::NoGrabado ||
            result.desenlace == returnform::save::Desenlace::Fallo)
            throw std::runtime_error("the return was not saved: " +
                                     std::to_string(static_cast<int>(result.desenlace)));
        return ms;
    }

    double openMs() {
        app::goBase->execute(QStringLiteral("DELETE FROM [TMP_F7716RETDET]"));
        app::goBase->execute(QString::fromLatin1(kCheckpoint));
        QElapsedTimer timer;
        timer.start();
        app::CopiaATemporal({kRuc, QStringLiteral("2009")}, QStringLiteral("F7716RETDET"),
                            QStringLiteral("HF7716RETDET"), QStringLiteral("TMP_F7716RETDET"), 4, 13);
        return static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }

    QString path() { return installed_.database().path(); }

private:
    InstalledDatabase installed_;
    std::unique_ptr<returnform::ReturnEngine> engine_;
    returnform::validation::Checks checks_ = returnform::validation::Checks::standard();
};

// A bare connection to the same file with the facade's settings and text comparison.
class Raw {
public:
    explicit Raw(const QString& path) {
        if (sqlite3_open(path.toUtf8().constData(), &handle_) != SQLITE_OK ||
            !db::registerTextCollation(handle_))
            throw std::runtime_error("cannot open the database");
        for (const char* pragma : db::kConnectionPragmas)
            exec(pragma);
    }
    ~Raw() { sqlite3_close(handle_); }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;
    void exec(const char* sql) {
        if (sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(handle_));
    }
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(handle_, sql, -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(handle_));
        return s;
    }

private:
    sqlite3* handle_ = nullptr;
};

void bindText(sqlite3_stmt* s, int i, const QByteArray& text) {
    sqlite3_bind_text(s, i, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// The save's vouchers as bare inserts in one transaction: the return's rows deleted, the rows
// written with a fixed control value.
double bareSaveMs(const QString& path) {
    Raw raw(path);
    sqlite3_stmt* clear = raw.prepare("DELETE FROM F7716RETDET WHERE tip_doc_d = 6 AND doc_id_d = ?");
    sqlite3_stmt* insert = raw.prepare("INSERT INTO F7716RETDET VALUES (6, ?, '2009', '7724', '107', 6, "
                                       "'20100000002', '200901', 2, '0001', ?, "
                                       "'2009-03-01', '1500', '0', '000000')");
    const QByteArray r = kRuc.toUtf8();
    raw.exec(kCheckpoint);
    QElapsedTimer timer;
    timer.start();
    raw.exec("BEGIN IMMEDIATE");
    bindText(clear, 1, r);
    sqlite3_step(clear);
    for (int i = 0; i < kVouchers; ++i) {
        bindText(insert, 1, r);
        bindText(insert, 2, QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')).toUtf8());
        if (sqlite3_step(insert) != SQLITE_DONE)
            throw std::runtime_error("bare insert refused");
        sqlite3_reset(insert);
    }
    raw.exec("COMMIT");
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    sqlite3_finalize(clear);
    sqlite3_finalize(insert);
    return ms;
}

// The open's copy as one bare statement.
double bareOpenMs(const QString& path) {
    Raw raw(path);
    raw.exec("DELETE FROM TMP_F7716RETDET");
    sqlite3_stmt* copy = raw.prepare(
        "INSERT INTO TMP_F7716RETDET (casilla, tip_doc_ret, num_doc_ret, per_tri, tip_cp, num_serie_cp, "
        "num_cp, "
        "fec_emision_cp, mto_imp_cp, ind_importa) SELECT casilla, tip_doc_ret, num_doc_ret, per_tri, tip_cp, "
        "num_serie_cp, num_cp, fec_emision_cp, mto_imp_cp, ind_importa FROM F7716RETDET WHERE tip_doc_d = 6 "
        "AND "
        "doc_id_d = ?");
    bindText(copy, 1, kRuc.toUtf8());
    raw.exec(kCheckpoint);
    QElapsedTimer timer;
    timer.start();
    raw.exec("BEGIN IMMEDIATE");
    sqlite3_step(copy);
    raw.exec("COMMIT");
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    sqlite3_finalize(copy);
    return ms;
}

// The bare side runs once untimed before it is measured, so that it starts from the file as its
// own writing leaves it rather than as ours did: that made it slower and flattered the ratio.
double bareMs(double (*run)(const QString&), const QString& path) {
    run(path);
    return run(path);
}

// The whole save (every box row, the fifteen copies, the validation) against the vouchers alone.
void SaveReturnWith10000Vouchers(benchmark::State& state) {
    VoucherReturn data;
    bench::measureBeside(
        state, [&data] { return data.saveMs(); }, [&data] { return bareMs(bareSaveMs, data.path()); });
}
BENCHMARK(SaveReturnWith10000Vouchers)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void OpenReturnWith10000Vouchers(benchmark::State& state) {
    VoucherReturn data;
    data.saveMs();
    bench::measureBeside(
        state, [&data] { return data.openMs(); }, [&data] { return bareMs(bareOpenMs, data.path()); },
        bench::Order::BareFirst);
}
BENCHMARK(OpenReturnWith10000Vouchers)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
