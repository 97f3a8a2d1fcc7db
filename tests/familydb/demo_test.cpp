#include "app/control_value.h"
#include "familydb/demo_returns.h"
#include "familydb/family_database.h"
#include "import/archive_key.h"
#include "import/import_form.h"
#include "platform/session/database_lock.h"
#include "platform/ui/test_shell.h"
#include "registers/saved_register.h"
#include "registers/sent_register.h"
#include "returnform/app_context.h"
#include "returnform/load/carga.h"
#include "schema/schema.h"
#include "tests/support/fixed_clock.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using returnform::ReturnEngine;

const QString kUsuario = QStringLiteral("DEMO");

// One demo for the suite, made by the program as `scripts/run` makes it.
class DemoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<QTemporaryDir>();
        QProcess demo;
        demo.start(QStringLiteral(FAMILYDB_PROGRAM), {QStringLiteral("--demo"), folder_->path()});
        demo.waitForFinished(120000);
        made_ = demo.exitCode() == 0 && demo.exitStatus() == QProcess::NormalExit;
        output_ = demo.readAllStandardOutput() + demo.readAllStandardError();
    }
    static void TearDownTestSuite() { folder_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(made_) << output_.toStdString();
        database_ = db::Database::open(folder() + QString::fromLatin1(familydb::kDatabaseName));
    }

    static QString folder() { return folder_->path() + QLatin1Char('/'); }
    db::Database& db() { return *database_; }
    int count(const char* table) {
        return db().scalar(QStringLiteral("SELECT count(*) FROM [%1]").arg(QLatin1String(table))).toInt();
    }
    // The demo's session, as the main program opens it on the demo's settings.
    app::Session session() {
        return {.database = db(),
                .sysUser = kUsuario,
                .sysPath = folder(),
                .rutaRpt = folder() + "RPT",
                .rutaTemp = folder() + "TMP",
                .reloj = testkit::relojFijo()};
    }
    std::unique_ptr<ReturnEngine> engine() {
        return std::make_unique<ReturnEngine>(returnform::ReturnContextOn(session()),
                                              std::make_shared<returnform::ShellPrompts>(QString()));
    }

    static inline std::unique_ptr<QTemporaryDir> folder_;
    static inline bool made_ = false;
    static inline QByteArray output_;
    std::unique_ptr<db::Database> database_;
    ui::TestShell shell_;
};

// The demo user sees the sent return in the registers of sent returns, and it opens with the boxes
// and details it was saved with.
TEST_F(DemoTest, TheSentReturnIsListedAndOpensWithItsBoxesAndDetails) {
    const ui::ScopedShell scoped(shell_);
    const familydb::DemoSending sending;
    const app::Consulta sent = registers::abrirenv::consulta(db(), kUsuario);
    const db::Recordset rows = db().query(sent.sql, sent.params);
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.text(0, registers::abrirenv::Ruc), sending.ruc);
    EXPECT_EQ(rows.text(0, registers::abrirenv::Correl), sending.correl);
    EXPECT_EQ(rows.text(0, registers::abrirenv::NOrden), sending.nOrden);
    const app::Consulta deletable = registers::modfor::consulta(db(), kUsuario, {true, true});
    EXPECT_EQ(db().query(deletable.sql, deletable.params).rowCount(), 1) << "a sending accepted";
    const app::Consulta saved = registers::modfor::consulta(db(), kUsuario, {false, false});
    const db::Recordset savedRows = db().query(saved.sql, saved.params);
    ASSERT_EQ(savedRows.rowCount(), 1);
    EXPECT_EQ(savedRows.text(0, registers::modfor::Estado), "0") << "saved without inconsistencies";

    const auto opened = engine();
    returnform::CargaDeclaracion(*opened, returnform::ReturnToLoad::enviada(sending.ruc, sending.correl,
                                                                            sending.nOrden, sending.control));
    EXPECT_EQ(opened->boxes().text(107), "30,000");
    EXPECT_EQ(opened->boxes().text(130), "(3,000)"); // a credit
    EXPECT_FALSE(opened->boxes().text(801).isEmpty());
    EXPECT_EQ(count("TMP_F7716RETDET"), 2);
    EXPECT_EQ(count("TMP_F7716DETRTA"), 2);
    EXPECT_EQ(count("TMP_F7718RETCAB"), 2);
    EXPECT_TRUE(shell_.messages().empty());
}

// The demo's detail amounts are stored as the detail forms store them, so a list shows one form
// ("18000.00", a blank as ""), never a bare "18000" beside a typed "20000.00".
TEST_F(DemoTest, DetailAmountsAreStoredAsTheFormsStoreThem) {
    const QRegularExpression stored(QStringLiteral("^([0-9]+\\.[0-9]{2})?$"));
    int amounts = 0;
    for (const schema::DetailFamily& family : schema::detailFamilies()) {
        for (const QString& name : {family.definitive, family.working, family.history}) {
            if (name.isEmpty())
                continue;
            for (const schema::Column& column : schema::findTable(name)->columns) {
                if (!column.name.startsWith(QLatin1String("mto_"), Qt::CaseInsensitive))
                    continue;
                db().forEachRow(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL")
                                    .arg(schema::quoted(column.name), schema::quoted(name)),
                                {}, [&](const QVariantList& row) {
                                    ++amounts;
                                    EXPECT_TRUE(stored.match(row.front().toString()).hasMatch())
                                        << name.toStdString() << "." << column.name.toStdString() << " = "
                                        << row.front().toString().toStdString();
                                });
            }
        }
    }
    EXPECT_GT(amounts, 0);
}

