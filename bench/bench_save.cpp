// Saving a return with 10,000 vouchers writes them, with their control values, into the definitive
// table inside the save's one transaction; opening it again empties the working tables, copies the
// return's rows back, reads its boxes, header and codes and purges the vouchers without a payer.
// Each is printed beside the bare SQLite cost of the same rows with the same settings, and the
// ratio of the two; with the vouchers under 1 or 500 payers, and with the family's tables as a
// fresh installation leaves them or grown by 100,000 rows of other codes in PARAM and 100,000
// vouchers of other taxpayers: the cost must follow the return, not the family.
#include "bench/bare_connection.h"
#include "bench/bench_ratio.h"
#include "bench/bench_return.h"
#include "returnform/app_context.h"
#include "returnform/load/carga.h"
#include "returnform/save/grabar_form.h"
#include "schema/schema.h"
#include "tests/support/installed_database.h"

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
constexpr int kFamilyRows = 100000;
constexpr int kOtherTaxpayers = 1000;

const QString kRuc = ruc("1040404040");

// Each side starts from an empty journal and pays for the checkpoint its own writing causes.
constexpr char kCheckpoint[] = "PRAGMA wal_checkpoint(TRUNCATE)";

// An installed database, a return of both income types, its 10,000 vouchers in the working table
// under `payers` payers, and the family's tables as asked.
class VoucherReturn {
public:
    VoucherReturn(int payers, bool grown) {
        if (grown)
            growFamily();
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
        for (int p = 0; p < payers; ++p)
            d.execute(
                QStringLiteral("INSERT INTO [TMP_F7718RETCAB] ([casilla], [tip_doc_ret], [num_doc_ret], "
                               "[mto_total], [fec_donacion], [ind_importa]) VALUES ('107', 6, ?, '1000', "
                               "?, '0')"),
                {payer(p), QDate(2009, 1, 1)});
        for (int i = 0; i < kVouchers; ++i)
            d.execute(
                QStringLiteral("INSERT INTO [TMP_F7716RETDET] ([casilla], [tip_doc_ret], [num_doc_ret], "
                               "[per_tri], [tip_cp], [num_serie_cp], [num_cp], [fec_emision_cp], "
                               "[mto_imp_cp], [ind_importa]) VALUES ('107', 6, ?, '200901', 2, '0001', ?, ?, "
                               "'1500', '0')"),
                {payer(i % payers), QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), QDate(2009, 3, 1)});
        t.commit();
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
        installed_.database().execute(QString::fromLatin1(kCheckpoint));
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

    // The whole opening of the saved return, as the form's load makes it: the engine on the
    // database and the load with its purge.
    double openMs() {
        installed_.database().execute(QString::fromLatin1(kCheckpoint));
        QElapsedTimer timer;
        timer.start();
        returnform::ReturnEngine engine(returnform::ReturnContextOn(installed_.session()),
                                        std::make_shared<Prompts>());
        returnform::CargaDeclaracion(engine, returnform::ReturnToLoad::guardada(kRuc));
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        if (installed_.database().scalar(QStringLiteral("SELECT count(*) FROM [TMP_F7716RETDET]")).toInt() !=
            kVouchers)
            throw std::runtime_error("the opening did not bring the vouchers back");
        return ms;
    }

    db::Database& database() { return installed_.database(); }

private:
    static QString payer(int p) { return QStringLiteral("20%1").arg(100000000 + p); }

