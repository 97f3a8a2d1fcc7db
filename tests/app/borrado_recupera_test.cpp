/*
 * Tests that BorraDeclaracion removes a taxpayer's saved return or one of its sendings from the
 * tables, and that Recuperar copies a sent return back over the saved one, on a freshly installed
 * database. The fixture seeds rows through insertRow: savedReturn fills the four saved-return
 * tables, sentReturn fills the H-prefixed tables under one CORREL, and sendTables rewrites
 * envio_t, which decides what TablasDeEnvio hands to recovery. Failures are forced with a trigger
 * that aborts one table's deletes or inserts. Snapshots from tableContents, taken before and
 * after, show that a failed call leaves every table as it was.
 */
#include "app/borrado.h"
#include "app/recupera.h"
#include "tests/support/insert_row.h"
#include "tests/support/installed_database.h"
#include "tests/support/table_contents.h"

#include <QDate>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

const QString kRuc = QStringLiteral("10404040401");
// A second taxpayer whose rows sit beside kRuc's, so a test can show that an operation on kRuc
// leaves the other taxpayer's rows untouched.
const QString kOtro = QStringLiteral("20505050502");

class ReturnTablesTest : public ::testing::Test {
protected:
    db::Database& db() { return installed_.database(); }

    void insert(const char* table, const std::map<QString, QVariant>& values) {
        testkit::insertRow(db(), QString::fromLatin1(table), values);
    }

    // One row in each of CAB, DET, F7716IMPORTA and F7712DIVIDEND for ruc, all under periodo 2009
    // and formulario 7724, with estado 0 and cNumero 000000, so a recovered row can be told apart
    // from these.
    void savedReturn(const QString& ruc) {
        insert("CAB", {{"tip_doc_d", 6},
                       {"DOC_ID_D", ruc},
                       {"PERIODO", "2009"},
                       {"FORMULARIO", "7724"},
                       {"SEMANA", 0},
                       {"estado", 0},
                       {"cNumero", "000000"}});
        insert("DET", {{"tip_doc_d", 6},
                       {"DOC_ID_D", ruc},
                       {"PERIODO", "2009"},
                       {"FORMULARIO", "7724"},
                       {"SEMANA", 0},
                       {"Casilla", "100"},
                       {"I_VALOR", "5"},
                       {"idcasilla", "01"},
                       {"estado", 0},
                       {"cNumero", "000000"}});
        insert("F7716IMPORTA",
               {{"tip_doc_d", 6}, {"doc_id_d", ruc}, {"periodo", "2009"}, {"formulario", "7724"}});
        insert("F7712DIVIDEND", {{"tip_doc_d", 6},
                                 {"doc_id_d", ruc},
                                 {"periodo", "2009"},
                                 {"formulario", "7724"},
                                 {"num_RUC", "20100000001"},
                                 {"fec_retenida", QDate(2009, 5, 1)},
                                 {"mto_retenido", "10"},
                                 {"cnumero", "000000"}});
    }

    // A sending numbered correl: a header, boxes 100 and 554 in HDET, and one HF7712DIVIDEND row.
    // Its values differ from savedReturn's (cNumero 111111, estado 3 in the boxes, amount 20), so
    // after recovery the tests can see where each row came from. box554 is the value sent in box
    // 554, which the recovery tests set to 1 or 0.
    void sentReturn(const QString& ruc, const char* correl, const char* box554) {
        insert("HCAB", {{"tip_doc_d", 6},
                        {"DOC_ID_D", ruc},
                        {"PERIODO", "2009"},
                        {"FORMULARIO", "7724"},
                        {"SEMANA", 0},
                        {"CORREL", correl},
                        {"fec_pro", "01/03/2010"},
                        {"estado", 1},
                        {"NORDEN", "12345678"},
                        {"CONTROL", "ABC"},
                        {"cNumero", "111111"}});
        // Two HDET rows per sending, so count("HDET") is 2 for each correl written.
        for (const auto& [box, value] : std::map<QString, QString>{{"100", "700"}, {"554", box554}})
            insert("HDET", {{"tip_doc_d", 6},
                            {"DOC_ID_D", ruc},
                            {"PERIODO", "2009"},
                            {"FORMULARIO", "7724"},
                            {"SEMANA", 0},
                            {"CORREL", correl},
                            {"Casilla", box},
                            {"I_VALOR", value},
                            {"idcasilla", "01"},
                            {"estado", 3},
                            {"cNumero", "222222"}});
        insert("HF7712DIVIDEND", {{"tip_doc_d", 6},
                                  {"doc_id_d", ruc},
                                  {"periodo", "2009"},
                                  {"formulario", "7724"},
                                  {"Correl", correl},
                                  {"num_RUC", "20100000009"},
                                  {"fec_retenida", QDate(2009, 6, 1)},
                                  {"mto_retenido", "20"},
                                  {"cnumero", "333333"}});
    }

