/*
 * Checks the income rules of the validation by comparing faults() with exact, ordered lists of
 * lines. Each case gets a new engine and empty tables, starts from the clean return of one income
 * type, applies one change and compares the result. The tests also pin which rule numbers each
 * income type runs, that rules come in ascending order, and that mode PrimeraFalta stops at the
 * first fault while Lista gathers them all.
 */
#include "returnform/validation/rules.h"
#include "returnform/validation/valida_todo.h"
#include "tests/returnform/validation/expected_lines.h"
#include "tests/returnform/validation/validation_fixture.h"

#include <functional>
#include <set>

namespace validation_test {
namespace {

using namespace lines;
using returnform::validation::Modo;

// change runs after cleanReturn(tipoRenta), and expected lists the lines in the order faults()
// must return them.
struct Case {
    const char* name;
    int tipoRenta; // the clean return the change starts from
    std::function<void()> change;
    QStringList expected;
};

class Rules : public ValidationTest {
protected:
    // The tables are emptied and the engine rebuilt for every case, so rows or answers from one
    // case cannot reach the next. Each failure is tagged with the case's name.
    void run(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            emptyTables();
            engine_ = makeEngine();
            cleanReturn(c.tipoRenta);
            c.change();
            EXPECT_EQ(faults(), c.expected) << c.name;
        }
    }
    // Each row maps to four boxes: document type combo, document number, amount and name. For
    // example, row 2 gives 205, 209, 213 and 820. Row must be 1, 2 or 3.
    void landlord(int row, const QString& type, const char* number, const char* amount, const char* name) {
        static const int boxes[3][4] = {{204, 208, 212, 819}, {205, 209, 213, 820}, {206, 211, 214, 821}};
        const int* b = boxes[row - 1];
        setCombo(b[0], type);
        set(b[1], number);
        set(b[2], amount);
        set(b[3], name);
    }
};

// Each clean return passes on its own, so any line a later case expects comes from that case's
// change.
TEST_F(Rules, TheCleanReturnOfEveryIncomeTypePasses) {
    for (int tipo : {1, 2, 3}) {
        engine_ = makeEngine();
        cleanReturn(tipo);
        EXPECT_EQ(faults(), QStringList()) << tipo;
    }
}

// 166 may equal 164 but must not exceed it, and a blank 164 skips rule 4. With 563 at 1,000 and
// 564 at 300 the remainder is not negative, so 566 is required (r10), while 564 at 1,001 skips the
// rule. Co-owners give r2 then r8 when capital is declared, and r27 on work-only returns.
TEST_F(Rules, EmailAndCapitalIncome) {
    run({
        {"capital only with 166 empty: one line with its suffix", 1, [this] { set(166, ""); }, {r3}},
        {"e-mail rejected",
         1,
         [this] { setControl(Control::TxtMail, QStringLiteral("juan@@correo.com")); },
         {r1}},
        {"e-mail accepted",
         2,
         [this] { setControl(Control::TxtMail, QStringLiteral("juan@correo.com")); },
         {}},
        {"164 equal to 166 passes", 1, [this] { set(164, "2,000"), set(166, "2,000"); }, {}},
        {"166 above 164", 1, [this] { set(164, "2,000"), set(166, "2,001"); }, {r4}},
        {"a blank 164 skips rule 4", 1, [this] { set(164, ""), set(166, "9,000"); }, {}},
        {"100 and 102 blank", 1, [this] { set(100, ""); }, {r2}},
        {"balance in favour without its indicator", 1, [this] { set(159, "500"); }, {r5}},
        {"balance in favour with its indicator", 1, [this] { set(159, "500"), set(160, "1"); }, {}},
        {"co-ownership unanswered", 1, [this] { choose(OptionGroup::optCondomino, std::nullopt); }, {r6}},
        {"co-ownership without co-owners", 1, [this] { choose(OptionGroup::optCondomino, 1); }, {r7}},
        {"co-ownership with a co-owner",
         1,
         [this] { choose(OptionGroup::optCondomino, 1), addCoOwner(); },
         {}},
        {"co-owners with 100 and 102 blank, capital declared",
         1,
         [this] { set(100, ""), addCoOwner(); },
         {r2, r8}},
        {"co-owners with 100 and 102 blank, work only", 2, [this] { addCoOwner(); }, {r27}},
        {"co-ownership answered Si, work only", 2, [this] { choose(OptionGroup::optCondomino, 1); }, {r27}},
        {"personal or conjugal unanswered", 1, [this] { choose(OptionGroup::optPor, std::nullopt); }, {r9}},
        {"prior-year remainder without 566",
         1,
         [this] { set(563, "1,000"), set(564, "300"), set(565, "700"); },
         {r10}},
        {"prior-year remainder with 566",
         1,
         [this] { set(563, "1,000"), set(564, "300"), set(565, "700"), set(566, "1"); },
         {}},
        {"a negative remainder skips rule 10", 1, [this] { set(563, "1,000"), set(564, "1,001"); }, {}},
    });
}

// With 120 at 15,249, 116 at 10,000, 512 at 80,000 and 511 at (24,850), box 122 may reach 1,328,
// and 1,329 yields r16("1328"). With 517 at 123,455, the printed limit is 12,346, so 12,347 fails.
// A zero 116 gives r16, r18a and r18b when 122 is set, and only r19 when it is blank. Losses in
// both 151 and 115 are a fault only for type 3.
TEST_F(Rules, WorkAndForeignSourceIncome) {
    run({
        {"122 against an empty limit", 2, [this] { set(116, "1,000"), set(122, "500"); }, {r16("0")}},
        {"122 within its limit",
         2,
         [this] {
             set(120, "15,249"), set(116, "10,000"), set(512, "80,000"), set(511, "(24,850)"),
                 set(122, "1,328");
         },
         {}},
        {"122 one unit above its limit",
         2,
         [this] {
             set(120, "15,249"), set(116, "10,000"), set(512, "80,000"), set(511, "(24,850)"),
                 set(122, "1,329");
         },
         {r16("1328")}},
        {"122 with 116 blank",
         2,
         [this] { set(120, "15,249"), set(512, "80,000"), set(122, "500"); },
         {r16("0"), r17}},
        {"116 0 with 122 set: the two lines of rule 18",
         2,
         [this] { set(116, "0"), set(122, "500"); },
         {r16("0"), r18a, r18b}},
        {"116 0 with 122 blank: rule 19 only", 2, [this] { set(116, "0"); }, {r19}},
        {"profession missing", 2, [this] { setControl(Control::cboProfesion, QString()); }, {r11}},
        {"127 without 107 or 108", 2, [this] { set(107, ""), set(116, "1,000"), set(127, "100"); }, {r12}},
        {"107, 108 and 116 blank", 2, [this] { set(107, ""); }, {r13}},
        {"168 blank", 2, [this] { set(168, ""); }, {r14}},
        {"168 above 146", 2, [this] { set(168, "2,001"); }, {r15}},
        {"balance in favour without its indicator", 2, [this] { set(141, "300"); }, {r20}},
        {"519 at 10 % of 517", 2, [this] { set(517, "123,455"), set(519, "12,346"); }, {}},
        {"519 one unit above 10 % of 517",
         2,
         [this] { set(517, "123,455"), set(519, "12,347"); },
         {r21("12,346")}},
        {"128 without 111", 2, [this] { set(128, "100"); }, {r22}},
        {"522 above 509", 2, [this] { set(509, "1,000"), set(522, "1,001"); }, {r23("1,000")}},
        {"522 equal to 509", 2, [this] { set(509, "1,000"), set(522, "1,000"); }, {}},
        {"prior-year remainder without 567, work only", 2, [this] { set(563, "1,000"); }, {r24}},
        {"a negative remainder skips rule 24", 2, [this] { set(563, "1"), set(565, "2"); }, {}},
        {"losses in 151 and 115, both types", 3, [this] { set(151, "100"), set(115, "200"); }, {r25}},
        {"losses in 151 and 115, work only", 2, [this] { set(151, "100"), set(115, "200"); }, {}},
        {"prior-year remainder with 566 only, both types",
         3,
         [this] { set(563, "1,000"), set(566, "1"); },
         {r26}},
        {"a negative remainder skips rule 26", 3, [this] { set(563, "1,000"), set(564, "2,000"); }, {}},
    });
}

// A return that breaks a rule of every section of the income rules at once.
TEST_F(Rules, EachIncomeTypeMeetsItsOwnRuleSet) {
    const struct {
        std::optional<int> tipo;
        QStringList expected;
    } cases[] = {
        {1, {r1, r2, r3, r8, r9, r10}},
        {2, {r1, r13, r14, r24, r27}},
        {3, {r1, r2, r3, r8, r9, r13, r14, r25, r26}},
        {std::nullopt, {r1, r27}},
    };
    for (const auto& c : cases) {
        engine_ = makeEngine();
        cleanReturn(3);
        choose(OptionGroup::optTipoRenta, c.tipo);
        setControl(Control::TxtMail, QStringLiteral("mal"));
        for (int box : {100, 102, 107, 108, 116, 166, 168})
            set(box, "");
        choose(OptionGroup::optPor, std::nullopt);
        addCoOwner();
        set(563, "1,000");
        set(151, "100");
        set(115, "200");
        EXPECT_EQ(faults(), c.expected) << c.tipo.value_or(0);
        // Clears the tables before the next pass, as run does before each case, so the co-owner
        // added here does not pile up.
        emptyTables();
    }
}

TEST_F(Rules, TheRuleSetsOfTheIncomeTypes) {
    using namespace returnform::validation;
    // range adds first to last into the given set, so nested calls build unions. For example,
    // range(11, 24, range(27, 27, range(1, 1, later))) gives {1, 11–24, 27, 28–84}.
    const auto range = [](int first, int last, std::set<int> more = {}) {
        for (int n = first; n <= last; ++n)
            more.insert(n);
        return more;
    };
    // Rules 28 to 84 apply to every income type, including kSinTipo.
    std::set<int> later = range(28, 84);
    const struct {
        IncomeType type;
        std::set<int> numbers;
    } cases[] = {
        {kCapital, range(1, 10, later)},
        {kTrabajo, range(11, 24, range(27, 27, range(1, 1, later)))},
        {kAmbos, range(1, 9, range(11, 23, range(25, 26, later)))},
        {kSinTipo, range(27, 27, range(1, 1, later))},
    };
    for (const auto& c : cases) {
        std::set<int> numbers;
        // appliesTo is a bit mask, so a rule counts for a type when the two share a bit.
        for (const Rule& rule : rules())
            if ((rule.appliesTo & c.type) != 0)
                numbers.insert(rule.number);
        EXPECT_EQ(numbers, c.numbers) << int(c.type);
    }
    // Rule numbers must never go down, though repeats are allowed. A nonzero skipsThrough must not
    // point below the rule's own number.
    int previous = 0;
    for (const Rule& rule : rules()) {
        EXPECT_GE(rule.number, previous);
        EXPECT_GE(rule.skipsThrough == 0 ? rule.number : rule.skipsThrough, rule.number);
        previous = rule.number;
    }
}

// Filling 811 and 813 in the helper isolates the document checks. A blank or a no-break space
// after a DNI makes the number invalid. Only the empty-number case and the missing-names case
// expect suffix J, while the others expect I.
TEST_F(Rules, DeclarantRepresentativeAndOtherIncome) {
    const QString representative = ruc("2055555555");
    const auto asRepresentative = [this](const QString& type, const QString& number) {
        choose(OptionGroup::OptElabora, 2);
        setCombo(301, type);
        set(302, number);
        set(811, "PEREZ");
        set(813, "JUAN");
    };
    // The wrong check digit is built once from the valid number, so the only difference lies in
    // the last digit.
    const QString badCheckDigit = wrongCheckDigit(representative);
    run({
        {"declarant unanswered",
         1,
         [this] { choose(OptionGroup::OptElabora, std::nullopt); },
         {s("Indique datos del declarante") + I}},
        {"representative with a valid number", 1, [&] { asRepresentative(kTipoRuc, representative); }, {}},
        {"representative with an empty number: rule 30 alone",
         1,
         [&] { asRepresentative(kTipoRuc, ""); },
         {s("Ingrese número de documento del Representante Legal") + J}},
        {"representative without type",
         1,
         [&] { asRepresentative(QString(), representative); },
         {s("Ingrese el tipo de documento del Representante Legal") + I,
          s("El número de documento del Representante Legal no es válido") + I}},
        {"representative's number too short",
         1,
         [&] { asRepresentative(kTipoRuc, "1234567890"); },
         {s("El número de documento del Representante Legal no es válido") + I}},
        // The number is judged as it stands: a blank or a no-break space after it is no digit.
        {"representative's DNI with a blank after it",
         1,
         [&] { asRepresentative(kTipoDni, "12345678 "); },
         {s("El número de documento del Representante Legal no es válido") + I}},
        {"representative's DNI with a no-break space after it",
         1,
         [&] { asRepresentative(kTipoDni, QStringLiteral("1234567\u00A0")); },
         {s("El número de documento del Representante Legal no es válido") + I}},
        {"representative's check digit wrong",
         1,
         [&] { asRepresentative(kTipoRuc, badCheckDigit); },
         {s("El número de RUC del Representante Legal no es válido") + I}},
        {"representative is the declarant",
         1,
         [&] { asRepresentative(kTipoRuc, kDeclarante); },
         {s("El número de documento del representante legal no puede ser igual al del declarante") + I}},
        {"representative without names",
         1,
         [&] { asRepresentative(kTipoDni, "12345678"), set(811, ""), set(813, ""); },
         {s("Ingrese Apellido Paterno o Apellido Materno del Representante Legal") + J,
          s("Ingrese Nombres del Representante Legal") + J}},
        {"exempt and non-taxable unanswered",
         2,
         [this] {
             // Leaving both questions unanswered gives two lines in order: exempt first, then
             // non-taxable.
             choose(OptionGroup::optExonera, std::nullopt), choose(OptionGroup::optInafecta, std::nullopt);
         },
         {s("Indique si tiene rentas exoneradas") + K, s("Indique si tiene rentas Inafectas") + K}},
        {"exempt and non-taxable without amounts",
         2,
         [this] { choose(OptionGroup::optExonera, 1), choose(OptionGroup::optInafecta, 1); },
         {s("Debe ingresar la casilla 200") + L, s("Debe ingresar la casilla 201") + L}},
        {"exempt and non-taxable with amounts",
         2,
         [this] {
             // Amounts in boxes 200 and 201 satisfy the two answers of 1 that otherwise yield the
             // L lines.
             choose(OptionGroup::optExonera, 1), choose(OptionGroup::optInafecta, 1), set(200, "10"),
                 set(201, "20");
         },
         {}},
        {"rents question unanswered",
         2,
         [this] { choose(OptionGroup::optInmueble, std::nullopt); },
         {s("Señale si ha pagado usted alquiler por algún bien mueble o inmueble durante el ejercicio") + M}},
    });
}

// When all three landlords share one number, the expected lines name the 208/209 and 209/211 pairs
// but not 208/211, which appears only when rows 1 and 3 alone are alike. The same number under
// different document types passes. Duplicate lines come before the lines comparing a landlord with
// the declarant.
TEST_F(Rules, SpouseAndLandlordNumbers) {
    const QString arrendador = ruc("2011111111");
    const QString other = ruc("2022222222");
    // Fills a complete spouse under optPor 2, so each spouse case can break exactly one part of
    // it.
    const auto spouse = [this](const QString& type, const char* number) {
        choose(OptionGroup::optPor, 2);
        set(814, "ROJAS");
        set(890, "ANA");
        setCombo(235, type);
        set(236, number);
        setControl(Control::MkeFecNac, QStringLiteral("10/05/1970"));
    };
    const QString declarant = kDeclarante;
    run({
        {"landlords 1 and 2 alike, landlord 3 too",
         1,
         [&] {
             choose(OptionGroup::optInmueble, 1);
             landlord(1, kTipoRuc, qPrintable(arrendador), "1,000", "UNO");
             landlord(2, kTipoRuc, qPrintable(arrendador), "1,000", "DOS");
             landlord(3, kTipoRuc, qPrintable(arrendador), "1,000", "TRES");
         },
         {s("Los números de documento de la casilla 208 y la casilla 209 no pueden ser iguales") + N,
          s("Los números de documento de la casilla 209 y la casilla 211 no pueden ser iguales") + N}},
        {"landlords 1 and 3 alike",
         1,
         [&] {
             choose(OptionGroup::optInmueble, 1);
             landlord(1, kTipoRuc, qPrintable(arrendador), "1,000", "UNO");
             landlord(2, kTipoRuc, qPrintable(other), "1,000", "DOS");
             landlord(3, kTipoRuc, qPrintable(arrendador), "1,000", "TRES");
         },
         {s("Los números de documento de la casilla 208 y la casilla 211 no pueden ser iguales") + N}},
        {"same number under other types",
         1,
         [&] {
             choose(OptionGroup::optInmueble, 1);
             landlord(1, kTipoDni, "12345678", "1,000", "UNO");
             landlord(2, QStringLiteral("07  -  PASAPORTE"), "12345678", "1,000", "DOS");
         },
         {}},
        {"landlords who are the declarant",
         1,
         [&] {
             choose(OptionGroup::optInmueble, 1);
             landlord(1, kTipoRuc, qPrintable(declarant), "1,000", "UNO");
             landlord(2, kTipoDni, "12345678", "1,000", "DOS");
             landlord(3, kTipoRuc, qPrintable(declarant), "1,000", "TRES");
         },
         {s("Los números de documento de la casilla 208 y la casilla 211 no pueden ser iguales") + N,
          s("El número de RUC de la casilla 208 no puede ser igual al del declarante") + N,
          s("El número de RUC de la casilla 211 no puede ser igual al del declarante") + N}},
        {"\"Sociedad Conyugal\" alone",
         1,
         [this] { choose(OptionGroup::optPor, 2); },
         {s("Ingrese Apellido Paterno o el Apellido Materno del Cónyuge") + P,
          s("Ingrese Nombres del cónyuge") + P, s("Ingrese el tipo de documento del cónyuge") + P,
          s("Ingrese número de documento del cónyuge") + P,
          s("La fecha de nacimiento del Cónyuge no es valida") + P}},
        {"an empty spouse block under \"Personal\"", 1, [] {}, {}},
        {"a complete spouse", 1, [&] { spouse(kTipoDni, "12345678"); }, {}},
        {"a birth date alone puts the spouse under check",
         1,
         [this] { setControl(Control::MkeFecNac, QStringLiteral("10/05/1970")); },
         {s("Ingrese Apellido Paterno o el Apellido Materno del Cónyuge") + P,
          s("Ingrese Nombres del cónyuge") + P, s("Ingrese el tipo de documento del cónyuge") + P,
          s("Ingrese número de documento del cónyuge") + P}},
        {"spouse's RUC too short",
         1,
         [&] { spouse(kTipoRuc, "2011111"); },
         {s("El número de RUC del cónyuge no es válido") + P}},
        {"spouse's document too short",
         1,
         [&] { spouse(kTipoDni, "1234567"); },
         {s("El número de documento del cónyuge no es válido") + P}},
        {"spouse's RUC with a wrong check digit",
         1,
         [&] { spouse(kTipoRuc, qPrintable(wrongCheckDigit(other))); },
         {s("El número de RUC del Cónyuge no es válido") + P}},
        {"spouse is the declarant",
         1,
         [&] { spouse(kTipoRuc, qPrintable(declarant)); },
         {s("El número de RUC del cónyuge no puede ser igual al del declarante") + P}},
        {"spouse born tomorrow",
         1,
         [&] { spouse(kTipoDni, "12345678"), setControl(Control::MkeFecNac, QStringLiteral("16/03/2010")); },
         {s("La fecha de nacimiento del Cónyuge no es valida") + P}},
    });
}

// An all-zero DNI is invalid as a document, and an all-zero RUC fails on its check digit. Both of
// those lines have two blanks before "no". Row 3 is examined even when row 2 is empty.
TEST_F(Rules, LandlordRowsAndPayment) {
    const QString arrendador = ruc("2011111111");
    run({
        {"an all-zero non-RUC number",
         1,
         [&] { choose(OptionGroup::optInmueble, 1), landlord(1, kTipoDni, "00000000", "1,000", "UNO"); },
         {s("El número de documento de la casilla 208  no es válido") + N}},
        {"an all-zero RUC is judged by its check digit",
         1,
         [&] { choose(OptionGroup::optInmueble, 1), landlord(1, kTipoRuc, "00000000000", "1,000", "UNO"); },
         {s("El número de RUC de la casilla 208  no es válido") + N}},
        {"rows 1 and 3 filled with row 2 empty: row 3 is examined",
         1,
         [&] {
             choose(OptionGroup::optInmueble, 1);
             landlord(1, kTipoRuc, qPrintable(arrendador), "1,000", "UNO");
             landlord(3, kTipoDni, "12345678", "", "TRES");
         },
         {s("Ingrese el monto anual del alquiler casilla 214") + N}},
        {"a third row with a bad RUC and row 2 empty",
         1,
         [&] {
             choose(OptionGroup::optInmueble, 1);
             landlord(1, kTipoRuc, qPrintable(arrendador), "1,000", "UNO");
             landlord(3, kTipoRuc, qPrintable(wrongCheckDigit(arrendador)), "500", "TRES");
         },
         {s("El número de RUC de la casilla 211  no es válido") + N}},
        {"the rents question answered Si again after a row was typed",
         1,
         [this] {
             // The combos are given a blank item and two types, so index 1 picks the DNI type. The
             // input then goes through the engine's typing and leave-box path instead of set. The
             // expected lines show that a second Si leaves row 1 without a type or number, while
             // its amount and name raise nothing.
             for (Control c : {Control::cmbtipdoc204, Control::cmbtipdoc205, Control::cmbtipdoc206})
                 engine().controls().setItems(c, {QString(75, u' '), kTipoDni, kTipoRuc});
             engine().choose(OptionGroup::optInmueble, 1);
             engine().chooseItem(Control::cmbtipdoc204, 1);
             engine().typeText(208, QStringLiteral("12345678"));
             engine().typeText(819, QStringLiteral("LUIS TORRES"));
             engine().typeText(212, QStringLiteral("1000"));
             engine().leaveBox(212);
             engine().choose(OptionGroup::optInmueble, 1);
         },
         {s("Ingrese el tipo de documento casilla 204") + N,
          s("Ingrese el número de documento casilla 208") + N}},
        {"the rents question answered Si with no rows",
         1,
         [this] { choose(OptionGroup::optInmueble, 1); },
         {s("Ingrese detalle de Alquileres de Bienes Inmuebles ") + N}},
        {"the rents question answered No with a complete row",
         1,
         [&] { landlord(1, kTipoRuc, qPrintable(arrendador), "1,000", "UNO"); },
         {}},
        {"a second row with its name only",
         1,
         [&] { landlord(2, QString(), "", "", "DOS"); },
         {s("Ingrese el tipo de documento casilla 205") + N,
          s("Ingrese el número de documento casilla 209") + N,
          s("Ingrese el monto anual del alquiler casilla 213") + N}},
        {"a third row without name and type",
         1,
         [&] { landlord(3, QString(), "12345678", "0", ""); },
         {s("Ingrese el nombre o razón social en detalle de alquileres") + N,
          s("Ingrese el tipo de documento casilla 206"),
          s("El número de documento de la casilla 211 no es válido") + N,
          s("El Monto anual del alquiler de la casilla 214 debe ser mayor a cero") + N}},
        {"the cheque with bank XX",
         1,
         [this] {
             // A cheque with no bank, no number and an amount of zero gives three lines with
             // suffix Q.
             engine().FormaDePagoZEP1().setFormapago(QStringLiteral("C"));
             engine().FormaDePagoZEP1().setImporte(QStringLiteral("0"));
         },
         {s("Ingrese el banco") + Q, s("Ingrese el Número del cheque") + Q,
          s("No puede girar un cheque con monto cero") + Q}},
        {"a cheque numbered zero",
         1,
         [this] {
             engine().FormaDePagoZEP1().setFormapago(QStringLiteral("C"));
             engine().FormaDePagoZEP1().setBanco(QStringLiteral("09"));
             // The cheque number "000" counts as zero, while bank and amount are valid, so only
             // that line remains.
             engine().FormaDePagoZEP1().setNumcheque(QStringLiteral("000"));
             engine().FormaDePagoZEP1().setImporte(QStringLiteral("1,500"));
         },
         {s("El número de cheque no puede ser cero") + Q}},
        {"no payment method",
         1,
         [this] { engine().FormaDePagoZEP1().setFormapago(QStringLiteral("XX")); },
         {s("Ingrese la Forma de pago") + Q}},
    });
}

// Lista collects r3, r14 and the missing payment method in order, while PrimeraFalta returns r3
// alone. Once 166 is filled, the first fault becomes r14.
TEST_F(Rules, ModeTwoStopsAtTheFirstFaultAndModeZeroListsAll) {
    cleanReturn(3);
    set(166, "");
    set(168, "");
    // An empty payment method yields the same line as the "XX" value in the previous test.
    engine().FormaDePagoZEP1().setFormapago(QString());
    EXPECT_EQ(faults(Modo::Lista), (QStringList{r3, r14, s("Ingrese la Forma de pago") + Q}));
    EXPECT_EQ(faults(Modo::PrimeraFalta), QStringList{r3});
    set(166, "1,500");
    EXPECT_EQ(faults(Modo::PrimeraFalta), QStringList{r14});
}

} // namespace
} // namespace validation_test
