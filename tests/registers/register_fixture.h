/*
 * Gives each register test a freshly installed database, with CONT, CLAVES, CAB and HCAB emptied,
 * the session user set to ANA and three taxpayers written, so only rows a test adds itself can
 * show up. Tests then write saved returns (one CAB, one DET and one F7716IMPORTA row) and sendings
 * (one HCAB row with two HDET boxes) through the helpers, and check the tables by count or by
 * comparing the whole contents string before and after. Every row goes through testkit::insertRow
 * on the one database the fixture owns, which lives until TearDown releases it.
 */
#pragma once

#include "platform/db/database.h"
#include "tests/support/insert_row.h"
#include "tests/support/installed_database.h"
#include "tests/support/table_contents.h"

#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace registers::testing {

// SetUp files kAna and kBeto under user ANA and kOtroUsuario under LUIS, so lists filtered by the
// session's user show the first two only.
inline const QString kAna = QStringLiteral("10404040401");
inline const QString kBeto = QStringLiteral("20505050502");
inline const QString kOtroUsuario = QStringLiteral("10606060603");

// An installed database with three taxpayers (two of the family user ANA, one of another user),
// and helpers that write saved returns and sendings of them.
class RegisterTest : public ::testing::Test {
protected:
    void SetUp() override {
        installed_ = std::make_unique<InstalledDatabase>();
        session().sysUser = QStringLiteral("ANA");
        for (const char* table : {"CONT", "CLAVES", "CAB", "HCAB"})
            db().execute(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(table)));
        // ANA is given type "1"; tests that set CLAVES' type to "0" widen her lists to every
        // taxpayer.
        insert("CLAVES", {{"Usuario", "ANA"}, {"Tipo", "1"}});
        taxpayer(kAna, "ANA", "ANA QUISPE");
        taxpayer(kBeto, "ANA", "BETO SAC");
        taxpayer(kOtroUsuario, "LUIS", "LUIS ROJAS");
    }
    void TearDown() override { installed_.reset(); }

    db::Database& db() { return installed_->database(); }
    app::Session& session() { return installed_->session(); }
    ui::TestShell& shell() { return installed_->shell(); }

    void insert(const char* table, const std::map<QString, QVariant>& values) {
        testkit::insertRow(db(), QString::fromLatin1(table), values);
    }

    // Type 6 by default; writing the same number again with another type adds a second CONT row
    // for it, and the name goes to both Apellido_p and NOMBRE.
    void taxpayer(const QString& ruc, const char* usuario, const char* nombre, int tipo = 6) {
        insert("CONT", {{"Tip_doc_d", tipo},
                        {"Doc_id_d", ruc},
                        {"Tipo_Ingreso", 2},
                        {"Usuario", usuario},
                        {"Apellido_p", nombre},
                        {"NOMBRE", nombre}});
    }

    // All three rows share the number, period 2009, the form (7724 by default) and week 0; the CAB
    // state defaults to 0.
    void savedReturn(const QString& ruc, int estado = 0, const char* formulario = "7724") {
        const std::map<QString, QVariant> key = {{"tip_doc_d", 6},
                                                 {"DOC_ID_D", ruc},
                                                 {"PERIODO", "2009"},
                                                 {"FORMULARIO", formulario},
                                                 {"SEMANA", 0}};
        auto header = key;
        header.insert({{"estado", estado}, {"rectifica", "0"}, {"cNumero", "000000"}});
        insert("CAB", header);
        auto box = key;
        box.insert(
            {{"Casilla", "100"}, {"I_VALOR", "5"}, {"idcasilla", "01"}, {"estado", 0}, {"cNumero", "0"}});
        insert("DET", box);
        insert("F7716IMPORTA",
               {{"tip_doc_d", 6}, {"doc_id_d", ruc}, {"periodo", "2009"}, {"formulario", formulario}});
    }

    // The correlative is part of the key, so several sendings of one return can stand side by
    // side; each is state 1 by default, a rectification, sent on 2 March 2010, with an empty order
    // number unless one is given.
    void sending(const QString& ruc, const char* correl, int estado = 1, const char* box554 = "1",
                 const char* norden = "", const char* control = "12345678") {
        const std::map<QString, QVariant> key = {{"tip_doc_d", 6},    {"DOC_ID_D", ruc},
                                                 {"PERIODO", "2009"}, {"FORMULARIO", "7724"},
                                                 {"SEMANA", 0},       {"CORREL", correl}};
        auto header = key;
        header.insert({{"fec_pro", "01/03/2010"},
                       {"estado", estado},
                       {"rectifica", "1"},
                       {"NORDEN", norden},
                       {"FEC_ENV", QDate(2010, 3, 2)},
                       {"CONTROL", control},
                       {"cNumero", "111111"}});
        insert("HCAB", header);
        // Writes box 100 and box 554 (whose value is the box554 argument) as HDET rows, so one
        // sending always leaves two HDET rows.
        for (const auto& [casilla, valor] : std::map<QString, QString>{{"100", "700"}, {"554", box554}}) {
            auto box = key;
            box.insert({{"Casilla", casilla},
                        {"I_VALOR", valor},
                        {"idcasilla", "01"},
                        {"estado", 3},
                        {"cNumero", "222222"}});
            insert("HDET", box);
        }
    }

    // The number is a bound value, while extra is appended to the SQL as it stands, as in " AND
    // [CORREL] = '002'".
    int count(const char* table, const QString& ruc, const QString& extra = {}) {
        return db()
            .scalar(
                QStringLiteral("SELECT count(*) FROM [%1] WHERE [DOC_ID_D] = ?").arg(QLatin1String(table)) +
                    extra,
                {ruc})
            .toInt();
    }

    // A snapshot of the whole database as one string, compared before and after a call to prove
    // that nothing changed.
    std::string contents() { return testkit::tableContents(db()); }

    std::unique_ptr<InstalledDatabase> installed_;
};

} // namespace registers::testing
