/*
 * Holds the return's validation rules as one table built on first use, and renders a failing
 * rule's line. Each entry carries its number, a section, an income-type mask, an optional group
 * condition, the failing condition, the message, a suffix, a later rule number (0 for none) and an
 * optional tail that adds computed text. The conditions read the return only through RuleContext,
 * so any value they need must come from it. Entries are pushed in the order rules() hands them
 * out, and numbers are not unique: 18 and 52 each appear twice.
 */
#include "returnform/validation/rules.h"

#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "returnform/validation/rule_context.h"

#include <array>
#include <vector>

namespace returnform::validation {

// The tail, when set, adds context-computed text between the fixed message and the suffix, as with
// rules 16, 21 and 23, whose messages end in "S/. " awaiting the amount.
QString Rule::line(const RuleContext& context) const {
    QString text = message.toString();
    if (tail)
        text += tail(context);
    text += suffixText(suffix);
    return text;
}

namespace {

using Ctx = RuleContext;
using vb::Decimal;

const Decimal kZero;

bool blank(const Ctx& c, int n) {
    return c.vacio(n);
}
bool filled(const Ctx& c, int n) {
    return !c.vacio(n);
}
bool trimmedEmpty(const QString& text) {
    return vb::Trim(text).isEmpty();
}

// Capital rules 6 and 7 look at the co-ownership question only when there is first-category rent.
bool capitalRent(const Ctx& c) {
    return c.vale(100) > kZero || c.vale(102) > kZero;
}

// The prior-year credit balance assistant holds a remainder that is not negative.
bool priorYearRemainder(const Ctx& c) {
    // For example 563 = 100, 564 = 150 and 565 = 0 give -50, so no remainder is asked for in 566
    // or 567; all three blank also gives false.
    return !c.asistenteVacio() && c.remanente() >= kZero;
}

bool representative(const Ctx& c) {
    // Option 2 of OptElabora puts rules 29 to 35 under check.
    return c.opcion(OptionGroup::OptElabora, 2);
}

// Anything entered about a spouse puts the whole spouse block under check.
bool spouseBlock(const Ctx& c) {
    // "__/__/____" is the masked field's empty text, so typing any digit of the date opens the
    // block.
    if (c.opcion(OptionGroup::optPor, 2) || c.fechaNacimiento() != u"__/__/____" ||
        !trimmedEmpty(c.tipoDoc(235)))
        return true;
    for (int n : {814, 815, 890, 236})
        if (filled(c, n))
            return true;
    return false;
}

bool isRuc(const Ctx& c, int combo) {
    // Compares the combo's first two characters only, so any text starting "06" counts.
    return c.codigoTipo(combo) == u"06";
}

// Box 122 against the highest foreign-source credit allowed ("" counts as 0).
QString limit122Text(const Ctx& c) {
    // An empty limit becomes "0", so a filled 122 above zero fails rule 16 and the message shows 0
    // as the limit.
    const QString limit = c.limite122();
    return limit.isEmpty() ? QStringLiteral("0") : limit;
}

// Box 517 times a fixed factor, rounded to no decimals; rule 21's check and its tail both call
// this, so the amount shown is the one compared.
Decimal donationLimit(const Ctx& c) {
    return (c.vale(517) * Decimal::fromRaw(1000)).round(0);
}

// One row of the detail of rents paid: document-type combo, number, annual amount and name.
struct LandlordRow {
    // t is the document-type combo's box, d the number, a the annual amount and r the name,
    // matching the box numbers in the messages.
    int t, d, a, r;
    // One message per step, step 1 first.
    std::array<QStringView, 8> messages;
    Suffix typeSuffix; // the third row's type message stands alone
};

// Kept in static storage because appendLandlordRow's lambdas capture rows by reference; rows built
// as temporaries would leave them dangling.
const std::array<LandlordRow, 3> kLandlordRows = {{
    {204,
     208,
     212,
     819,
     {u"Ingrese el nombre o razón social en detalle de alquileres",
      u"Ingrese el tipo de documento casilla 204", u"Ingrese el número de documento casilla 208",
      u"El número de documento de la casilla 208 no es válido",
      u"El número de RUC de la casilla 208  no es válido",
      u"El número de documento de la casilla 208  no es válido",
      u"Ingrese el monto anual del alquiler casilla 212",
      u"El Monto anual del alquiler de la casilla 212 debe ser mayor a cero"},
     Suffix::N},
    {205,
     209,
     213,
     820,
     {u"Ingrese el nombre o razón social en detalle de alquileres",
      u"Ingrese el tipo de documento casilla 205", u"Ingrese el número de documento casilla 209",
      u"El número de documento de la casilla 209 no es válido",
      u"El número de RUC de la casilla 209 no es válido",
      u"El número de documento de la casilla 209 no es válido",
      u"Ingrese el monto anual del alquiler casilla 213",
      u"El Monto anual del alquiler de la casilla 213 debe ser mayor a cero"},
     Suffix::N},
    {206,
     211,
     214,
     821,
     {u"Ingrese el nombre o razón social en detalle de alquileres",
      u"Ingrese el tipo de documento casilla 206", u"Ingrese el número de documento casilla 211",
      u"El número de documento de la casilla 211 no es válido",
      u"El número de RUC de la casilla 211  no es válido",
      u"El número de documento de la casilla 211 no es válido",
      u"Ingrese el monto anual del alquiler casilla 214",
      u"El Monto anual del alquiler de la casilla 214 debe ser mayor a cero"},
     Suffix::None},
}};

// A row is examined when it holds any datum. Every row is examined on its own: a third landlord
// with data is checked even when the second row is empty.
bool rowHoldsData(const Ctx& c, const LandlordRow& row) {
    // Spaces alone in the combo count as empty; number, amount and name count when not blank.
    return !trimmedEmpty(c.tipoDoc(row.t)) || filled(c, row.d) || filled(c, row.a) || filled(c, row.r);
}

// The eight steps of a landlord row as rules first, first + 1, ... first + 7.
void appendLandlordRow(std::vector<Rule>& rules, int first, const LandlordRow& row) {
    const auto group = [&row](const Ctx& c) { return rowHoldsData(c, row); };
    // Step s gets number first + s - 1, and a target step k becomes first + k - 1; for the second
    // row (first 64), step 3 is rule 66 with target 69, and 0 keeps no target.
    const auto rule = [&](int step, std::function<bool(const Ctx&)> condition, int skipsThroughStep = 0) {
        // Only the type message takes the row's own suffix; the others all take N.
        const Suffix suffix = step == 2 ? row.typeSuffix : Suffix::N;
        rules.push_back({first + step - 1, 10, kTodos, group, std::move(condition), row.messages[step - 1],
                         suffix, skipsThroughStep == 0 ? 0 : first + skipsThroughStep - 1});
    };
    rule(1, [&row](const Ctx& c) { return blank(c, row.r); });
    rule(2, [&row](const Ctx& c) { return trimmedEmpty(c.tipoDoc(row.t)); });
    // Steps 3 and 4, the blank and the invalid number, both name step 6, the last of the number
    // checks, as their target.
    rule(
        3, [&row](const Ctx& c) { return blank(c, row.d); }, 6);
    // Validity is asked with the combo's two-character code and the untrimmed number, and is
    // cached per pair in the context.
    rule(
        4, [&row](const Ctx& c) { return !c.numDocValido(c.codigoTipo(row.t), c.text(row.d)); }, 6);
    // Only a type coded "06" gets the RUC check.
    rule(5, [&row](const Ctx& c) { return isRuc(c, row.t) && !c.rucValido(c.text(row.d)); });
    rule(6, [&row](const Ctx& c) {
        const QString& d = c.text(row.d);
        // A non-RUC number that is numeric and zero, such as "0000", fails; the numeric test sees
        // the raw text and Val sees the trimmed one.
        return !isRuc(c, row.t) && vb::IsNumeric(d) && vb::Val(vb::Trim(d)).isZero();
    });
    // Step 7 (amount blank) names step 8 as target; step 8 catches an amount typed as zero, such
    // as "0".
    rule(
        7, [&row](const Ctx& c) { return blank(c, row.a); }, 8);
    rule(8, [&row](const Ctx& c) { return c.vale(row.a).isZero(); });
}

bool noRentDetail(const Ctx& c) {
    // Names, numbers and amounts of all three rows must be blank, and every combo empty after
    // trimming, for rule 63 to fire.
    for (int n : {819, 820, 821, 208, 209, 211, 212, 213, 214})
        if (filled(c, n))
            return false;
    for (int combo : {204, 205, 206})
        if (!trimmedEmpty(c.tipoDoc(combo)))
            return false;
    return true;
}

bool paysByCheque(const Ctx& c) {
    // Rules 81 to 84 apply only when the payment method is exactly "C".
    return c.formaPago() == u"C";
}

std::vector<Rule> buildRules() {
    std::vector<Rule> r;
    // 86 entries are pushed: numbers 1 to 84 plus the second 18 and the second 52.
    r.reserve(90);
    // clang-format off

    // 1. E-mail address.
    r.push_back({1, 1, kTodos, {},
        [](const Ctx& c) { return !c.correo().isEmpty() && !c.correoValido(); },
        u"Ingrese correctamente el correo electrónico", Suffix::A});

    // 2. Capital income.
    r.push_back({2, 2, kConCapital, {}, [](const Ctx& c) { return blank(c, 100) && blank(c, 102); },
        u"Ingrese información por lo menos en una de estas casillas 100 y 102 (casillas ubicadas en el rubro "
        u"Rentas de Capital)"});
    r.push_back({3, 2, kConCapital, {}, [](const Ctx& c) { return blank(c, 166); },
        u"Ingrese el importe a pagar de Rentas de Capital - Casilla 166", Suffix::B});
    // Both boxes must be filled, so a blank 164 never fails this; 166 = 500 against 164 = 400
    // does.
    r.push_back({4, 2, kConCapital, {},
        [](const Ctx& c) { return filled(c, 164) && filled(c, 166) && c.vale(166) > c.vale(164); },
        u"El Importe a pagar por Rentas de Capital (casilla 166) no puede ser mayor al saldo de la deuda "
        u"tributaria (casilla 164) (casillas ubicadas en el rubro Determinación de la deuda)"});
    // Only a positive 159 asks for the indicator in 160.
    r.push_back({5, 2, kConCapital, {},
        [](const Ctx& c) { return filled(c, 159) && blank(c, 160) && c.vale(159) > kZero; },
        u"Seleccione Indicador de Utilización de Saldo a Favor de Rentas de Capital casilla 160 (casilla "
        u"ubicada en el rubro Determinación de la deuda - Rentas de Capital)  "});
    // Without rent in 100 or 102, the co-ownership question is not required.
    r.push_back({6, 2, kConCapital, capitalRent, [](const Ctx& c) { return c.ninguna(OptionGroup::optCondomino); },
        u"Debe indicar si las rentas declaradas de primera categoría, incluyen la obtenida en condominio",
        Suffix::C});
    r.push_back({7, 2, kConCapital, capitalRent,
        [](const Ctx& c) { return c.opcion(OptionGroup::optCondomino, 1) && c.condominos() <= 0; },
        u"Debe indicar los condóminos", Suffix::C});
    // Has no capitalRent group, so it fires on co-owners whenever 100 and 102 are both blank.
    r.push_back({8, 2, kConCapital, {},
        [](const Ctx& c) { return blank(c, 100) && blank(c, 102) && c.condominos() > 0; },
        u"No debe indicar condóminos ya que no ha ingresado información de primera categoría", Suffix::C});
    r.push_back({9, 2, kConCapital, {}, [](const Ctx& c) { return c.ninguna(OptionGroup::optPor); },
        u"Indique si la declaración es personal o sociedad conyugal "});
    // Masked kCapital where its neighbours use kConCapital; rule 24 under kTrabajo asks for 567
    // instead, and rule 26 under kAmbos asks for both.
    r.push_back({10, 2, kCapital, {}, [](const Ctx& c) { return priorYearRemainder(c) && blank(c, 566); },
        u"Debe registrar valor en la casilla 566", Suffix::D});

    // 3. Work and foreign-source income.
    r.push_back({11, 3, kConTrabajo, {},
        [](const Ctx& c) { return trimmedEmpty(c.profesion()) && (filled(c, 107) || filled(c, 108)); },
        u"Ingrese la ocupación del declarante ", Suffix::A});
    r.push_back({12, 3, kConTrabajo, {},
        [](const Ctx& c) { return (filled(c, 127) || filled(c, 130)) && blank(c, 107) && blank(c, 108); },
        u"Ingrese información en las casillas 107 o 108 (casillas ubicadas en el rubro Rentas de Trabajo y/o "
        u"Fuente Extranjera)"});
    r.push_back({13, 3, kConTrabajo, {},
        [](const Ctx& c) { return blank(c, 107) && blank(c, 108) && blank(c, 116); },
        u"Ingrese información por lo menos en una de estas casillas 107, 108 y 116 (casillas ubicadas en el "
        u"rubro Rentas de Trabajo)"});
    r.push_back({14, 3, kConTrabajo, {}, [](const Ctx& c) { return blank(c, 168); },
        u"Ingrese el importe a pagar de Rentas de Trabajo y/o Fuente Extranjera - Casilla 168", Suffix::B});
    r.push_back({15, 3, kConTrabajo, {},
        [](const Ctx& c) { return filled(c, 146) && filled(c, 168) && c.vale(168) > c.vale(146); },
        u"El Importe a pagar por Rentas de Trabajo (casilla 168) no puede ser mayor al saldo de la deuda "
        u"tributaria (casilla 146) (casillas ubicadas en el rubro Determinación de la deuda)."});
    // The limit text goes through Val, so limit "1500" with 122 = 1600 fails, and the tail prints
    // the same text after "S/. ".
    r.push_back({16, 3, kConTrabajo, {},
        [](const Ctx& c) { return filled(c, 122) && vb::Val(limit122Text(c)) < c.vale(122); },
        u"El valor de la casilla 122 no puede ser mayor a S/. ", Suffix::B, 0, limit122Text});
    r.push_back({17, 3, kConTrabajo, {}, [](const Ctx& c) { return c.vale(122) > kZero && blank(c, 116); },
        u"Si ha ingresado crédito por fuente extranjera debe ingresar un valor en la casilla 116 (casilla "
        u"ubicada en el rubro Rentas de Trabajo y/o Fuente extranjera)"});
    // Tests the untrimmed text for emptiness rather than calling blank(), unlike rule 19, and
    // needs a credit in 122.
    const auto zero116WithCredit = [](const Ctx& c) {
        return !c.text(116).isEmpty() && c.vale(116).isZero() && c.vale(122) > kZero;
    };
    r.push_back({18, 3, kConTrabajo, {}, zero116WithCredit,
        u"El valor de la casilla 122 no puede ser mayor a  cero  (casilla ubicada en el rubro Determinación "
        u"de la deuda)"});
    // Shares number and condition with the previous entry but has its own message, no suffix and
    // target 19.
    r.push_back({18, 3, kConTrabajo, {}, zero116WithCredit,
        u"El valor de la casilla 116 no puede ser cero  (casilla ubicada en el rubro Rentas de Trabajo y/o "
        u"Fuente extranjera)", Suffix::None, 19});
    // Rule 19 covers a filled zero 116 with or without a credit in 122.
    r.push_back({19, 3, kConTrabajo, {}, [](const Ctx& c) { return filled(c, 116) && c.vale(116).isZero(); },
        u"El valor de la casilla 116 no puede ser cero  (casilla ubicada en el rubro Rentas de Trabajo y/o "
        u"Fuente Extranjera) "});
    r.push_back({20, 3, kConTrabajo, {},
        [](const Ctx& c) { return filled(c, 141) && blank(c, 140) && c.vale(141) > kZero; },
        u"Seleccione Indicador de Utilización de Saldo a Favor de Rentas de Trabajo casilla 140 (casilla "
        u"ubicada en el rubro Determinación de la deuda - Rentas de Trabajo y/o fuente extranjera) "});
    r.push_back({21, 3, kConTrabajo, {},
        [](const Ctx& c) {
            // Needs 517 and 519 filled and 519 positive before comparing with donationLimit.
            return filled(c, 517) && filled(c, 519) && c.vale(519) > kZero && c.vale(519) > donationLimit(c);
        },
        u"El valor ingresado en la casilla 519 no puede ser mayor al 10% del valor consignado en la casilla "
        u"517 --> S/. ", Suffix::E, 0,
        [](const Ctx& c) { return vb::Format(donationLimit(c), u"###,###,##0"); }});
    r.push_back({22, 3, kConTrabajo, {},
        [](const Ctx& c) { return (filled(c, 128) || filled(c, 131)) && blank(c, 111); },
        u"Ingrese información en la casilla 111 (casilla ubicada en el rubro Rentas de Trabajo y/o fuente "
        u"extranjera)"});
    // The tail prints 509 as a whole number with thousands separators, the amount that 522 was
    // compared with.
    r.push_back({23, 3, kConTrabajo, {}, [](const Ctx& c) { return filled(c, 522) && c.vale(522) > c.vale(509); },
        u"El valor ingresado en la casilla 522(ITF) no puede ser mayor a la Renta de cuarta categoría (casilla "
        u"509) --> S/. ", Suffix::F, 0,
        [](const Ctx& c) { return vb::Format(c.vale(509), u"###,###,##0"); }});
    r.push_back({24, 3, kTrabajo, {}, [](const Ctx& c) { return priorYearRemainder(c) && blank(c, 567); },
        u"Debe registrar valor en la casilla 567", Suffix::G});
    // Fires when both boxes hold a positive loss, whatever else is filled.
    r.push_back({25, 3, kAmbos, {}, [](const Ctx& c) { return c.vale(151) > kZero && c.vale(115) > kZero; },
        u"Debe registrar el total de pérdidas de ejercicios anteriores en la casilla 151(Rubro Rentas de "
        u"Capital) o en la casilla 115 (Rubro Rentas de Trabajo), NO en ambas casillas."});
    r.push_back({26, 3, kAmbos, {},
        [](const Ctx& c) { return priorYearRemainder(c) && (blank(c, 566) || blank(c, 567)); },
        u"Debe registrar valor en la casilla 566 y casilla 567", Suffix::H});

    // 4. Co-owners without capital income.
    r.push_back({27, 4, kSinCapital, {},
        [](const Ctx& c) { return c.opcion(OptionGroup::optCondomino, 1) || c.condominos() > 0; },
        u"No debe indicar condóminos", Suffix::C});

    // 5. Declarant and legal representative.
    r.push_back({28, 5, kTodos, {}, [](const Ctx& c) { return c.ninguna(OptionGroup::OptElabora); },
        u"Indique datos del declarante", Suffix::I});
    r.push_back({29, 5, kTodos, representative, [](const Ctx& c) { return trimmedEmpty(c.tipoDoc(301)); },
        u"Ingrese el tipo de documento del Representante Legal", Suffix::I});
    r.push_back({30, 5, kTodos, representative, [](const Ctx& c) { return blank(c, 302); },
        u"Ingrese número de documento del Representante Legal", Suffix::J, 32});
    // Rule 31 checks every document type through numDocValido; rule 32 adds the RUC check for code
    // "06".
    r.push_back({31, 5, kTodos, representative,
        [](const Ctx& c) { return !c.numDocValido(c.codigoTipo(301), c.text(302)); },
        u"El número de documento del Representante Legal no es válido", Suffix::I, 32});
    r.push_back({32, 5, kTodos, representative,
        [](const Ctx& c) { return isRuc(c, 301) && !c.rucValido(c.text(302)); },
        u"El número de RUC del Representante Legal no es válido", Suffix::I});
    // The representative's number is trimmed before comparing with the declarant, unlike rule 43,
    // which compares box 208 untrimmed.
    r.push_back({33, 5, kTodos, representative,
        [](const Ctx& c) { return isRuc(c, 301) && vb::Trim(c.text(302)) == c.declarante(); },
        u"El número de documento del representante legal no puede ser igual al del declarante", Suffix::I});
    // Either surname is enough.
    r.push_back({34, 5, kTodos, representative, [](const Ctx& c) { return blank(c, 811) && blank(c, 812); },
        u"Ingrese Apellido Paterno o Apellido Materno del Representante Legal", Suffix::J});
    r.push_back({35, 5, kTodos, representative, [](const Ctx& c) { return blank(c, 813); },
        u"Ingrese Nombres del Representante Legal", Suffix::J});

    // 6. Exempt and non-taxable income.
    r.push_back({36, 6, kTodos, {}, [](const Ctx& c) { return c.ninguna(OptionGroup::optExonera); },
        u"Indique si tiene rentas exoneradas", Suffix::K});
    r.push_back({37, 6, kTodos, {}, [](const Ctx& c) { return c.ninguna(OptionGroup::optInafecta); },
        u"Indique si tiene rentas Inafectas", Suffix::K});
    // Option 1 of optExonera requires box 200, and option 1 of optInafecta requires box 201.
    r.push_back({38, 6, kTodos, {},
        [](const Ctx& c) { return c.opcion(OptionGroup::optExonera, 1) && blank(c, 200); },
        u"Debe ingresar la casilla 200", Suffix::L});
    r.push_back({39, 6, kTodos, {},
        [](const Ctx& c) { return c.opcion(OptionGroup::optInafecta, 1) && blank(c, 201); },
        u"Debe ingresar la casilla 201", Suffix::L});

    // 7. The question on rents paid.
    r.push_back({40, 7, kTodos, {}, [](const Ctx& c) { return c.ninguna(OptionGroup::optInmueble); },
        u"Señale si ha pagado usted alquiler por algún bien mueble o inmueble durante el ejercicio", Suffix::M});

    // 8. Landlords' numbers against each other (whole combo texts, untrimmed box texts) and against
    // the declarant.
    r.push_back({41, 8, kTodos, {},
        [](const Ctx& c) {
            return filled(c, 208) && c.tipoDoc(205) == c.tipoDoc(204) && c.text(209) == c.text(208);
        },
        u"Los números de documento de la casilla 208 y la casilla 209 no pueden ser iguales", Suffix::N, 42});
    // Each pair of rows is compared only when the earlier row's number is filled and both combo
    // texts match.
    r.push_back({42, 8, kTodos, {},
        [](const Ctx& c) {
            return filled(c, 208) && c.tipoDoc(206) == c.tipoDoc(204) && c.text(211) == c.text(208);
        },
        u"Los números de documento de la casilla 208 y la casilla 211 no pueden ser iguales", Suffix::N});
    // Compares box 208 untrimmed with the declarant, so a number with a leading space does not
    // match.
    r.push_back({43, 8, kTodos, {},
        [](const Ctx& c) { return filled(c, 208) && isRuc(c, 204) && c.text(208) == c.declarante(); },
        u"El número de RUC de la casilla 208 no puede ser igual al del declarante", Suffix::N});
    r.push_back({44, 8, kTodos, {},
        [](const Ctx& c) {
            return filled(c, 209) && c.tipoDoc(206) == c.tipoDoc(205) && c.text(211) == c.text(209);
        },
        u"Los números de documento de la casilla 209 y la casilla 211 no pueden ser iguales", Suffix::N});
    r.push_back({45, 8, kTodos, {},
        [](const Ctx& c) { return filled(c, 209) && isRuc(c, 205) && c.text(209) == c.declarante(); },
        u"El número de RUC de la casilla 209 no puede ser igual al del declarante", Suffix::N});
    r.push_back({46, 8, kTodos, {},
        [](const Ctx& c) { return filled(c, 211) && isRuc(c, 206) && c.text(211) == c.declarante(); },
        u"El número de RUC de la casilla 211 no puede ser igual al del declarante", Suffix::N});

    // 9. Spouse.
    r.push_back({47, 9, kTodos, spouseBlock, [](const Ctx& c) { return blank(c, 814) && blank(c, 815); },
        u"Ingrese Apellido Paterno o el Apellido Materno del Cónyuge", Suffix::P});
    r.push_back({48, 9, kTodos, spouseBlock, [](const Ctx& c) { return blank(c, 890); },
        u"Ingrese Nombres del cónyuge", Suffix::P});
    r.push_back({49, 9, kTodos, spouseBlock, [](const Ctx& c) { return trimmedEmpty(c.tipoDoc(235)); },
        u"Ingrese el tipo de documento del cónyuge", Suffix::P});
    // Rule 50 trims box 236 before comparing, as rule 33 does.
    r.push_back({50, 9, kTodos, spouseBlock,
        [](const Ctx& c) { return isRuc(c, 235) && vb::Trim(c.text(236)) == c.declarante(); },
        u"El número de RUC del cónyuge no puede ser igual al del declarante", Suffix::P});
    r.push_back({51, 9, kTodos, spouseBlock, [](const Ctx& c) { return blank(c, 236); },
        u"Ingrese número de documento del cónyuge", Suffix::P, 53});
    // The two rules numbered 52 split on the type code, so at most one of them can fire for given
    // data, each with its own message.
    r.push_back({52, 9, kTodos, spouseBlock,
        [](const Ctx& c) { return isRuc(c, 235) && !c.numDocValido(c.codigoTipo(235), c.text(236)); },
        u"El número de RUC del cónyuge no es válido", Suffix::P, 53});
    r.push_back({52, 9, kTodos, spouseBlock,
        [](const Ctx& c) { return !isRuc(c, 235) && !c.numDocValido(c.codigoTipo(235), c.text(236)); },
        u"El número de documento del cónyuge no es válido", Suffix::P, 53});
    // Rule 53 adds the RUC check after the document check of rule 52.
    r.push_back({53, 9, kTodos, spouseBlock,
        [](const Ctx& c) { return isRuc(c, 235) && !c.rucValido(c.text(236)); },
        u"El número de RUC del Cónyuge no es válido", Suffix::P});
    // The check receives the field text as is, the masked empty text included, whenever any spouse
    // datum opens the block.
    r.push_back({54, 9, kTodos, spouseBlock, [](const Ctx& c) { return !c.fechaNacimientoValida(); },
        u"La fecha de nacimiento del Cónyuge no es valida", Suffix::P});

    // 10. Landlord rows and the rent detail.
    appendLandlordRow(r, 55, kLandlordRows[0]);
    // Rule 63 sits between the first landlord row (55 to 62) and the other rows, so the table's
    // order matches its numbers.
    r.push_back({63, 10, kTodos, {},
        [](const Ctx& c) { return c.opcion(OptionGroup::optInmueble, 1) && noRentDetail(c); },
        u"Ingrese detalle de Alquileres de Bienes Inmuebles ", Suffix::N});
    // The second row takes 64 to 71 and the third 72 to 79.
    appendLandlordRow(r, 64, kLandlordRows[1]);
    appendLandlordRow(r, 72, kLandlordRows[2]);

    // 11. Payment method.
    r.push_back({80, 11, kTodos, {},
        [](const Ctx& c) { return c.formaPago() != u"E" && c.formaPago() != u"C"; },
        u"Ingrese la Forma de pago", Suffix::Q, 84});
    // "XX" after trimming fails this rule as no bank chosen.
    r.push_back({81, 11, kTodos, paysByCheque, [](const Ctx& c) { return vb::Trim(c.banco()) == u"XX"; },
        u"Ingrese el banco", Suffix::Q});
    r.push_back({82, 11, kTodos, paysByCheque, [](const Ctx& c) { return trimmedEmpty(c.numCheque()); },
        u"Ingrese el Número del cheque", Suffix::Q});
    r.push_back({83, 11, kTodos, paysByCheque,
        [](const Ctx& c) {
            // Only empty or the exact text "0" fails; "0.00" or "00" passes this rule.
            const QString amount = vb::Trim(c.importe());
            return amount.isEmpty() || amount == u"0";
        },
        u"No puede girar un cheque con monto cero", Suffix::Q});
    // Unlike rule 83, this uses IsNumeric and Val, so "000" fails here.
    r.push_back({84, 11, kTodos, paysByCheque,
        [](const Ctx& c) { return vb::IsNumeric(c.numCheque()) && vb::Val(c.numCheque()).isZero(); },
        u"El número de cheque no puede ser cero", Suffix::Q});
    // clang-format on
    return r;
}

} // namespace

std::span<const Rule> rules() {
    // Built once on first call through thread-safe initialization of the local static; the span
    // stays valid for the rest of the program.
    static const std::vector<Rule> table = buildRules();
    return table;
}

} // namespace returnform::validation
