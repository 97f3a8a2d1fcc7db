/*
 * Tests ValidaTodo, the whole-return validation, through a Frame fixture that points the
 * validation at a temporary folder and records every report path instead of opening it. Each case
 * starts from a passing return built by cleanReturn, breaks something, and checks four things: the
 * returned flag and lines, the bytes of Mens.txt, the prompts recorded and the reports asked for.
 * Modo::Lista lists identification faults before rule faults, writes them to Mens.txt and reports
 * that file. Modo::PrimeraFalta returns only the first fault and leaves the file and reports
 * alone. ValIdent, ValIdent2 and modoDe are also called directly.
 */
#include "returnform/validation/ident_checks.h"
#include "returnform/validation/mens_file.h"
#include "returnform/validation/valida_todo.h"
#include "tests/returnform/validation/expected_lines.h"
#include "tests/returnform/validation/validation_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace validation_test {
namespace {

using namespace lines;
using returnform::Prompts;
using returnform::validation::Entorno;
using returnform::validation::Modo;
using returnform::validation::ValidaTodo;
using Shown = RecordingPrompts::Shown;

// The only prompt a clean Lista run shows; PrimeraFalta shows nothing on a clean return, as the
// end of ModeTwoStopsSilently checks.
const Shown kNoFaults{s("La información de la declaración no presenta inconsistencias."),
                      Prompts::Icon::Exclamation};
// Expected line when the payment form is emptied through
// FormaDePagoZEP1().setFormapago(QString()).
const QString kNoFormaPago = s("Ingrese la Forma de pago") + Q;

class Frame : public ValidationTest {
protected:
    // The base SetUp runs first so the engine and checks exist, and a failed temporary folder
    // stops the case because every path below lives inside it.
    void SetUp() override {
        ValidationTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
    }
    // The trailing slash matters: mensPath simply appends the file name, and the missing-folder
    // case appends a subfolder the same way.
    QString sysPath() const { return folder_.path() + u'/'; }
    QString mensPath() const { return sysPath() + QStringLiteral("Mens.txt"); }
    QByteArray mens() const {
        QFile file(mensPath());
        // An unreadable or absent file gives "(none)", so it can never match an empty QByteArray;
        // the clean case's empty expectation therefore proves the file was written with no lines.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    returnform::validation::Resultado validate(Modo modo) {
        // Recording prompts, the temporary folder, a callback that only stores each report path,
        // and the fixture's checks.
        Entorno entorno{prompts_.get(), sysPath(), [this](const QString& path) { reports_.push_back(path); },
                        checks_};
        return ValidaTodo(engine(), modo, entorno);
    }
    // A saved CAB row for document type 6, period 2009, form 7724, which makes a new return for
    // that number count as a duplicate.
    void insertSavedReturn(const QString& number) {
        installed().database().execute(
            QStringLiteral("INSERT INTO [CAB] ([tip_doc_d], [DOC_ID_D], [PERIODO], [FORMULARIO], [SEMANA]) "
                           "VALUES (6, ?, '2009', '7724', 0)"),
            {number}, db::OnRowError::FailWhole);
    }

