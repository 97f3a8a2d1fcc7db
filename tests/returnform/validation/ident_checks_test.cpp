/*
 * Checks ValIdent on the identification data of a return, one fault per parameterised case, in
 * both of its modes. Each case starts from a clean capital-income return with tab7736 on 3 and
 * applies one change through the fixture's helpers. Mode "0" must return every fault as a line,
 * with kIdent appended when the case is suffixed, and show no prompt. Mode "1" must return no
 * lines, show only the first message as a critical prompt, report the expected focus and leave the
 * tab on 0. IdentPasses covers phones that pass and the locking done by DejaIdentificacion.
 */
#include "returnform/validation/ident_checks.h"
#include "returnform/validation/valida_todo.h"
#include "tests/returnform/validation/expected_lines.h"
#include "tests/returnform/validation/validation_fixture.h"

#include <functional>

// The identification checks of ValIdent, one fault at a time, in the listing mode of the
// validation ("0") and in the interactive mode of the save and the tab change ("1").
namespace validation_test {
namespace {

using namespace lines;
using returnform::Prompts;
using returnform::validation::ValIdent;
using Shown = RecordingPrompts::Shown;

// The forward declaration is needed because IdentCase holds a function taking IdentChecks&, and
// IdentChecks in turn takes IdentCase as its parameter type.
class IdentChecks;

// Each case's name also names its generated test, through the generator at the end of
// INSTANTIATE_TEST_SUITE_P, so every name must be unique and usable as a gtest name.
struct IdentCase {
    const char* name;
    std::function<void(IdentChecks&)> fault; // applied to a clean capital-income return
    std::vector<const char*> messages;       // every fault in order; the interactive mode shows the first
    bool suffixed;                           // the list adds where the data is
    bool tabFirst;                           // the identification tab is shown in the listing mode too
    std::optional<Control> focus;            // where the interactive mode puts the focus
};

// gtest calls this to print a failing parameter, so failures show the case name instead of the
// struct's raw bytes.
void PrintTo(const IdentCase& c, std::ostream* os) {
    *os << c.name;
}

class IdentChecks : public ValidationTest, public ::testing::WithParamInterface<IdentCase> {
public:
    void setPhone(const char* text) { setControl(Control::TxtTelefono, QString::fromUtf8(text)); }
    void chooseNone(OptionGroup group) { choose(group, std::nullopt); }
    // Clears the declarant both in the engine context and in the CmbRuc control, with operacion
    // set to 1. The NoDeclarant case then expects the focus on CmbRuc.
    void newReturnWithoutDeclarant() {
        engine().context().operacion = 1;
        engine().context().ruc.clear();
        setControl(Control::CmbRuc, QString());
    }
    void customFileNotImported() { choose(OptionGroup::optSom, 1); }

protected:
    // The tab is put on 3 before the fault is applied, so each test can tell whether ValIdent
    // moved it: 0 means the identification tab was shown, and 3 means it was left alone. The fault
    // comes last so that it overrides the clean return.
    void SetUp() override {
        ValidationTest::SetUp();
        cleanReturn(1);
        engine().controls().setValue(Control::tab7736, 3);
        GetParam().fault(*this);
    }
    int tab() { return engine().controls()[Control::tab7736].value; }
};

// The expected lines are built from the case. For example, NoDeclarant gives "Debe seleccionar un
// declarante" plus kIdent, while NoIncomeType already carries its suffix inside the message and so
// sets suffixed to false.
TEST_P(IdentChecks, ListingModeWritesEveryFault) {
    const IdentCase& c = GetParam();
    const auto result = ValIdent(engine(), QStringLiteral("0"), *prompts_);
    QStringList expected;
    for (const char* m : c.messages)
        expected << s(m) + (c.suffixed ? kIdent : QString());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.lines, expected);
    EXPECT_TRUE(prompts_->shown.empty());
    // In listing mode only the cases with tabFirst, such as NoDeclarant, switch to tab 0. The
    // phone cases leave the tab on 3.
    EXPECT_EQ(tab(), c.tabFirst ? 0 : 3);
}

TEST_P(IdentChecks, InteractiveModeShowsTheFirstFaultOnTheIdentificationTab) {
    const IdentCase& c = GetParam();
    const auto result = ValIdent(engine(), QStringLiteral("1"), *prompts_);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.lines.isEmpty());
    // The prompt holds the first message without kIdent, even for suffixed cases. For PhoneZero it
    // is "El teléfono no puede ser cero" alone, and the second fault is not shown.
    EXPECT_EQ(prompts_->shown, (std::vector<Shown>{{s(c.messages.front()), Prompts::Icon::Critical}}));
    EXPECT_EQ(result.focus, c.focus);
    EXPECT_EQ(tab(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, IdentChecks,
    ::testing::Values(
        IdentCase{"NoDeclarant",
                  [](IdentChecks& fixture) { fixture.newReturnWithoutDeclarant(); },
                  {"Debe seleccionar un declarante"},
                  true,
                  true,
                  Control::CmbRuc},
        IdentCase{"NoIncomeType",
                  [](IdentChecks& fixture) { fixture.chooseNone(OptionGroup::optTipoRenta); },
                  {"Indique el tipo de renta (s) a declarar (dato ubicado en el rubro Identificación)"},
                  false,
                  false,
                  std::nullopt},
        IdentCase{"NoCustomFileAnswer",
                  [](IdentChecks& fixture) { fixture.chooseNone(OptionGroup::optSom); },
                  {"Indique si va usar el archivo personalizado "},
                  true,
                  true,
                  std::nullopt},
        IdentCase{"NoRectificationAnswer",
                  [](IdentChecks& fixture) { fixture.chooseNone(OptionGroup::OptRectifica); },
                  {"Indique si es rectificatoria"},
                  true,
                  true,
                  std::nullopt},
        IdentCase{"PhoneZero",
                  [](IdentChecks& fixture) { fixture.setPhone("0"); },
                  {"El teléfono no puede ser cero", "Ingrese correctamente el teléfono"},
                  true,
                  false,
                  Control::TxtTelefono},
        IdentCase{"PhoneOfFiveDigits",
                  [](IdentChecks& fixture) { fixture.setPhone("12345"); },
                  {"Ingrese correctamente el teléfono"},
                  true,
                  false,
                  Control::TxtTelefono},
        IdentCase{"CustomFileNotImported",
                  [](IdentChecks& fixture) { fixture.customFileNotImported(); },
                  {"Si indicó que utilizará la información proporcionada por KAVEL debe importar el archivo "
                   "personalizado"},
                  true,
                  false,
                  std::nullopt}),
    [](const ::testing::TestParamInfo<IdentCase>& param) { return std::string(param.param.name); });

// Telephones that pass both checks, in both modes.
class IdentPasses : public ValidationTest {};

// The empty, six-digit and ten-digit phones each run in both modes on a fresh engine and clean
// return, so no run sees another's changes. Prompts are checked once after all six runs.
TEST_F(IdentPasses, AnEmptyOrSixDigitPhonePasses) {
    for (const char* phone : {"", "123456", "0145566778"}) {
        for (const char* modo : {"0", "1"}) {
            engine_ = makeEngine();
            cleanReturn(1);
            setControl(Control::TxtTelefono, QString::fromLatin1(phone));
            const auto result = ValIdent(engine(), QString::fromLatin1(modo), *prompts_);
            EXPECT_TRUE(result.ok) << phone << " mode " << modo;
            EXPECT_TRUE(result.lines.isEmpty()) << phone;
        }
    }
    EXPECT_TRUE(prompts_->shown.empty());
}

// Leaving the identification tab locks the income type of a return that is no rectification, and
// only once the identification passes.
TEST_F(IdentPasses, LeavingTheIdentificationLocksTheIncomeTypeOnlyWhenItPasses) {
    // With optSom unanswered the identification fails, and fraTipoRenta stays enabled. After
    // answering 0 it passes and the frame is disabled, while CmbRuc stays enabled.
    cleanReturn(1);
    choose(OptionGroup::optSom, std::nullopt);
    EXPECT_FALSE(returnform::validation::DejaIdentificacion(engine(), *prompts_).ok);
    EXPECT_TRUE(engine().controls().enabled(Control::fraTipoRenta));

    choose(OptionGroup::optSom, 0);
    EXPECT_TRUE(returnform::validation::DejaIdentificacion(engine(), *prompts_).ok);
    EXPECT_FALSE(engine().controls().enabled(Control::fraTipoRenta));
    EXPECT_TRUE(engine().controls().enabled(Control::CmbRuc))
        << "only a new return's declarant is locked here";
}

} // namespace
} // namespace validation_test