    // 100,000 PARAM rows of the family's other codes, and 100 vouchers each, with their payer's
    // header, of 1,000 other taxpayers' saved returns.
    void growFamily() {
        bench::BareConnection raw(installed_.database().path());
        raw.exec("BEGIN IMMEDIATE");
        sqlite3_stmt* param = raw.prepare("INSERT INTO PARAM VALUES (?, ?, 'valor de la familia', '')");
        for (int i = 0; i < kFamilyRows; ++i) {
            const QByteArray numero = QStringLiteral("%1").arg(i % 997, 3, 10, QLatin1Char('0')).toUtf8();
            const QByteArray argumento = QStringLiteral("F%1").arg(i).toUtf8();
            bench::BareConnection::bindText(param, 1, numero);
            bench::BareConnection::bindText(param, 2, argumento);
            raw.run(param);
        }
        sqlite3_stmt* header = raw.prepare(
            "INSERT INTO F7718RETCAB (tip_doc_d, doc_id_d, periodo, formulario, casilla, "
            "tip_doc_ret, num_doc_ret, mto_total, fec_donacion, ind_importa, cnumero) VALUES (6, ?, "
            "'2009', '7724', '107', 6, '20100000002', '1000', '2009-01-01', '0', '000000')");
        sqlite3_stmt* voucher =
            raw.prepare("INSERT INTO F7716RETDET VALUES (6, ?1, '2009', '7724', '107', 6, '20100000002', "
                        "'200901', 2, '0001', ?2, '2009-03-01', '1500', '0', '000000')");
        for (int t = 0; t < kOtherTaxpayers; ++t) {
            // Numbers on both sides of the declarant's.
            const QByteArray taxpayer =
                QStringLiteral("%1").arg((t % 2 == 0 ? 10000000000LL : 10900000000LL) + t).toUtf8();
            bench::BareConnection::bindText(header, 1, taxpayer);
            raw.run(header);
            bench::BareConnection::bindText(voucher, 1, taxpayer);
            for (int v = 0; v < kFamilyRows / kOtherTaxpayers; ++v) {
                const QByteArray number = QStringLiteral("%1").arg(v, 8, 10, QLatin1Char('0')).toUtf8();
                bench::BareConnection::bindText(voucher, 2, number);
                raw.run(voucher);
            }
        }
        raw.exec("COMMIT");
        raw.exec(kCheckpoint);
    }

    InstalledDatabase installed_;
    std::unique_ptr<returnform::ReturnEngine> engine_;
    returnform::validation::Checks checks_ = returnform::validation::Checks::standard();
};

// A bare side's work: statements on a kept connection to a twin of the file, run in one
// transaction, each bound to the declarant's number where it asks for one.
class BareWork {
public:
    explicit BareWork(db::Database& original) : twin_(original), raw_(twin_.path()) {}

    void add(const QString& sql) { statements_.push_back(raw_.prepare(sql)); }

    double ms() {
        raw_.exec(kCheckpoint);
        return bench::timeMs([this] {
            raw_.exec("BEGIN IMMEDIATE");
            for (sqlite3_stmt* s : statements_) {
                if (sqlite3_bind_parameter_count(s) > 0)
                    bench::BareConnection::bindText(s, 1, ruc_);
                raw_.run(s);
            }
            raw_.exec("COMMIT");
        });
    }

private:
    bench::TwinDatabase twin_;
    bench::BareConnection raw_;
    const QByteArray ruc_ = kRuc.toUtf8();
    std::vector<sqlite3_stmt*> statements_;
};

// The save's vouchers: the return's rows deleted and the working table's rows copied by one
// statement, as the save copies them, with a fixed control value. Row-by-row inserts would be a
// different work: they never take the engine's fast path for rows that land at the end of the
// key, which a fresh file gives a copy and a grown one takes away.
void addSave(BareWork& work) {
    work.add(QStringLiteral("DELETE FROM F7716RETDET WHERE tip_doc_d = 6 AND doc_id_d = ?"));
    work.add(QStringLiteral("INSERT INTO F7716RETDET SELECT 6, ?, '2009', '7724', casilla, tip_doc_ret, "
                            "num_doc_ret, per_tri, tip_cp, num_serie_cp, num_cp, fec_emision_cp, mto_imp_cp, "
                            "ind_importa, '000000' FROM TMP_F7716RETDET"));
}