    QTemporaryDir folder_;
    QStringList reports_;
};

// Latin-1 bytes with CRLF after every line, the last included; an empty list gives empty bytes,
// matching what the validation writes.
QByteArray crlf(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

// Type 3 covers both capital and work rules, and with equal debts and payments no balance notice
// appears either.
TEST_F(Frame, ACleanReturnLeavesAnEmptyListAndSaysSo) {
    cleanReturn(3);
    const auto result = validate(Modo::Lista);
    EXPECT_TRUE(result.sinInconsistencias);
    EXPECT_EQ(result.lineas, QStringList());
    EXPECT_EQ(mens(), QByteArray());
    EXPECT_EQ(prompts_->shown, std::vector<Shown>{kNoFaults});
    EXPECT_TRUE(reports_.isEmpty());
}

// A phone of "0" yields two identification lines, then r3 from emptying box 166, then the payment
// form; no prompt is shown because the report is opened instead.
TEST_F(Frame, ListingModeWritesTheIdentificationFaultsFirstThenTheRulesAndShowsTheReport) {
    cleanReturn(1);
    choose(OptionGroup::optSom, std::nullopt);
    setControl(Control::TxtTelefono, QStringLiteral("0"));
    set(166, "");
    engine().FormaDePagoZEP1().setFormapago(QString());
    const QStringList expected = {
        s("Indique si va usar el archivo personalizado ") + kIdent,
        s("El teléfono no puede ser cero") + kIdent,
        s("Ingrese correctamente el teléfono") + kIdent,
        r3,
        kNoFormaPago,
    };
    const auto result = validate(Modo::Lista);
    EXPECT_FALSE(result.sinInconsistencias);
    EXPECT_EQ(result.lineas, expected);
    EXPECT_EQ(mens(), crlf(expected));
    EXPECT_EQ(reports_, QStringList{mensPath()});
    EXPECT_TRUE(prompts_->shown.empty());

    // A second run leaves only its own lines.
    choose(OptionGroup::optSom, 0);
    setControl(Control::TxtTelefono, QString());
    validate(Modo::Lista);
    EXPECT_EQ(mens(), crlf({r3, kNoFormaPago}));
}

// This message already names the identification section, so kIdent is not appended to it.
TEST_F(Frame, TheIncomeTypeMessageNamesItsPlaceOnce) {
    cleanReturn(1);
    choose(OptionGroup::optTipoRenta, std::nullopt);
    set(100, "");
    EXPECT_EQ(validate(Modo::Lista).lineas,
              (QStringList{
                  s("Indique el tipo de renta (s) a declarar (dato ubicado en el rubro Identificación)")}));
}

// Mode two also adds the unset optSom and empty payment form, yet returns only r3, keeps the
// earlier Mens.txt bytes and opens no report.
TEST_F(Frame, ModeTwoStopsSilentlyAtTheFirstFaultAndKeepsTheList) {
    cleanReturn(1);
    set(166, "");
    validate(Modo::Lista);
    const QByteArray previous = mens();
    ASSERT_EQ(previous, crlf({r3}));

    choose(OptionGroup::optSom, std::nullopt); // the identification checks are not run in mode 2
    engine().FormaDePagoZEP1().setFormapago(QString());
    prompts_->shown.clear();
    reports_.clear();
    const auto result = validate(Modo::PrimeraFalta);
    EXPECT_FALSE(result.sinInconsistencias);
    EXPECT_EQ(result.lineas, QStringList{r3});
    EXPECT_EQ(mens(), previous);
    EXPECT_TRUE(prompts_->shown.empty());
    EXPECT_TRUE(reports_.isEmpty());

    set(166, "1,500");
    engine().FormaDePagoZEP1().setFormapago(QStringLiteral("E"));
    EXPECT_TRUE(validate(Modo::PrimeraFalta).sinInconsistencias);
    EXPECT_TRUE(prompts_->shown.empty());
}

// In each mode the capital excess (1,200 paid on 1,000) comes before the work order of payment
// (800 on 1,000), both as information.
TEST_F(Frame, BalanceToPayNoticesComeFirstCapitalBeforeWorkInEveryMode) {
    cleanReturn(3);
    set(164, "1,000");
    set(166, "1,200");
    set(146, "1,000");
    set(168, "800");
    for (Modo modo : {Modo::PrimeraFalta, Modo::Lista}) {
        prompts_->shown.clear();
        validate(modo);
        std::vector<Shown> expected = {
            {s("El importe a pagar por Rentas de Capital  tiene un exceso\n"), Prompts::Icon::Information},
            {s("KAVEL generará una orden de pago por rentas de trabajo y/o fuente extranjera\n"),
             Prompts::Icon::Information},
        };
        // 166 above 164 is a fault as well.
        EXPECT_EQ(prompts_->shown, expected);
    }
    EXPECT_EQ(mens(), crlf({r4}));

    // Only the declared type is compared.
    engine_ = makeEngine();
    cleanReturn(2);
    set(164, "1,000");
    set(166, "1,200");
    prompts_->shown.clear();
    validate(Modo::PrimeraFalta);
    EXPECT_TRUE(prompts_->shown.empty());
}

TEST_F(Frame, TheSpousesAgeIsQuestionedUnderFifteenYears) {
    const struct {
        const char* birth;
        bool notice;
    } cases[] = {
        // (today - birth) / 365 below 15: 5,474 days, 5,475 days, about 14 years.
        {"20/03/1995", true},  {"19/03/1995", false}, {"01/01/2005", true},
        {"01/01/1990", false}, {"__/__/____", false}, {"31/02/2000", false}, // no date
        {"16/03/2010", false}, // after today: refused by the component
    };
    // Each date gets a new engine and clean type-1 return so only the birth date differs; prompts_
    // is cleared because the recorder outlives the engines.
    for (const auto& c : cases) {
        engine_ = makeEngine();
        cleanReturn(1);
        setControl(Control::MkeFecNac, s(c.birth));
        prompts_->shown.clear();
        validate(Modo::PrimeraFalta);
        const Shown notice{s("Verifique la fecha de nacimiento de su cónyuge"), Prompts::Icon::Information};
        EXPECT_EQ(prompts_->shown, c.notice ? std::vector<Shown>{notice} : std::vector<Shown>{}) << c.birth;
    }
}

// Operation 1 with an empty context number takes the declarant from the combo; since a CAB row
// exists, the run ends with one critical prompt and one listed line, resets tab7736 to 0, leaves
// the number unset and still reports the list.
TEST_F(Frame, ADuplicateNewReturnIsShownAndListed) {
    const QString other = ruc("2033333333");
    insertSavedReturn(other);
    cleanReturn(1);
    engine().context().operacion = 1;
    engine().context().ruc.clear();
    setControl(Control::CmbRuc, other + QStringLiteral(" EMPRESA"));
    choose(OptionGroup::optSom, std::nullopt); // not reached: the duplicate ends the checks
    const QString message =
        s("El formulario que desea ingresar ya existe, elija la opción Modificar formularios o "
          "elija otro RUC");
    const auto result = validate(Modo::Lista);
    EXPECT_FALSE(result.sinInconsistencias);
    EXPECT_EQ(result.lineas, QStringList{message + kIdent});
    EXPECT_EQ(prompts_->shown, (std::vector<Shown>{{message, Prompts::Icon::Critical}}));
    EXPECT_EQ(engine().controls()[Control::tab7736].value, 0);
    EXPECT_EQ(reports_, QStringList{mensPath()});
    EXPECT_TRUE(engine().context().ruc.isEmpty());
}

// ValIdent2 passes for the fixture's own return and for an unsaved new number, and fails only once
// the CAB row exists, resetting tab7736 from 2 to 0.
TEST_F(Frame, TheImportStartsUnlessTheNewReturnIsSavedAlready) {
    const QString other = ruc("2033333333");
    cleanReturn(1);
    EXPECT_TRUE(returnform::validation::ValIdent2(engine(), *prompts_));
    engine().context().operacion = 1;
    engine().context().ruc.clear();
    setControl(Control::CmbRuc, other + QStringLiteral(" EMPRESA"));
    EXPECT_TRUE(returnform::validation::ValIdent2(engine(), *prompts_));
    insertSavedReturn(other);
    engine().controls().setValue(Control::tab7736, 2);
    EXPECT_FALSE(returnform::validation::ValIdent2(engine(), *prompts_));
    EXPECT_EQ(prompts_->shown,
              (std::vector<Shown>{{s("El formulario que desea ingresar ya existe, elija la opción Modificar "
                                     "formularios o elija otro RUC"),
                                   Prompts::Icon::Critical}}));
    EXPECT_EQ(engine().controls()[Control::tab7736].value, 0);
    EXPECT_TRUE(engine().context().ruc.isEmpty());
}

// The number before the blank in the combo text becomes the context number.
TEST_F(Frame, ANewReturnTakesItsDeclarantFromTheList) {
    const QString other = ruc("2033333333");
    cleanReturn(1);
    engine().context().operacion = 1;
    engine().context().ruc.clear();
    setControl(Control::CmbRuc, other + QStringLiteral(" EMPRESA"));
    const auto result = validate(Modo::Lista);
    EXPECT_TRUE(result.sinInconsistencias) << result.lineas.join(u'\n').toStdString();
    EXPECT_EQ(engine().context().ruc, other);

    // The new engine still carries kDeclarante in its context, yet with operation 1 and an empty
    // combo a declarant is demanded.
    engine_ = makeEngine();
    cleanReturn(1);
    engine().context().operacion = 1;
    EXPECT_EQ(validate(Modo::Lista).lineas, QStringList{s("Debe seleccionar un declarante") + kIdent});
}

// optSom index 1 requires a TMP_F7716IMPORTA row for the declarant, period 2009 and form 7724;
// once it is inserted the list is empty.
TEST_F(Frame, TheCustomFileMustHaveBeenImported) {
    cleanReturn(1);
    choose(OptionGroup::optSom, 1);
    const QString line =
        s("Si indicó que utilizará la información proporcionada por KAVEL debe importar el archivo "
          "personalizado") +
        kIdent;
    EXPECT_EQ(validate(Modo::Lista).lineas, QStringList{line});
    installed().database().execute(QStringLiteral("INSERT INTO [TMP_F7716IMPORTA] ([tip_doc_d], [doc_id_d], "
                                                  "[periodo], [formulario]) VALUES (6, ?, '2009', '7724')"),
                                   {kDeclarante}, db::OnRowError::FailWhole);
    EXPECT_EQ(validate(Modo::Lista).lineas, QStringList());
}

// Unlike Lista, which listed two phone lines, ValIdent shows only the first fault, returns no
// lines and names the control to focus.
TEST_F(Frame, InteractiveIdentificationStopsAtTheFirstFault) {
    cleanReturn(1);
    setControl(Control::TxtTelefono, QStringLiteral("0"));
    const auto result = returnform::validation::ValIdent(engine(), QStringLiteral("1"), *prompts_);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.lines.isEmpty());
    EXPECT_EQ(result.focus, Control::TxtTelefono);
    EXPECT_EQ(prompts_->shown,
              (std::vector<Shown>{{s("El teléfono no puede ser cero"), Prompts::Icon::Critical}}));
}

// The subfolder does not exist, so writing fails; that failure alone makes the run not clean, is
// shown as critical, and no report is opened.
TEST_F(Frame, AListThatCannotBeWrittenIsReportedAndCountsAsAFault) {
    cleanReturn(1);
    Entorno entorno{prompts_.get(), sysPath() + QStringLiteral("missing/"),
                    [this](const QString& p) { reports_ << p; }, checks_};
    const auto result = ValidaTodo(engine(), Modo::Lista, entorno);
    EXPECT_FALSE(result.sinInconsistencias);
    ASSERT_EQ(prompts_->shown.size(), 1u);
    EXPECT_EQ(prompts_->shown[0].icon, Prompts::Icon::Critical);
    EXPECT_TRUE(prompts_->shown[0].text.startsWith(s("No se pudo escribir la lista de inconsistencias en ")));
    EXPECT_TRUE(reports_.isEmpty());
}

// Without prompts of its own the validation speaks through its engine's, never the shell itself.
TEST_F(Frame, WithoutPromptsOfItsOwnTheEnginesPromptsSpeak) {
    cleanReturn(1);
    ui::TestShell& shell = installed().shell();
    shell.clearMessages();
    prompts_->shown.clear();
    // A null prompts pointer and an empty report callback; prompts_ is the same object makeEngine
    // handed to the engine, so its recording the message proves the fallback.
    Entorno entorno{nullptr, sysPath(), {}, checks_};
    ValidaTodo(engine(), Modo::Lista, entorno);
    EXPECT_EQ(prompts_->shown, std::vector<Shown>{kNoFaults});
    EXPECT_TRUE(shell.messages().empty());
}

// The text is matched exactly: "1" and a leading blank both throw rather than being trimmed or
// mapped.
TEST_F(Frame, OnlyTheModesZeroAndTwoAreKnown) {
    using returnform::validation::modoDe;
    EXPECT_EQ(modoDe(QStringLiteral("0")), Modo::Lista);
    EXPECT_EQ(modoDe(QStringLiteral("2")), Modo::PrimeraFalta);
    EXPECT_THROW(modoDe(QStringLiteral("1")), std::invalid_argument);
    EXPECT_THROW(modoDe(QStringLiteral(" 0")), std::invalid_argument);
}

} // namespace
} // namespace validation_test