    // Empties envio_t before adding rows, so any rows already there take no part, then adds one
    // tabla_o row for form 7724 per name given.
    void sendTables(std::initializer_list<const char*> tables) {
        db().execute(QStringLiteral("DELETE FROM [envio_t]"));
        for (const char* t : tables)
            insert("envio_t", {{"formulario", "7724"}, {"tabla_o", QString::fromLatin1(t)}});
    }

    // The table name is spliced into the statement while ruc is bound. The column is named in one
    // case only, which matches lower-case doc_id_d tables too because SQLite compares column names
    // without case.
    int count(const char* table, const QString& ruc = kRuc) {
        return db()
            .scalar(
                QStringLiteral("SELECT count(*) FROM [%1] WHERE [DOC_ID_D] = ?").arg(QLatin1String(table)),
                {ruc})
            .toInt();
    }

    std::string contents() { return testkit::tableContents(db()); }

    // The trigger always has the same name, so only one can exist at a time; each loop that
    // installs one drops it before the next pass.
    void refuse(const char* table, const char* event) {
        db().execute(
            QStringLiteral("CREATE TRIGGER [refuse] BEFORE %1 ON [%2] BEGIN SELECT RAISE(ABORT, 'x'); END")
                .arg(QLatin1String(event), QLatin1String(table)));
    }

    // Only ruc and periodo are set, and the other DeclaracionABorrar fields keep their defaults.
    // Test 123 shows that this key deletes the saved return and not the sendings.
    static app::DeclaracionABorrar saved() {
        app::DeclaracionABorrar d;
        d.ruc = kRuc;
        d.periodo = QStringLiteral("2009");
        return d;
    }

    InstalledDatabase installed_;
};

// kRuc's four saved tables are emptied, kOtro keeps one row in each, and kRuc's sending (its
// header and both boxes) survives.
TEST_F(ReturnTablesTest, DeletingASavedReturnEmptiesItsFamilyOnly) {
    savedReturn(kRuc);
    savedReturn(kOtro);
    sentReturn(kRuc, "001", "1");
    app::BorraDeclaracion(db(), saved());
    for (const char* t : {"CAB", "DET", "F7716IMPORTA", "F7712DIVIDEND"}) {
        EXPECT_EQ(count(t), 0) << t;
        EXPECT_EQ(count(t, kOtro), 1) << t;
    }
    EXPECT_EQ(count("HCAB"), 1);
    EXPECT_EQ(count("HDET"), 2);
}

TEST_F(ReturnTablesTest, DeletingASendingKeepsTheOtherSendingsAndTheSavedReturn) {
    savedReturn(kRuc);
    sentReturn(kRuc, "001", "1");
    sentReturn(kRuc, "002", "0");
    // With the flag set to true and CORREL 001 the call removes that sending only. Sending 002
    // keeps its header, its two boxes and its dividend row, and the saved return keeps CAB and
    // F7716IMPORTA.
    app::BorraDeclaracion(
        db(), {kRuc, QStringLiteral("2009"), QStringLiteral("7724"), 0, true, QStringLiteral("001")});
    EXPECT_EQ(count("HCAB"), 1);
    EXPECT_EQ(count("HDET"), 2);
    EXPECT_EQ(count("HF7712DIVIDEND"), 1);
    EXPECT_EQ(count("CAB"), 1);
    EXPECT_EQ(count("F7716IMPORTA"), 1);
}

// Each of the four tables refuses deletes in turn. The call must throw DbError and leave the
// snapshot identical, so nothing removed from another table before the failure may stay removed.
TEST_F(ReturnTablesTest, AFailedDeletionLeavesEveryTable) {
    savedReturn(kRuc);
    for (const char* table : {"DET", "CAB", "F7716IMPORTA", "F7712DIVIDEND"}) {
        refuse(table, "DELETE");
        const std::string before = contents();
        EXPECT_THROW(app::BorraDeclaracion(db(), saved()), db::DbError) << table;
        EXPECT_EQ(contents(), before) << table;
        db().execute(QStringLiteral("DROP TRIGGER [refuse]"));
    }
}

