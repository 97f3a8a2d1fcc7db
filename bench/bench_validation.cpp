// The whole-return validation runs at every save (mode "2") and when the user asks for the list
// (mode "0"). Measured on a full return of both income types with a legal representative, a
// spouse, three landlords and a cheque, beside the bare SQLite cost of the reads it makes; with
// PARAM as installed and grown by 10,000 and 100,000 rows of the family's other codes, which must
// cost nothing: every code is found through PARAM's index.
#include "bench/bare_connection.h"
#include "bench/bench_return.h"
#include "returnform/return_engine.h"
#include "returnform/validation/valida_todo.h"
#include "tests/support/installed_database.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdexcept>

namespace {

using bench::ruc;

using returnform::Control;
using returnform::OptionGroup;
using namespace returnform::validation;

const QString kRuc = ruc("1040404040");
const QString kTipoRuc = QStringLiteral("06  -  REG. UNICO DE CONTRIBUYENTES");
const QString kTipoDni = QStringLiteral("01  -  DOC. NACIONAL DE IDENTIDAD");

// An installed database and a return that passes every rule, so that every rule is evaluated.
class FullReturn {
public:
    explicit FullReturn(int familyRows = 0) {
        if (familyRows > 0) {
            db::Database& base = installed_.database();
            db::Database::Transaction t(base);
            for (int i = 0; i < familyRows; ++i)
                base.execute(QStringLiteral("INSERT INTO PARAM VALUES (?, ?, 'valor de la familia', '')"),
                             {QStringLiteral("%1").arg(i % 997, 3, 10, QLatin1Char('0')),
                              QStringLiteral("F%1").arg(i)});
            t.commit();
        }
        engine_ = bench::existingReturn(installed_.database(), kRuc);
        auto& e = *engine_;
        auto& c = e.controls();
        const auto set = [&e](int box, const char* text) { e.loadText(box, QString::fromUtf8(text)); };
        c.setChosen(OptionGroup::optTipoRenta, 3);
        c.setChosen(OptionGroup::optSom, 0);
        c.setChosen(OptionGroup::OptRectifica, 0);
        c.setChosen(OptionGroup::OptElabora, 2);
        c.setChosen(OptionGroup::optExonera, 1);
        c.setChosen(OptionGroup::optInafecta, 1);
        c.setChosen(OptionGroup::optInmueble, 1);
        c.setChosen(OptionGroup::optPor, 2);
        c.setChosen(OptionGroup::optCondomino, 1);
        installed_.database().execute(
            QStringLiteral("INSERT INTO [TMP_F7716CONDOMI] ([tip_doc_con], [num_RUC]) "
                           "VALUES (6, ?)"),
            {ruc("2060606060")});
        c.setText(Control::TxtMail, QStringLiteral("juan.perez@correo.com.pe"));
        c.setText(Control::TxtTelefono, QStringLiteral("4445566"));
        c.setText(Control::cboProfesion, QStringLiteral("01 ABOGADO"));
        c.setText(Control::MkeFecNac, QStringLiteral("10/05/1970"));
        c.setText(*returnform::cmbtipdoc(301), kTipoRuc);
        c.setText(*returnform::cmbtipdoc(235), kTipoDni);
        for (int combo : {204, 205, 206})
            c.setText(*returnform::cmbtipdoc(combo), kTipoRuc);
        e.loadText(302, ruc("2055555555"));
        e.loadText(208, ruc("2011111111"));
        e.loadText(209, ruc("2022222222"));
        e.loadText(211, ruc("2033333333"));
        for (auto [box, text] : std::initializer_list<std::pair<int, const char*>>{
                 {100, "24,000"},  {102, "6,000"},   {164, "1,500"},    {166, "1,500"},  {159, "0"},
                 {107, "120,000"}, {108, "30,000"},  {111, "5,000"},    {116, "10,000"}, {120, "15,249"},
                 {122, "1,000"},   {512, "80,000"},  {511, "(24,850)"}, {509, "96,000"}, {517, "123,455"},
                 {519, "12,000"},  {522, "500"},     {141, "0"},        {146, "2,000"},  {168, "2,000"},
                 {200, "1,000"},   {201, "2,000"},   {236, "12345678"}, {811, "PEREZ"},  {813, "JUAN"},
                 {814, "ROJAS"},   {890, "ANA"},     {212, "12,000"},   {213, "6,000"},  {214, "3,000"},
                 {819, "UNO SAC"}, {820, "DOS SAC"}, {821, "TRES SAC"}, {563, "1,000"},  {564, "100"},
                 {566, "1"},       {567, "1"}})
            set(box, text);
        auto& pago = e.FormaDePagoZEP1();
        pago.setFormapago(QStringLiteral("C"));
        pago.setBanco(QStringLiteral("09"));
        pago.setNumcheque(QStringLiteral("00012345"));
        pago.setImporte(QStringLiteral("3,500"));
        if (!folder_.isValid())
            throw std::runtime_error("no temporary folder");
        if (!aplicaReglas(e, Modo::Lista, checks_).lineas.isEmpty())
            throw std::runtime_error("the full return has faults");
    }

    returnform::ReturnEngine& engine() { return *engine_; }
    const Checks& checks() const { return checks_; }
    QString sysPath() const { return folder_.path() + u'/'; }
    QString databasePath() { return installed_.database().path(); }

private:
    InstalledDatabase installed_;
    std::unique_ptr<returnform::ReturnEngine> engine_;
    Checks checks_ = Checks::standard();
    QTemporaryDir folder_;
};

// Mode "2", the save's: every rule, no list. Mode "0", "V&alidar": identification checks, every rule
// and the list written to disk.
void ValidaTodoFullReturn(benchmark::State& state) {
    FullReturn full(static_cast<int>(state.range(1)));
    returnform::SilentPrompts prompts;
    Entorno entorno{&prompts, full.sysPath(), {}, full.checks()};
    const Modo modo = state.range(0) == 2 ? Modo::PrimeraFalta : Modo::Lista;
    for (auto _ : state)
        benchmark::DoNotOptimize(ValidaTodo(full.engine(), modo, entorno));
}
BENCHMARK(ValidaTodoFullReturn)
    ->ArgNames({"modo", "family_rows"})
    ->ArgsProduct({{2, 0}, {0, 10000, 100000}})
    ->Unit(benchmark::kMicrosecond);

// The same reads on a bare SQLite connection: the co-owner count and the document types of the
// representative, the spouse and the landlords.
void RawSqliteValidationReads(benchmark::State& state) {
    FullReturn full(static_cast<int>(state.range(0)));
    bench::BareConnection raw(full.databasePath());
    sqlite3_stmt* count = raw.prepare("SELECT COUNT(*) FROM TMP_F7716CONDOMI");
    sqlite3_stmt* type =
        raw.prepare("SELECT Funcion FROM PARAM WHERE rtrim(Numero) COLLATE NOCASE = '044' AND "
                    "rtrim(Argumento) COLLATE NOCASE = ? LIMIT 1");
    for (auto _ : state) {
        sqlite3_step(count);
        benchmark::DoNotOptimize(sqlite3_column_int(count, 0));
        sqlite3_reset(count);
        for (const char* code : {"6", "1", "6", "6", "6"}) {
            sqlite3_bind_text(type, 1, code, -1, SQLITE_STATIC);
            sqlite3_step(type);
            benchmark::DoNotOptimize(sqlite3_column_text(type, 0));
            sqlite3_reset(type);
        }
    }
}
BENCHMARK(RawSqliteValidationReads)
    ->ArgName("family_rows")
    ->Arg(0)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
