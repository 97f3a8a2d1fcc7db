/*
 * Shared fixture for the return-form validation tests: one installed database per suite, and per
 * test emptied scratch tables, standard checks and a new engine with a fixed context. The context
 * fixes period 2009, UIT 3550, a clock at kToday 10:00 and document length 8. RecordingPrompts
 * keeps each message with its icon in order and answers every question with false. The engine and
 * the tests share it. cleanReturn fills a return of type 1, 2 or 3 that passes the rules, and
 * tests then break single boxes or options through set, choose and setControl.
 */
#pragma once

#include "platform/validation/validacion.h"
#include "returnform/return_engine.h"
#include "returnform/validation/rule_context.h"
#include "tests/support/installed_database.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace validation_test {

using returnform::Control;
using returnform::OptionGroup;
using returnform::ReturnEngine;

// Every message the validation shows, in order.
class RecordingPrompts final : public returnform::Prompts {
public:
    // Defaulted equality compares text and icon, so whole vectors can be compared in EXPECT_EQ.
    struct Shown {
        QString text;
        Icon icon;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    void message(const QString& text, Icon icon) override { shown.push_back({text, icon}); }
    bool question(const QString&) override { return false; }
    void statementFailed(const db::DbError&) override {}
    std::vector<Shown> shown;
};

// A taxpayer number whose check digit is right.
inline QString ruc(const char* firstTen) {
    const QString digits = QString::fromLatin1(firstTen);
    // Appends the modulo-11 check digit of the ten digits.
    return digits + QString::number(validation::checkDigitModulo11(digits));
}

// The same number with its last digit changed.
inline QString wrongCheckDigit(QString number) {
    // Index 10 is the check digit of an eleven-character number; adding one modulo 10 turns 9 into
    // 0, so the digit always changes.
    number[10] = QChar(u'0' + (number[10].digitValue() + 1) % 10);
    return number;
}

inline const QString kDeclarante = ruc("1040404040");
inline const QString kTipoRuc = QStringLiteral("06  -  REG. UNICO DE CONTRIBUYENTES");
inline const QString kTipoDni = QStringLiteral("01  -  DOC. NACIONAL DE IDENTIDAD");
// The fixed clock's date; the spouse-age cases count days up to it.
inline const QDate kToday(2010, 3, 15);

// The return form's engine on an installed database, filled with a return of the given income
// type (1 capital, 2 work, 3 both) that passes every rule. Texts are put in as a load puts them,
// so no computation changes what a case sets.
class ValidationTest : public ::testing::Test {
protected:
    // Created once per suite, so rows left by one test persist unless emptyTables clears them.
    static void SetUpTestSuite() { installed_ = std::make_unique<InstalledDatabase>(); }
    static void TearDownTestSuite() { installed_.reset(); }

    void SetUp() override {
        // Clears saved returns, co-owners and imports a previous test may have added before the
        // new engine is built.
        emptyTables();
        checks_ = returnform::validation::Checks::standard();
        engine_ = makeEngine();
    }

    // The rows a case may have added.
    static void emptyTables() {
        for (const char* table : {"TMP_F7716CONDOMI", "TMP_F7716IMPORTA", "CAB"})
            installed_->database().execute(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(table)), {});
    }

    std::unique_ptr<ReturnEngine> makeEngine() {
        returnform::ReturnContext context;
        context.uit = vb::Decimal(3550);
        context.operacion = 2;
        context.ruc = kDeclarante;
        context.database = &installed_->database();
        context.periodo = QStringLiteral("2009");
        context.reloj = testkit::relojFijo(QDateTime(kToday, QTime(10, 0)));
        context.LongitudDocumento = [](const QString&) { return std::int16_t{8}; };
        // The engine shares prompts_, so messages it shows itself land in the same recorder the
        // tests read.
        return std::make_unique<ReturnEngine>(context, prompts_);
    }

    ReturnEngine& engine() { return *engine_; }
    void set(int box, const QString& text) { engine_->loadText(box, text); }
    void set(int box, const char* text) { set(box, QString::fromUtf8(text)); }
    // A nullopt index leaves the group with no option chosen.
    void choose(OptionGroup group, std::optional<int> index) { engine_->controls().setChosen(group, index); }
    void setControl(Control control, const QString& text) { engine_->controls().setText(control, text); }
    // Dereferences cmbtipdoc(box), so only boxes that have a document-type combo may be passed.
    void setCombo(int box, const QString& text) { setControl(*returnform::cmbtipdoc(box), text); }

    void cleanReturn(int tipoRenta) {
        choose(OptionGroup::optTipoRenta, tipoRenta);
        choose(OptionGroup::optSom, 0);
        choose(OptionGroup::OptRectifica, 0);
        choose(OptionGroup::OptElabora, 1);
        choose(OptionGroup::optExonera, 0);
        choose(OptionGroup::optInafecta, 0);
        choose(OptionGroup::optInmueble, 2);
        choose(OptionGroup::optPor, 1);
        // The masked empty date raises no spouse-age notice.
        setControl(Control::MkeFecNac, QStringLiteral("__/__/____"));
        engine_->FormaDePagoZEP1().setFormapago(QStringLiteral("E"));
        engine_->FormaDePagoZEP1().setBanco(QStringLiteral("XX"));
        // Any type but 2 declares capital: debt 164 equals payment 166, so no excess or payment
        // notice.
        if (tipoRenta != 2) {
            set(100, "10,000");
            choose(OptionGroup::optCondomino, 0);
            set(164, "1,500");
            set(166, "1,500");
        }
        // Any type but 1 declares work, again with debt 146 equal to payment 168.
        if (tipoRenta != 1) {
            set(107, "50,000");
            setControl(Control::cboProfesion, QStringLiteral("01 ABOGADO"));
            set(146, "2,000");
            set(168, "2,000");
        }
    }

    void addCoOwner() {
        installed_->database().execute(
            QStringLiteral("INSERT INTO [TMP_F7716CONDOMI] ([tip_doc_con], [num_ruc]) "
                           "VALUES (?, ?)"),
            {QStringLiteral("6"), ruc("2060606060")});
    }

    // Runs only the rule checks, without identification checks, prompts or Mens.txt, and returns
    // their lines.
    QStringList faults(returnform::validation::Modo modo = returnform::validation::Modo::Lista) {
        return returnform::validation::aplicaReglas(*engine_, modo, checks_).lineas;
    }

    static InstalledDatabase& installed() { return *installed_; }

    static inline std::unique_ptr<InstalledDatabase> installed_;
    std::shared_ptr<RecordingPrompts> prompts_ = std::make_shared<RecordingPrompts>();
    returnform::validation::Checks checks_;
    std::unique_ptr<ReturnEngine> engine_;
};

} // namespace validation_test