TEST_F(ReturnTablesTest, RecoveryBringsTheSendingBackAndTwiceGivesTheSameRows) {
    // CONTROL is listed too. The last test shows that TablasDeEnvio neither returns it nor reports
    // it as refused.
    sendTables({"CAB", "DET", "F7712DIVIDEND", "CONTROL"});
    savedReturn(kRuc);
    sentReturn(kRuc, "001", "1");
    int questions = 0;
    // Answers yes to the overwrite question, checks that its text is kSobreescribir, and counts
    // how many times it is asked.
    const auto yes = [&](const QString& q) {
        EXPECT_EQ(q, QString::fromUtf16(app::kSobreescribir));
        ++questions;
        return true;
    };
    const app::Envio envio{QStringLiteral("7724"), kRuc, QStringLiteral("2009"), QStringLiteral("001")};
    const auto first = app::Recuperar(db(), envio, yes);
    EXPECT_TRUE(first.recuperada);
    EXPECT_EQ(first.mensaje, QString::fromUtf16(app::kRecuperada));
    EXPECT_EQ(questions, 1);
    // After recovery CAB has estado 9 and HCAB's cNumero 111111. DET holds both sent boxes with
    // their estado 3, F7712DIVIDEND holds the sent amount 20, and F7716IMPORTA keeps its row
    // because box 554 was sent as 1.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT [estado] FROM [CAB] WHERE [DOC_ID_D] = ?"), {kRuc}).toInt(),
              9);
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT [cNumero] FROM [CAB] WHERE [DOC_ID_D] = ?"), {kRuc}).toString(),
        "111111");
    EXPECT_EQ(count("DET"), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT [estado] FROM [DET] WHERE [Casilla] = '100'")).toInt(), 3);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT [mto_retenido] FROM [F7712DIVIDEND]")).toString(), "20");
    EXPECT_EQ(count("F7716IMPORTA"), 1);
    // A second recovery asks again and must give exactly the same database, so the rows are
    // replaced rather than added once more.
    const std::string once = contents();
    EXPECT_TRUE(app::Recuperar(db(), envio, yes).recuperada);
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(contents(), once);
}

// With box 554 sent as 0, recovery leaves no F7716IMPORTA row for the taxpayer, although
// savedReturn wrote one.
TEST_F(ReturnTablesTest, RecoveryWithoutBox554OneDropsTheMarker) {
    sendTables({"CAB", "DET"});
    savedReturn(kRuc);
    sentReturn(kRuc, "001", "0");
    EXPECT_TRUE(app::Recuperar(db(),
                               {QStringLiteral("7724"), kRuc, QStringLiteral("2009"), QStringLiteral("001")},
                               [](const QString&) { return true; })
                    .recuperada);
    EXPECT_EQ(count("F7716IMPORTA"), 0);
}

// Answering no gives recuperada false, the kNoRecuperada message and an unchanged database.
TEST_F(ReturnTablesTest, RefusingToOverwriteChangesNothing) {
    sendTables({"CAB", "DET"});
    savedReturn(kRuc);
    sentReturn(kRuc, "001", "1");
    const std::string before = contents();
    const auto result =
        app::Recuperar(db(), {QStringLiteral("7724"), kRuc, QStringLiteral("2009"), QStringLiteral("001")},
                       [](const QString&) { return false; });
    EXPECT_FALSE(result.recuperada);
    EXPECT_EQ(result.mensaje, QString::fromUtf16(app::kNoRecuperada));
    EXPECT_EQ(contents(), before);
}

TEST_F(ReturnTablesTest, AFailedRecoveryKeepsEveryTableAndSaysSo) {
    sendTables({"CAB", "DET", "F7712DIVIDEND"});
    savedReturn(kRuc);
    sentReturn(kRuc, "001", "1");
    // F7716IMPORTA is missing from envio_t, yet refusing its inserts still fails the recovery,
    // because recovery writes it as well. Each failure is reported in the result and not thrown,
    // and the snapshot stays the same.
    for (const char* table : {"CAB", "F7712DIVIDEND", "F7716IMPORTA"}) {
        refuse(table, "INSERT");
        const std::string before = contents();
        const auto result = app::Recuperar(
            db(), {QStringLiteral("7724"), kRuc, QStringLiteral("2009"), QStringLiteral("001")},
            [](const QString&) { return true; });
        EXPECT_FALSE(result.recuperada) << table;
        EXPECT_EQ(result.mensaje, QString::fromUtf16(app::kNoRecuperada));
        EXPECT_EQ(contents(), before) << table;
        db().execute(QStringLiteral("DROP TRIGGER [refuse]"));
    }
}

TEST_F(ReturnTablesTest, OnlyTheModulesReturnTablesAreTakenFromTheSendConfiguration) {
    // Only CAB and DET come back. CONT, HCAB, TMP_F7716PAGOS, sqlite_master and the name that
    // holds brackets and a second statement all go to refused, and CONTROL appears in neither
    // list.
    sendTables({"CAB", "DET", "CONT", "HCAB", "TMP_F7716PAGOS", "sqlite_master", "DET]; DROP TABLE [CAB",
                "CONTROL"});
    QStringList refused;
    const QStringList tables = app::TablasDeEnvio(db(), QStringLiteral("7724"), &refused);
    EXPECT_EQ(tables.size(), 2);
    EXPECT_TRUE(tables.contains(QStringLiteral("CAB")));
    EXPECT_TRUE(tables.contains(QStringLiteral("DET")));
    // The order of the refused names is not part of the check, so both lists are sorted before
    // they are compared.
    refused.sort();
    QStringList expected = {"CONT", "HCAB", "TMP_F7716PAGOS", "sqlite_master", "DET]; DROP TABLE [CAB"};
    expected.sort();
    EXPECT_EQ(refused, expected);
}

} // namespace
