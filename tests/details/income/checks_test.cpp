/*
 * Table-driven tests of the income-detail checks: ValidaCab for the payer header, Repetido for a
 * payer already stored under a box, ValidaDet for a payment voucher, Valida_Datos for the other
 * boxes' entries, Valida_FechadeDonacion, and the key and format helpers from entry_rules. Each
 * case clears the shell's messages, calls one check and compares two things: the field it returns
 * for focus (nullopt when the entry passes) and the last message, read through ultimo().
 * IncomeFixture supplies the database, the test shell and hoy(). Cases are listed in the order the
 * checks run, so each case passes every check before the one it breaks.
 */
#include "details/income/checks.h"
#include "details/income/entry_rules.h"
#include "tests/support/income_fixture.h"

namespace details::income {
namespace {

using fixtures::hoy;
using fixtures::ruc;

class Checks : public fixtures::IncomeFixture {};

// One ValidaCab case: payer document type and number, the four name texts, the field expected back
// and the message expected last (empty when none is shown).
struct CabCase {
    const char* name;
    std::optional<int> tipo;
    QString numero;
    std::array<QString, 4> nombres;
    std::optional<CampoCab> campo;
    QString mensaje;
};

// The checks run in this order: own RUC, RUC length, RUC digit, business name, document length,
// surnames, given names. Types 80 and 99 pass with blank names, and 99 passes even with no number.
TEST_F(Checks, ValidaCabInOrder) {
    const QString own = fixtures::kDeclarante;
    const QString otro = ruc(QStringLiteral("2010006660"));
    QString malo = otro;
    // Bumps the eleventh character by one modulo 10 (3 becomes 4, 9 becomes 0), so the number
    // fails only the digit check.
    malo[10] = QChar(u'0' + (otro[10].digitValue() + 1) % 10);
    const std::vector<CabCase> cases{
        {"own ruc", 6, own, {"", "", "", "X"}, CampoCab::Numero, "El RUC es igual al del declarante"},
        {"short ruc", 6, "2010006", {"", "", "", "X"}, CampoCab::Numero, "La longitud del RUC no es válida"},
        {"bad digit", 6, malo, {"", "", "", "X"}, CampoCab::Numero, "El número de RUC no es válido"},
        {"no business name", 6, otro, {"", "", "", ""}, CampoCab::Razon, "Debe ingresar la razón social"},
        {"company passes", 6, otro, {"", "", "", "ACME"}, std::nullopt, ""},
        {"dni short",
         1,
         "1234",
         {"A", "B", "C", ""},
         CampoCab::Numero,
         "La longitud del documento  no es válida"},
        {"no surnames",
         1,
         "12345678",
         {"", " ", "JUAN", ""},
         CampoCab::Paterno,
         "Debe ingresar el apellido paterno o el apellido materno"},
        {"only maternal, no names",
         1,
         "12345678",
         {"", "ROJAS", "", ""},
         CampoCab::Nombres,
         "Debe ingresar los nombres"},
        {"only maternal passes", 1, "12345678", {"", "ROJAS", "ANA", ""}, std::nullopt, ""},
        {"type 80 passes", 80, "C0000001", {"", "", "", ""}, std::nullopt, ""},
        {"type 99 passes", 99, "", {"", "", "", ""}, std::nullopt, ""},
    };
    for (const CabCase& c : cases) {
        shell().clearMessages();
        Pagador p{c.tipo, c.numero, c.nombres};
        EXPECT_EQ(ValidaCab(database(), p, true, own, QStringLiteral("T")), c.campo) << c.name;
        EXPECT_EQ(ultimo(), c.mensaje) << c.name;
    }
    // With the flag false, the declarant's own RUC is accepted, so at least the own-RUC check runs
    // only when the flag is true.
    EXPECT_EQ(ValidaCab(database(), Pagador{6, own, {}}, false, own, QStringLiteral("T")), std::nullopt);
}

// Box 107 holds two payers. A hit needs the same box, type and number. The type-99 row stores '0',
// yet an empty number still matches it. With the flag false, the hit is returned without any
// message.
TEST_F(Checks, RepetidoFindsThePayerOfTheBoxByTypeAndNumber) {
    database().execute(QStringLiteral(
        "INSERT INTO [TMP_F7718RETCAB] ([fec_donacion], [casilla], [tip_doc_ret], [num_doc_ret]) "
        "VALUES ('1899-01-01', '107', 6, '20100066603'), ('1899-01-01', '107', 99, '0')"));
    EXPECT_TRUE(Repetido(database(), QStringLiteral("107"), 6, QStringLiteral("20100066603"), true,
                         QStringLiteral("T")));
    EXPECT_EQ(ultimo(), QStringLiteral("Ya se ingresó este tipo y número de documento"));
    EXPECT_EQ(shell().messages().back().title, QStringLiteral("T"));
    EXPECT_FALSE(Repetido(database(), QStringLiteral("108"), 6, QStringLiteral("20100066603"), true,
                          QStringLiteral("T")));
    EXPECT_FALSE(Repetido(database(), QStringLiteral("107"), 1, QStringLiteral("20100066603"), true,
                          QStringLiteral("T")));
    shell().clearMessages();
    EXPECT_TRUE(Repetido(database(), QStringLiteral("107"), 99, QString(), false, QStringLiteral("T")));
    EXPECT_TRUE(shell().messages().empty());
}

// One ValidaDet case: payer type, the voucher, and the field and message expected.
struct DetCase {
    const char* name;
    int tipoPagador;
    Comprobante c;
    std::optional<CampoDet> campo;
    QString mensaje;
};

// The leading code of each voucher type text matters. A receipt stored with tip_cp 2 is found as a
// duplicate of kRecibo, and the amount limit differs between the two types.
const QString kRecibo = QStringLiteral("02     RECIBO POR HONORARIOS");
const QString kNota = QStringLiteral("07     NOTA DE CREDITO");

Comprobante voucher(QString periodo, QString tipo, QString serie, QString numero, QString fecha,
                    QString importe) {
    return {periodo, tipo, serie, numero, fecha, importe};
}

// The period comes first (month 13 fails), then type, series, number (empty, then all zeros), the
// date (invalid, later than hoy(), later than the period's month), the E-series date rule, and the
// amount. An E series passes on 20/10/2008 but not on 19/10/2008, while a numeric series passes on
// either date. A series that is not numeric must start with E. Twelve integer digits pass for a
// receipt but not for a credit note. A type-99 payer needs only the period and the amount.
TEST_F(Checks, ValidaDetElevenChecksInOrder) {
    const std::vector<DetCase> cases{
        {"period month 13", 6, voucher("13/2009", kRecibo, "0001", "00000001", "01/01/2009", "10"),
         CampoDet::Periodo, "¡El Período  no es Válido! "},
        {"no type", 6, voucher("01/2009", "", "0001", "1", "01/01/2009", "10"), CampoDet::Tipo,
         "Elija el tipo del comprobante de pago"},
        {"series E1", 6, voucher("01/2009", kRecibo, "E1", "1", "01/01/2009", "10"), CampoDet::Serie,
         "El número de serie del comprobante de pago no es válido"},
        {"empty number", 6, voucher("01/2009", kRecibo, "0001", "", "01/01/2009", "10"), CampoDet::Numero,
         "El número del comprobante de pago no es válido"},
        {"zero number", 6, voucher("01/2009", kRecibo, "0001", "00000000", "01/01/2009", "10"),
         CampoDet::Numero, "El número del  comprobante de pago no puede ser cero"},
        {"bad date", 6, voucher("02/2009", kRecibo, "0001", "1", "31/02/2009", "10"), CampoDet::Fecha,
         "La fecha no es válida"},
        {"future date", 6, voucher("12/2009", kRecibo, "0001", "1", "16/03/2010", "10"), CampoDet::Fecha,
         "La fecha es mayor a la fecha del sistema"},
        {"date after period", 6, voucher("11/2009", kRecibo, "0001", "1", "31/12/2009", "10"),
         CampoDet::Fecha, "La fecha del comprobante de pago no puede ser mayor al período tributario"},
        {"date in period", 6, voucher("12/2009", kRecibo, "0001", "1", "31/12/2009", "10"), std::nullopt, ""},
        {"E001 on 20/10/2008", 6, voucher("01/2009", kRecibo, "E001", "1", "20/10/2008", "10"), std::nullopt,
         ""},
        {"0E01 on 20/10/2008", 6, voucher("01/2009", kRecibo, "0E01", "1", "20/10/2008", "10"),
         CampoDet::Serie, "Si la serie no es númerica el documento debe empezar con la letra E"},
        {"E001 on 19/10/2008", 6, voucher("01/2009", kRecibo, "E001", "1", "19/10/2008", "10"),
         CampoDet::Serie, "Número de serie no corresponde al período tributario"},
        {"0001 before", 6, voucher("01/2009", kRecibo, "0001", "1", "19/10/2008", "10"), std::nullopt, ""},
        {"amount not numeric", 6, voucher("01/2009", kRecibo, "0001", "1", "01/01/2009", "abc"),
         CampoDet::Importe, "Ingrese el valor total del comprobante de pago"},
        {"amount zero", 6, voucher("01/2009", kRecibo, "0001", "1", "01/01/2009", ".00"), CampoDet::Importe,
         "El valor total del comprobante de pago debe ser mayor a cero"},
        {"12 digits receipt", 6, voucher("01/2009", kRecibo, "0001", "1", "01/01/2009", "123456789012.50"),
         std::nullopt, ""},
        {"12 digits credit note", 6, voucher("01/2009", kNota, "0001", "1", "01/01/2009", "123456789012.50"),
         CampoDet::Importe, "El valor total del comprobante de pago es invalido"},
        {"consolidated needs period and amount", 99, voucher("01/2009", "", "", "", "__/__/____", "10"),
         std::nullopt, ""},
    };
    for (const DetCase& c : cases) {
        shell().clearMessages();
        EXPECT_EQ(ValidaDet(database(), QStringLiteral("107"), c.tipoPagador, QStringLiteral("20100066603"),
                            c.c, true, hoy(), QStringLiteral("T")),
                  c.campo)
            << c.name;
        EXPECT_EQ(ultimo(), c.mensaje) << c.name;
    }
}

// Period 01/2009 matches per_tri '200901'. The amounts differ (10 against 100.00) and the voucher
// is still a duplicate, so the amount is not part of the key while the issue date is. A duplicate
// returns Ninguno with a message, and only when the flag is true.
TEST_F(Checks, ValidaDetDuplicateOnlyForANewVoucherAndByItsDate) {
    database().execute(QStringLiteral("INSERT INTO [TMP_F7716RETDET] ([casilla], [tip_doc_ret], "
                                      "[num_doc_ret], [per_tri], [tip_cp], [num_serie_cp], "
                                      "[num_cp], [fec_emision_cp], [mto_imp_cp]) VALUES ('107', 6, "
                                      "'20100066603', '200901', 2, '0001', '00000001', "
                                      "'2009-01-05', '100.00')"));
    const Comprobante same = voucher("01/2009", kRecibo, "0001", "00000001", "05/01/2009", "10");
    EXPECT_EQ(ValidaDet(database(), "107", 6, "20100066603", same, true, hoy(), "T"), CampoDet::Ninguno);
    EXPECT_EQ(ultimo(), QStringLiteral("Ya se ingresó este comprobante de pago"));
    EXPECT_EQ(ValidaDet(database(), "107", 6, "20100066603", same, false, hoy(), "T"), std::nullopt);
    const Comprobante otherDate = voucher("01/2009", kRecibo, "0001", "00000001", "06/01/2009", "10");
    EXPECT_EQ(ValidaDet(database(), "107", 6, "20100066603", otherDate, true, hoy(), "T"), std::nullopt);
}

// One Valida_Datos case: box, entry, whether it is new, donees already stored, and the field and
// message expected.
struct OtraCase {
    const char* name;
    QString casilla;
    OtraEntrada e;
    bool nuevo;
    int donees;
    std::optional<CampoOtras> campo;
    QString mensaje;
};

// The default labels serve the boxes other than 519. Box 519 passes its donee labels.
OtraEntrada entrada(QString rucText, QString razon, QString periodo, QString fecha, QString monto,
                    std::array<QString, 3> labels = {"RUC", "Razón Social", "Monto"}) {
    return {rucText, razon, periodo, fecha, monto, labels};
}

// In box 519, a new entry is refused once 50 donees are stored, while 49 stored, or changing one
// of the 50, passes. The RUC is checked next (missing, not eleven digits, bad digit, the
// declarant's own, with a box-specific message). After that come the period (only for a new
// entry), the name and the donation date, which must fall in 2009 and is checked even on a change.
// The amount comes last: zero fails, and at most 10 integers and 2 decimals are allowed.
TEST_F(Checks, ValidaDatosInOrder) {
    const QString banco = ruc(QStringLiteral("2010006660"));
    QString malo = banco;
    malo[10] = QChar(u'0' + (banco[10].digitValue() + 1) % 10);
    const std::array<QString, 3> donee{"RUC de la entidad beneficiaria", "Nombre", "Monto de la donación"};
    const std::vector<OtraCase> cases{
        {"50 donees", "519", entrada(banco, "X", "", "01/02/2009", "10", donee), true, 50, CampoOtras::Ruc,
         "Sólo se permite registrar hasta 50 donantes"},
        {"49 donees", "519", entrada(banco, "X", "", "01/02/2009", "10", donee), true, 49, std::nullopt, ""},
        {"50 donees, changing one", "519", entrada(banco, "X", "", "01/02/2009", "10", donee), false, 50,
         std::nullopt, ""},
        {"no ruc", "519", entrada("", "X", "", "01/02/2009", "10", donee), true, 0, CampoOtras::Ruc,
         "Registre el RUC de la entidad beneficiaria"},
        {"ruc of 10", "522", entrada("2010006660", "X", "", "", "10"), true, 0, CampoOtras::Ruc,
         "La longitud del RUC debe ser de once dígitos"},
        {"bad digit", "522", entrada(malo, "X", "", "", "10"), true, 0, CampoOtras::Ruc,
         "El número de RUC no es válido"},
        {"own ruc 522", "522", entrada(fixtures::kDeclarante, "X", "", "", "10"), true, 0, CampoOtras::Ruc,
         "El RUC de la Entidad Bancaria / Financiera no debe ser igual al RUC del declarante "},
        {"own ruc 519", "519", entrada(fixtures::kDeclarante, "X", "", "01/02/2009", "10", donee), true, 0,
         CampoOtras::Ruc, "El RUC de la entidad beneficiaria no debe ser igual al RUC del declarante "},
        {"no month", "108", entrada("", "", "__/2009", "", "10"), true, 0, CampoOtras::Periodo,
         "¡El Período tributario no es Válido! "},
        {"month 13", "130", entrada("", "", "13/2009", "", "10"), true, 0, CampoOtras::Periodo,
         "¡El Período tributario no es Válido! "},
        {"period not tested on change", "130", entrada("", "", "13/2009", "", "10"), false, 0, std::nullopt,
         ""},
        {"no name", "522", entrada(banco, " ", "", "", "10"), true, 0, CampoOtras::Razon,
         "Debe registrar la Razón Social"},
        {"donation 2008", "519", entrada(banco, "X", "", "31/12/2008", "10", donee), true, 0,
         CampoOtras::Fecha, "La Fecha de donación no es válida"},
        {"donation empty", "519", entrada(banco, "X", "", "__/__/____", "10", donee), false, 0,
         CampoOtras::Fecha, "La Fecha de donación no es válida"},
        {"amount 0.00", "108", entrada("", "", "07/2009", "", "0.00"), true, 0, CampoOtras::Monto,
         "Debe registrar el Monto"},
        {"amount 11 digits", "108", entrada("", "", "07/2009", "", "12345678901"), true, 0, CampoOtras::Monto,
         "Registre como máximo 10 enteros y 2 decimales"},
        {"amount 10 digits", "108", entrada("", "", "07/2009", "", "1234567890.12"), true, 0, std::nullopt,
         ""},
    };
    for (const OtraCase& c : cases) {
        shell().clearMessages();
        EXPECT_EQ(Valida_Datos(c.casilla, c.e, c.nuevo, c.donees, fixtures::kDeclarante, hoy(),
                               QStringLiteral("T")),
                  c.campo)
            << c.name;
        EXPECT_EQ(ultimo(), c.mensaje) << c.name;
    }
}

// 31/12/2009 passes and 01/01/2010 fails. A date after the given today fails. With the second
// argument 1, a blank mask fails without showing a message.
TEST_F(Checks, DonationDateIsOf2009AndNotAfterToday) {
    EXPECT_TRUE(Valida_FechadeDonacion("31/12/2009", 0, hoy()));
    EXPECT_FALSE(Valida_FechadeDonacion("01/01/2010", 0, hoy()));
    EXPECT_FALSE(Valida_FechadeDonacion("15/06/2009", 0, QDate(2009, 6, 14)));
    shell().clearMessages();
    EXPECT_FALSE(Valida_FechadeDonacion("__/__/____", 1, hoy()));
    EXPECT_TRUE(shell().messages().empty());
}

// A numeric series is padded to four digits on leaving, and an E series is kept as typed. A typed
// 'e' becomes 'E' only when no E is there yet, and '.' is refused in a series. The number is
// zero-padded to eight digits. For the amount, with the second argument 7, an eleventh integer
// digit is turned into '.', while with 2 it is kept. This mirrors ValidaDet, where twelve integer
// digits pass for the 02 receipt and fail for the 07 credit note. Enter on twelve digits becomes
// '.', a second '.' is refused, and Enter on a complete amount moves on. Amounts gain thousands
// separators and two decimals on leaving and lose the separators on entering. Choosing type 7
// empties a twelve-digit amount, and type 2 keeps it.
TEST(EntryRules, SeriesNumberAndAmount) {
    EXPECT_EQ(serieAlSalir("7"), "0007");
    EXPECT_EQ(serieAlSalir("E7"), "E7");
    EXPECT_EQ(teclaSerie("E1", u'e'), 0);
    EXPECT_EQ(teclaSerie("1", u'e'), u'E');
    EXPECT_EQ(teclaSerie("1", u'.'), 0);
    EXPECT_EQ(numeroAlSalir("123", 2), "00000123");
    EXPECT_EQ(teclaImporte("12345678901", u'5', 7).key, u'.');
    EXPECT_EQ(teclaImporte("12345678901", u'5', 2).key, u'5');
    EXPECT_EQ(teclaImporte("123456789012", validation::kEnter, 2).key, u'.');
    EXPECT_EQ(teclaImporte("1.5", u'.', 2).key, 0);
    EXPECT_TRUE(teclaImporte("15", validation::kEnter, 2).mueve);
    EXPECT_EQ(importeAlSalir("1234567.5"), "1,234,567.50");
    EXPECT_EQ(importeAlEntrar("1,234,567.50"), "1234567.50");
    EXPECT_TRUE(vaciaImporteAlElegir("123456789012", 7));
    EXPECT_FALSE(vaciaImporteAlElegir("123456789012", 2));
    EXPECT_EQ(movimientoBancario("1.50"), "2,500.00");
    EXPECT_EQ(movimientoBancario(""), "");
}

} // namespace
} // namespace details::income
