/*
 * Gives each save test a clean return on its own database, saves it through the form's save and
 * reads back the stored box rows and table counts. SetUp replaces the installed database before
 * the validation fixture's own setup runs, then fills in the declarant's RUC and points entorno_
 * at this fixture's prompts and checks. save() and any direct GrabarForm call both use entorno_,
 * so SetUp must run before either. boxRows, boxRow and count query the database as the save left
 * it. The insert helpers add working rows for the detail tables before a save.
 */
#pragma once

#include "returnform/save/grabar_form.h"
#include "returnform/validation/valida_todo.h"
#include "tests/returnform/validation/validation_fixture.h"
#include "tests/support/table_contents.h"

#include <QDate>
#include <QStringList>
#include <map>
#include <string>

namespace save_test {

using returnform::save::Desenlace;

// The validation's clean returns on a database of their own for each test, saved with the form's
// save; the table contents can be compared whole.
class SaveTest : public validation_test::ValidationTest {
protected:
    void SetUp() override {
        // The old database is released before the new one is created, so two never exist at the
        // same time.
        installed_.reset();
        installed_ = std::make_unique<InstalledDatabase>();
        // The validation fixture's setup runs once the new database exists.
        ValidationTest::SetUp();
        setControl(returnform::Control::TxtNumRuc, validation_test::kDeclarante);
        // A raw pointer into prompts_, valid for as long as the fixture holds prompts_.
        entorno_.prompts = prompts_.get();
        entorno_.checks = checks_;
    }

    db::Database& database() { return installed_->database(); }

    returnform::save::ResultadoGrabar save() {
        // Clearing first leaves shown with only this save's prompts, which the tests count.
        prompts_->shown.clear();
        return returnform::save::GrabarForm(engine(), entorno_);
    }

    // Box number -> I_VALOR of the return's box rows.
    std::map<QString, QString> boxRows() {
        // Keyed by the Casilla text; a later row for the same box overwrites an earlier one.
        std::map<QString, QString> rows;
        database().forEachRow(QStringLiteral("SELECT [Casilla], [I_VALOR] FROM [DET]"), {},
                              [&](const QVariantList& r) { rows[r.at(0).toString()] = r.at(1).toString(); });
        return rows;
    }

    QString boxRow(const char* box) {
        const auto rows = boxRows();
        const auto it = rows.find(QString::fromLatin1(box));
        return it == rows.end() ? QStringLiteral("<none>") : it->second;
    }

    // Every row of every table, as text, for comparing a database with itself before.
    std::string contents() { return testkit::tableContents(database()); }

    // A condition given is appended as a WHERE clause: count("DET", "[Casilla] = '100'") counts
    // box 100's rows.
    int count(const char* table, const QString& where = {}) {
        return database()
            .scalar(QStringLiteral("SELECT count(*) FROM [%1]").arg(QLatin1String(table)) +
                    (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where))
            .toInt();
    }

    // A payer row with fixed amount 1000, date 1 January 2009 and ind_importa 0.
    void insertRetcab(const char* casilla, const char* numero) {
        database().execute(
            QStringLiteral("INSERT INTO [TMP_F7718RETCAB] ([casilla], [tip_doc_ret], [num_doc_ret], "
                           "[mto_total], [fec_donacion], [ind_importa]) VALUES (?, 6, ?, '1000', ?, '0')"),
            {QString::fromLatin1(casilla), QString::fromLatin1(numero), QDate(2009, 1, 1)});
    }

    // A box 107 voucher of period 200901; n becomes the voucher number, so repeated calls give
    // distinct vouchers.
    void insertVoucher(const char* numero, int n) {
        database().execute(
            QStringLiteral(
                "INSERT INTO [TMP_F7716RETDET] ([casilla], [tip_doc_ret], [num_doc_ret], "
                "[per_tri], [tip_cp], [num_serie_cp], [num_cp], [fec_emision_cp], "
                "[mto_imp_cp], [ind_importa]) VALUES ('107', 6, ?, '200901', 1, '0001', ?, ?, '100', '0')"),
            {QString::fromLatin1(numero), QString::number(n), QDate(2009, 1, 1)});
    }

    // The custom file imported into the open return, with its amount for box 100.
    void importCustomFile(const char* amount100) {
        // Option 1 of optSom is chosen before the custom file's header row and its box 100 amount
        // are inserted.
        choose(returnform::OptionGroup::optSom, 1);
        database().execute(
            QStringLiteral("INSERT INTO [TMP_F7716IMPORTA] ([tip_doc_d], [doc_id_d], [periodo], "
                           "[formulario]) VALUES (6, ?, '2009', '7724')"),
            {validation_test::kDeclarante});
        database().execute(
            QStringLiteral("INSERT INTO [TMP_F7718DIFCAS] ([casilla], [Mto_importa]) VALUES ('100', ?)"),
            {QString::fromLatin1(amount100)});
    }

    // Shared by save() and by tests that call GrabarForm directly, as on a reopened engine.
    returnform::save::EntornoGrabar entorno_;
};

} // namespace save_test