// Every history row carries the control value of its own columns.
TEST_F(DemoTest, EverySentRowCarriesItsControlValue) {
    QStringList tables = {QStringLiteral("HCAB"), QStringLiteral("HDET")};
    for (const schema::DetailFamily& family : schema::detailFamilies())
        if (!family.history.isEmpty())
            tables << family.history;
    int rows = 0;
    for (const QString& name : tables) {
        const schema::Table& table = *schema::findTable(name);
        db().forEachRow(
            QStringLiteral("SELECT * FROM ") + schema::quoted(name), {}, [&](const QVariantList& row) {
                ++rows;
                EXPECT_EQ(row.back().toString(), app::NumeroControl(table, row)) << name.toStdString();
            });
    }
    EXPECT_GT(rows, 10);
}

// The import form of the archive's taxpayer finds the archive where it looks first, and every line
// of it passes the checks.
TEST_F(DemoTest, TheImportFindsTheArchiveAndLoadsEveryLine) {
    const ui::ScopedShell scoped(shell_);
    // As the return form leaves them for a new return.
    for (const char* table : {"TMP_F7716PAGOS", "TMP_F7716RETDET", "TMP_F7716DETRTA", "TMP_F7716PAGCTA",
                              "TMP_F7718RETCAB", "TMP_F7716IMPORTA", "TMP_F7718DIFCAS"})
        db().execute(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(table)));
    const validation::cValidacion util;
    EXPECT_TRUE(QFileInfo::exists(folder() + custom_import::archiveName(custom_import::KeyNombreArchivo(
                                                 familydb::kDemoArchiveRuc, util))));
    const auto open = engine();
    open->context().ruc = familydb::kDemoArchiveRuc;
    open->controls().setChosen(returnform::OptionGroup::optTipoRenta, 3);
    QTemporaryDir temp;
    custom_import::FrmSombra form(
        {*open, db(), folder(), temp.path(), util, [] { return QDate(2010, 3, 15); }});
    ASSERT_TRUE(form.archiveFound());
    form.CmdGrabar_Click();
    ASSERT_EQ(shell_.messages().size(), 1u);
    EXPECT_TRUE(shell_.messages()[0].text.startsWith("Su Archivo Personalizado"))
        << shell_.messages()[0].text.toStdString();
    EXPECT_EQ(count("TMP_F7716PAGOS"), 2);  // parts 1 and 12
    EXPECT_EQ(count("TMP_F7716RETDET"), 2); // part 3
    EXPECT_EQ(count("TMP_F7716DETRTA"), 4); // parts 4, 5, 10 and 11
    EXPECT_EQ(count("TMP_F7716PAGCTA"), 1); // part 8
    EXPECT_EQ(count("TMP_F7718RETCAB"), 6); // the agents of 107, 108, 111, 130, 131 and the bank of 522
    EXPECT_EQ(form.totales().monto(13), "180");
    EXPECT_EQ(form.totales().monto(14), "60");
}

// While a session holds the database, familydb neither replaces it with a new demo nor adds tables
// to it: it says so in Spanish on standard error and ends with a failure, the file as it was.
TEST(FamilydbOnAHeldDatabase, RefusesAndLeavesTheDatabaseAsItWas) {
    QTemporaryDir folder;
    const QString database = folder.filePath(QString::fromLatin1(familydb::kDatabaseName));
    db::Database::open(database, {.create = true})->execute(QStringLiteral("CREATE TABLE mine (x)"));
    const auto identity = [&] {
        const QFileInfo file(database);
        return std::make_pair(file.size(), file.lastModified());
    };
    const auto before = identity();
    session::DatabaseLock held;
    ASSERT_EQ(held.acquire(database), session::DatabaseLock::Outcome::Acquired);
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("--demo"), folder.path()}, QStringList{database}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        QProcess run;
        run.start(QStringLiteral(FAMILYDB_PROGRAM), arguments);
        ASSERT_TRUE(run.waitForFinished(60000));
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), 1);
        // The words every program that takes the lock says.
        EXPECT_EQ(QString::fromUtf8(run.readAllStandardError()),
                  QStringLiteral("familydb: ") +
                      session::databaseLockProblem(database, session::DatabaseLock::Outcome::HeldByAnother) +
                      QLatin1Char('\n'));
        EXPECT_EQ(identity(), before);
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("QZ000.INI"))));
    }
    held.release();
    EXPECT_TRUE(db::Database::open(database)->tableExists(QStringLiteral("mine")));
}

} // namespace