// The definitive tables copied back on opening, by the working table's columns.
struct BareCopy {
    const char* definitive;
    const char* working;
};
constexpr BareCopy kCopies[] = {
    {"F7712DIVIDEND", "TMP_F7712DIVID"}, {"F7712EXTRANJ", "TMP_F7712EXTRA"},
    {"F7714ITF", "TMP_F7714ITF"},        {"F7714RET", "TMP_F7714RET"},
    {"F7716DETRTA", "TMP_F7716DETRTA"},  {"F7716FEXT", "TMP_F7716FEXT"},
    {"F7716NORMAS", "TMP_F7716NORMAS"},  {"F7716PAGOS", "TMP_F7716PAGOS"},
    {"F7718RETCAB", "TMP_F7718RETCAB"},  {"F7716RETDET", "TMP_F7716RETDET"},
    {"F7716PAGCTA", "TMP_F7716PAGCTA"},  {"F7716CONDOMI", "TMP_F7716CONDOMI"},
    {"F7716FIDEI", "TMP_F7716FIDEI"},    {"F7718CORREL", "TMP_F7718CORREL"},
    {"F7718DIFCAS", "TMP_F7718DIFCAS"},
};

// The opening's rows: the working tables emptied, the return's rows of each definitive table copied in,
// its header, boxes and import marker read, and the vouchers and periods without a payer's header
// deleted by one statement each.
void addOpen(BareWork& work) {
    const QString key = QStringLiteral(" WHERE tip_doc_d = 6 AND doc_id_d = ? AND periodo = '2009' AND "
                                       "formulario = '7724'");
    for (const schema::Table& table : schema::moduleTables()) {
        if (table.name.startsWith(u"TMP_"))
            work.add(QStringLiteral("DELETE FROM ") + table.name);
    }
    for (const BareCopy& copy : kCopies) {
        const schema::Table& working = *schema::findTable(QLatin1String(copy.working));
        const schema::Table& definitive = *schema::findTable(QLatin1String(copy.definitive));
        QStringList to;
        QStringList from;
        for (std::size_t i = 0; i < working.columns.size() && 4 + i + 1 < definitive.columns.size(); ++i) {
            to << working.columns[i].name;
            from << definitive.columns[4 + i].name;
        }
        work.add(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                     .arg(working.name, to.join(u", "), from.join(u", "), definitive.name) +
                 key);
    }
    for (const char* read :
         {"SELECT * FROM CAB", "SELECT CASILLA, I_VALOR FROM DET", "SELECT * FROM F7716IMPORTA"})
        work.add(QString::fromLatin1(read) + key);
    for (const auto& [table, number] :
         {std::pair{"TMP_F7716RETDET", "num_doc_ret"}, {"TMP_F7716DETRTA", "num_RUC"}})
        work.add(QStringLiteral("DELETE FROM %1 WHERE casilla = '107' AND NOT EXISTS (SELECT 1 FROM "
                                "TMP_F7718RETCAB h WHERE h.casilla = %1.casilla AND h.tip_doc_ret = "
                                "%1.tip_doc_ret AND h.num_doc_ret = %1.%2)")
                     .arg(QLatin1String(table), QLatin1String(number)));
}

// The whole save (every box row, the fifteen copies, the validation) against the vouchers alone.
// Arguments: payers, family tables grown (1) or not (0).
void SaveReturnWith10000Vouchers(benchmark::State& state) {
    VoucherReturn data(static_cast<int>(state.range(0)), state.range(1) != 0);
    BareWork bare(data.database());
    addSave(bare);
    bench::measureBeside(
        state, [&data] { return data.saveMs(); }, [&bare] { return bare.ms(); });
}
BENCHMARK(SaveReturnWith10000Vouchers)
    ->ArgNames({"payers", "grown"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->UseManualTime()
    ->Iterations(31)
    ->Unit(benchmark::kMillisecond);

void OpenSavedReturnWith10000Vouchers(benchmark::State& state) {
    VoucherReturn data(static_cast<int>(state.range(0)), state.range(1) != 0);
    data.saveMs();
    BareWork bare(data.database());
    addOpen(bare);
    bench::measureBeside(
        state, [&data] { return data.openMs(); }, [&bare] { return bare.ms(); });
}
BENCHMARK(OpenSavedReturnWith10000Vouchers)
    ->ArgNames({"payers", "grown"})
    ->Args({1, 0})
    ->Args({500, 0})
    ->Args({1, 1})
    ->Args({500, 1})
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

} // namespace
