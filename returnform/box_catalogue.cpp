/*
 * Holds the return's fixed box catalogue as one constexpr array of BoxInfo rows, written with
 * designated initializers and with small builders for the repeated lines of people lists. An index
 * built once, on first use, maps each box number straight to its row and collects, in catalogue
 * order, the numbers whose saving is Row. Every public lookup reads this one catalogue. The
 * filters (by section, income type, difference type or parent box) scan it in order and return
 * plain number lists. boxInfo throws NotABoxError for an unknown number, while isBox, isCreditBox
 * and isAssistedBox just answer false.
 */
#include "returnform/box_catalogue.h"

#include <array>
#include <string>
#include <vector>

namespace returnform {

// The error derives from std::out_of_range, so handlers of that standard type also catch it. It
// keeps the number for callers, and the message embeds it; for example, NotABoxError(999) reads
// "Frm7714: 999 is not a box of the return".
NotABoxError::NotABoxError(int number)
    : std::out_of_range("Frm7714: " + std::to_string(number) + " is not a box of the return"),
      number_(number) {}

namespace {

using P = Page;
using S = Section;
using C = Column;
using F = Format;
using D = Deletable;
using enum Look;
using enum DetailForm;
using I = IncomeType;

// The working tables of the boxes' detail rows.
constexpr DetailTables kPagos{"TMP_F7716PAGOS"};
// A DetailTables holds one or two table names. kVouchers and kPayers both name TMP_F7718RETCAB,
// but in opposite positions, so the order of the names is part of each value.
constexpr DetailTables kVouchers{"TMP_F7716RETDET", "TMP_F7718RETCAB"};
constexpr DetailTables kPayers{"TMP_F7718RETCAB", "TMP_F7716DETRTA"};
constexpr DetailTables kDonees{"TMP_F7718RETCAB"};
constexpr DetailTables kNormas{"TMP_F7716NORMAS"};
constexpr DetailTables kFext{"TMP_F7716FEXT"};
constexpr DetailTables kPagCta{"TMP_F7716PAGCTA"};

// Shared by boxes 160 and 140. The embedded line breaks make the caption span three lines.
constexpr const char* kChoice =
    "1. Devolución\n2. Aplicación contra Futuros pagos a  cuenta y/o\nregularización";

// The boxes of one line of a list of people (a payer, a beneficiary, a landlord): the name, saved
// as its first 15 characters here and the rest in `rest`; the document number; the amount. The
// fourth-category payers' lines are never shown.
constexpr bool hiddenLine(Section section) {
    // Only the fourth-category section gives true. Lines built for the Amazonia and Alquiler
    // sections get hidden = false from here.
    return section == Section::Cuarta;
}

// The box accepts up to 30 characters and is saved with SplitName. `rest` goes into continuation
// and names the namePiece row that holds the remainder. Every nameBox call in the catalogue has a
// matching namePiece with that number, e.g. 822 with 832 and 818 with 891. Adding a line therefore
// needs both rows.
constexpr BoxInfo nameBox(int number, Page page, Section section, int rest) {
    return {.number = number,
            .page = page,
            .section = section,
            .column = Column::Name,
            .hidden = hiddenLine(section),
            .maxLength = 30,
            .saving = Saving::SplitName,
            .continuation = rest,
            .format = Format::Name};
}

// Length and format are left to the caller because they differ per list. The fourth-category
// payers use 11 with DocumentNumber, the Amazonia beneficiaries 11 with TaxpayerNumber, and the
// landlords 12 with DocumentNumber.
constexpr BoxInfo documentBox(int number, Page page, Section section, int maxLength, Format format) {
    return {.number = number,
            .page = page,
            .section = section,
            .column = Column::Document,
            .hidden = hiddenLine(section),
            .maxLength = maxLength,
            .format = format};
}

// Unlike nameBox and documentBox, this builder sets no maxLength, format, look or caption, so
// those fields keep whatever BoxInfo defaults to.
constexpr BoxInfo amountBox(int number, Page page, Section section) {
    return {.number = number,
            .page = page,
            .section = section,
            .column = Column::Amount,
            .hidden = hiddenLine(section)};
}

// The rest of a split name: never shown, saved with its first part.
constexpr BoxInfo namePiece(int number, Page page) {
    // The piece always goes to Section::Lines, whatever list its first part belongs to. So boxesOf
    // for a list's own section never returns the pieces, while boxesOf(Section::Lines) does. It
    // sets no column or income.
    return {.number = number,
            .page = page,
            .section = Section::Lines,
            .hidden = true,
            .saving = Saving::Piece,
            .format = Format::Name};
}

// The element count is deduced from the initializers. Order matters, because every filter returns
// numbers in this order and aCasillas keeps it too. Every number must lie between 0 and
// kMaxBoxNumber, since index() writes rows[number] without a check; the largest number here is
// 892. Each number appears once. A repeated number would leave the index pointing at its later
// row, while the filters would list it twice.
constexpr std::array kCatalogue = {
    // ---- Identification: the declarant, named from the taxpayer table
    BoxInfo{.number = 801,
            .page = P::Identificacion,
            .caption = "Apellido paterno",
            .look = Disabled,
            .maxLength = 15,
            .format = F::Name},
    BoxInfo{.number = 802,
            .page = P::Identificacion,
            .caption = "Apellido materno",
            .look = Disabled,
            .maxLength = 15,
            .format = F::Name},
    BoxInfo{.number = 803,
            .page = P::Identificacion,
            .caption = "Nombres",
            .look = Disabled,
            .maxLength = 15,
            .format = F::Name},

    // ---- Capital income
    BoxInfo{.number = 100,
            .page = P::Capital,
            .caption = "Rentas por bienes inmuebles o muebles arrendados o subarrendados declarados a KAVEL "
                       "(Detalle en la casilla 133)",
            .look = Computed,
            .income = I::Capital,
            .differences = I::Capital},
    BoxInfo{.number = 102,
            .page = P::Capital,
            .caption = "Información adicional de bienes inmuebles o muebles arrendados, subarrendados o "
                       "cedidos (gratuitamente o a precio no determinado) no declarados a KAVEL.",
            .look = Assisted,
            .deletable = D::No,
            .detail = frmFicta,
            .keptInSentView = true,
            .format = F::WholeAmount,
            .income = I::Capital},
    BoxInfo{.number = 501,
            .page = P::Capital,
            .caption = "Total renta bruta                                                                 "
                       "              Cas. 100 + Cas. 102",
            .look = Computed,
            .income = I::Capital},
    BoxInfo{.number = 502,
            .page = P::Capital,
            .caption =
                "Deducción                                                     (20% del monto calculado "
                "en la casilla 501 )",
            .look = Computed,
            .credit = true,
            .income = I::Capital},
    BoxInfo{.number = 503,
            .page = P::Capital,
            .caption =
                "TOTAL RENTA DE PRIMERA CATEGORÍA                                    Cas. 501 - Cas. 502",
            .look = Computed,
            .income = I::Capital},
    BoxInfo{.number = 151,
            .page = P::Capital,
            .caption = "Pérdidas de ejercicios anteriores",
            .look = Assisted,
            .credit = true,
            .deletable = D::No,
            .detail = FrmPerdidas,
            .keptInSentView = true,
            .income = I::Capital},
    BoxInfo{.number = 515,
            .page = P::Capital,
            .caption = "TOTAL RENTA IMPONIBLE  DE PRIMERA CATEGORÍA               Cas. 503 - Cas. 151",
            .look = Computed,
            .format = F::WholeAmount,
            .income = I::Capital},
    // The lines of 102 and 151, and the prior-year loss of the custom file.
    BoxInfo{.number = 557, .page = P::Capital, .section = S::Lines, .hidden = true, .income = I::Capital},
    BoxInfo{.number = 558, .page = P::Capital, .section = S::Lines, .hidden = true, .income = I::Capital},
    BoxInfo{.number = 147, .page = P::Capital, .section = S::Lines, .hidden = true, .income = I::Capital},
    BoxInfo{.number = 148, .page = P::Capital, .section = S::Lines, .hidden = true, .income = I::Capital},
    BoxInfo{.number = 149, .page = P::Capital, .section = S::Lines, .hidden = true, .income = I::Capital},
    BoxInfo{.number = 150, .page = P::Capital, .section = S::Lines, .hidden = true, .income = I::Capital},
    BoxInfo{.number = 152,
            .page = P::Capital,
            .section = S::Lines,
            .hidden = true,
            .income = I::Capital,
            .differences = I::Capital},

    // ---- Work and foreign-source income
    BoxInfo{.number = 107,
            .page = P::Trabajo,
            .caption =
                "Renta bruta obtenida por el ejercicio individual  (Profesión, arte, ciencia u oficio)",
            .look = Assisted,
            .deletable = D::No,
            .detail = frmRet,
            .keptInSentView = true,
            .format = F::WholeAmount,
            .income = I::Work,
            .differences = I::Work,
            .detailTables = kVouchers},
    BoxInfo{.number = 507,
            .page = P::Trabajo,
            .labelName = "lblVentas4",
            .look = Computed,
            .credit = true,
            .income = I::Work},
    BoxInfo{.number = 508,
            .page = P::Trabajo,
            .caption = "Renta neta obtenida por ejercic. individual (Profesión,arte,ciencia u oficio) "
                       "Cas.107-Cas.507",
            .look = Computed,
            .income = I::Work},
    BoxInfo{.number = 108,
            .page = P::Trabajo,
            .caption = "Otras rentas de cuarta categoría",
            .look = Assisted,
            .deletable = D::No,
            .detail = frmRet,
            .keptInSentView = true,
            .format = F::WholeAmount,
            .income = I::Work,
            .differences = I::Work,
            .detailTables = kPayers},
    BoxInfo{.number = 509,
            .page = P::Trabajo,
            .caption = "TOTAL RENTAS DE CUARTA CATEGORIA                   (Cas. 508 + Cas. 108)",
            .look = Computed,
            .income = I::Work},
    BoxInfo{.number = 111,
            .page = P::Trabajo,
            .caption = "TOTAL RENTA DE QUINTA CATEGORIA",
            .look = Assisted,
            .deletable = D::No,
            .detail = frmRet,
            .keptInSentView = true,
            .format = F::WholeAmount,
            .income = I::Work,
            .differences = I::Work,
            .detailTables = kPayers},
    BoxInfo{.number = 510,
            .page = P::Trabajo,
            .caption = "TOTAL RENTAS DE CUARTA Y QUINTA CATEGORIA                                      "
                       "Cas. 509 + Cas. 111",
            .look = Computed,
            .income = I::Work},
    BoxInfo{.number = 511,
            .page = P::Trabajo,
            .caption = "Deducción de 7 UIT                                                           "
                       "(Hasta el límite resultante de la casilla 510)",
            .look = Computed,
            .credit = true,
            .income = I::Work},
    BoxInfo{.number = 512,
            .page = P::Trabajo,
            .caption = "TOTAL RENTA NETA DE CUARTA Y QUINTA CATEGORIA                              "
                       "Cas. 510 - Cas. 511",
            .look = Computed,
            .income = I::Work},
    BoxInfo{.number = 522,
            .page = P::Trabajo,
            .caption = "Impuesto a las Transacciones Financieras - ITF",
            .look = Assisted,
            .credit = true,
            .deletable = D::No,
            .detail = frmRet,
            .keptInSentView = true,
            .income = I::Work,
            .differences = I::Work,
            .detailTables = kPayers},
    BoxInfo{.number = 519,
            .page = P::Trabajo,
            .caption = "Donaciones - Hasta el 10% de la casilla 517",
            .look = Assisted,
            .credit = true,
            .deletable = D::No,
            .detail = frmRet,
            .keptInSentView = true,
            .income = I::Work,
            .detailTables = kDonees},
    BoxInfo{.number = 513,
            .page = P::Trabajo,
            .caption = "Subtotal  Cas. 512 - (Cas. 522 + Cas. 519)",
            .look = Computed,
            .income = I::Work},
    BoxInfo{.number = 115,
            .page = P::Trabajo,
            .caption = "Pérdidas de ejercicios anteriores",
            .look = Assisted,
            .credit = true,
            .deletable = D::WithBothIncomeTypes,
            .detail = FrmPerdidas,
            .income = I::Work},
    BoxInfo{.number = 116,
            .page = P::Trabajo,
            .caption = "Renta neta de fuente extranjera",
            .format = F::WholeAmount,
            .income = I::Work},
    BoxInfo{.number = 517,
            .page = P::Trabajo,
            .caption = "TOTAL RENTA IMPONIBLE DE TRABAJO Y FUENTE EXTRANJERA",
            .look = Computed,
            .format = F::WholeAmount,
            .income = I::Work},
    // The investment in the Amazon region, its subtotal, the lines of 115 and the amount of the
    // custom file.
    BoxInfo{.number = 117,
            .page = P::Trabajo,
            .section = S::Lines,
            .look = Assisted,
            .hidden = true,
            .credit = true,
            .deletable = D::No,
            .detail = FrmAmazonia,
            .keptInSentView = true,
            .income = I::Work,
            .detailTables = kPayers},
    BoxInfo{.number = 528, .page = P::Trabajo, .section = S::Lines, .hidden = true, .income = I::Work},
    BoxInfo{.number = 526, .page = P::Trabajo, .section = S::Lines, .hidden = true, .income = I::Work},
    BoxInfo{.number = 527, .page = P::Trabajo, .section = S::Lines, .hidden = true, .income = I::Work},
    BoxInfo{.number = 555, .page = P::Trabajo, .section = S::Lines, .hidden = true, .income = I::Work},
    BoxInfo{.number = 562, .page = P::Trabajo, .section = S::Lines, .hidden = true, .income = I::Work},
    BoxInfo{.number = 169,
            .page = P::Trabajo,
            .section = S::Lines,
            .hidden = true,
            .income = I::Work,
            .differences = I::Work},
    // The four main fourth-category payers.
    nameBox(822, P::Trabajo, S::Cuarta, 832),
    documentBox(215, P::Trabajo, S::Cuarta, 11, F::DocumentNumber),
    amountBox(220, P::Trabajo, S::Cuarta),
    nameBox(823, P::Trabajo, S::Cuarta, 833),
    documentBox(217, P::Trabajo, S::Cuarta, 11, F::DocumentNumber),
    amountBox(221, P::Trabajo, S::Cuarta),
    nameBox(824, P::Trabajo, S::Cuarta, 834),
    documentBox(218, P::Trabajo, S::Cuarta, 11, F::DocumentNumber),
    amountBox(222, P::Trabajo, S::Cuarta),
    nameBox(825, P::Trabajo, S::Cuarta, 835),
    documentBox(219, P::Trabajo, S::Cuarta, 11, F::DocumentNumber),
    amountBox(223, P::Trabajo, S::Cuarta),
    namePiece(832, P::Trabajo),
    namePiece(833, P::Trabajo),
    namePiece(834, P::Trabajo),
    namePiece(835, P::Trabajo),
    // The beneficiaries of the investment in the Amazon region, in a frame that stays hidden.
    nameBox(817, P::Trabajo, S::Amazonia, 827),
    documentBox(229, P::Trabajo, S::Amazonia, 11, F::TaxpayerNumber),
    amountBox(231, P::Trabajo, S::Amazonia),
    nameBox(818, P::Trabajo, S::Amazonia, 891),
    documentBox(230, P::Trabajo, S::Amazonia, 11, F::TaxpayerNumber),
    amountBox(232, P::Trabajo, S::Amazonia),
    namePiece(827, P::Trabajo),
    namePiece(891, P::Trabajo),

    // ---- Determination of the tax: the tax and the credits without refund
    BoxInfo{.number = 153,
            .page = P::Deuda1,
            .column = C::Capital,
            .caption = "Impuesto a la renta",
            .look = Computed,
            .income = I::Capital},
    BoxInfo{.number = 120,
            .page = P::Deuda1,
            .column = C::Trabajo,
            .caption = "Impuesto a la renta",
            .look = Computed,
            .income = I::Work},
    BoxInfo{.number = 122,
            .page = P::Deuda1,
            .column = C::Trabajo,
            .caption = "Crédito por Impuesto a la Renta de fuente extranjera",
            .look = Assisted,
            .credit = true,
            .deletable = D::No,
            .detail = frmFext,
            .keptInSentView = true,
            .income = I::Work,
            .detailTables = kFext},
    BoxInfo{.number = 154,
            .page = P::Deuda1,
            .column = C::Capital,
            .caption = "Otros créditos sin derecho a devolución",
            .look = Assisted,
            .credit = true,
            .deletable = D::No,
            .detail = frmNorma,
            .keptInSentView = true,
            .income = I::Capital,
            .detailTables = kNormas},
    BoxInfo{.number = 124,
            .page = P::Deuda1,
            .column = C::Trabajo,
            .caption = "Otros créditos sin derecho a devolución",
            .look = Assisted,
            .credit = true,
            .deletable = D::No,
            .detail = frmNorma,
            .keptInSentView = true,
            .income = I::Work,
            .detailTables = kNormas},
    BoxInfo{.number = 155,
            .page = P::Deuda1,
            .column = C::Capital,
            .caption = "SUB TOTAL",
            .look = Computed,
            .income = I::Capital},
    BoxInfo{.number = 158,
            .page = P::Deuda1,
            .column = C::Trabajo,
            .caption = "SUB TOTAL",
            .look = Computed,
            .income = I::Work},
    // Moves to the column of the declared income type (its left position).
    BoxInfo{.number = 167,
            .page = P::Deuda1,
            .column = C::Capital,
            .labelName = "lblCompras26",
            .look = Locked,
            .differences = I::Both},

    // ---- The credits with refund
    BoxInfo{.number = 156,
            .page = P::Deuda2,
            .column = C::Capital,
            .caption = "Saldo a favor del ejercicio anterior",
            .credit = true,
            .detail = frmEjercicioAnt,
            .income = I::Capital},
    BoxInfo{.number = 125,
            .page = P::Deuda2,
            .column = C::Trabajo,
            .caption = "Saldo a favor del ejercicio anterior",
            .look = Assisted,
            .credit = true,
            .deletable = D::No,
            .detail = frmEjercicioAnt,
            .keptInSentView = true,
            .income = I::Work},
    BoxInfo{.number = 133,
            .page = P::Deuda2,
            .column = C::Capital,
            .caption = "Pago directo del Impuesto a la Renta de primera categoría",
            .look = Assisted,
            .credit = true,
            .deletable = D::No,
            .detail = frmPagos,
            .keptInSentView = true,
            .income = I::Capital,
            .differences = I::Capital,
            .detailTables = kPagos},
    BoxInfo{.number = 127,
            .page = P::Deuda2,
            .column = C::Trabajo,
            .caption = "Pago directo del Impuesto a la Renta de cuarta categoría",
            .look = Assisted,
            .credit = true,
            .deletable = D::No,
            .detail = frmPagCta,
            .keptInSentView = true,
            .income = I::Work,
            .differences = I::Work,
            .detailTables = kPagCta},
    BoxInfo{.number = 128,
            .page = P::Deuda2,
            .column = C::Trabajo,
            .caption = "Pago directo del Impuesto a la Renta de quinta categoría",
            .look = Assisted,
            .credit = true,
            .deletable = D::No,
            .detail = frmPagos,
            .keptInSentView = true,
            .income = I::Work,
            .differences = I::Work,
            .detailTables = kPagos},
    BoxInfo{.number = 130,
            .page = P::Deuda2,
            .column = C::Trabajo,
            .caption = "Impuesto retenido sobre rentas de cuarta categoría",
            .look = Assisted,
            .credit = true,
            .deletable = D::No,
            .detail = frmRet,
            .keptInSentView = true,
            .income = I::Work,
            .differences = I::Work,
            .detailTables = kPayers},
    BoxInfo{.number = 131,
            .page = P::Deuda2,
            .column = C::Trabajo,
            .caption = "Impuesto retenido sobre rentas de quinta categoría",
            .look = Assisted,
            .credit = true,
            .deletable = D::No,
            .detail = frmRet,
            .keptInSentView = true,
            .income = I::Work,
            .differences = I::Work,
            .detailTables = kPayers},
    BoxInfo{.number = 157,
            .page = P::Deuda2,
            .column = C::Capital,
            .caption = "Otros créditos con derecho a devolución",
            .look = Assisted,
            .credit = true,
            .deletable = D::No,
            .detail = frmNorma,
            .keptInSentView = true,
            .income = I::Capital,
            .detailTables = kNormas},
    BoxInfo{.number = 132,
            .page = P::Deuda2,
            .column = C::Trabajo,
            .caption = "Otros créditos con derecho a devolución",
            .look = Assisted,
            .credit = true,
            .deletable = D::No,
            .detail = frmNorma,
            .keptInSentView = true,
            .income = I::Work,
            .detailTables = kNormas},
    // The lines of 125 or 156.
    BoxInfo{.number = 563, .page = P::Deuda2, .section = S::Lines, .hidden = true},
    BoxInfo{.number = 564, .page = P::Deuda2, .section = S::Lines, .hidden = true},
    BoxInfo{.number = 565, .page = P::Deuda2, .section = S::Lines, .hidden = true},
    BoxInfo{.number = 566, .page = P::Deuda2, .section = S::Lines, .hidden = true, .income = I::Capital},
    BoxInfo{.number = 567, .page = P::Deuda2, .section = S::Lines, .hidden = true, .income = I::Work},

    // ---- The balance
    BoxInfo{.number = 159,
            .page = P::Deuda3,
            .column = C::Capital,
            .caption = "A FAVOR DEL CONTRIBUYENTE",
            .look = Computed,
            .credit = true,
            .income = I::Capital},
    BoxInfo{.number = 141,
            .page = P::Deuda3,
            .column = C::Trabajo,
            .caption = "A FAVOR DEL CONTRIBUYENTE",
            .look = Computed,
            .credit = true,
            .income = I::Work},
    BoxInfo{.number = 160,
            .page = P::Deuda3,
            .column = C::Capital,
            .caption = kChoice,
            .maxLength = 1,
            .format = F::RefundChoice,
            .income = I::Capital},
    BoxInfo{.number = 140,
            .page = P::Deuda3,
            .column = C::Trabajo,
            .caption = kChoice,
            .maxLength = 1,
            .format = F::RefundChoice,
            .income = I::Work},
    BoxInfo{.number = 161,
            .page = P::Deuda3,
            .column = C::Capital,
            .caption = "A FAVOR DEL FISCO",
            .look = Computed,
            .income = I::Capital},
    BoxInfo{.number = 142,
            .page = P::Deuda3,
            .column = C::Trabajo,
            .caption = "A FAVOR DEL FISCO",
            .look = Computed,
            .income = I::Work},
    BoxInfo{.number = 162,
            .page = P::Deuda3,
            .column = C::Capital,
            .caption = "Pagos contra el saldo a favor del fisco,realizados antes de la presentación de este "
                       "formulario",
            .credit = true,
            .income = I::Capital},
    BoxInfo{.number = 144,
            .page = P::Deuda3,
            .column = C::Trabajo,
            .caption = "Pagos contra el saldo a favor del fisco,realizados antes de la presentación de este "
                       "formulario",
            .credit = true,
            .income = I::Work},
    BoxInfo{.number = 163,
            .page = P::Deuda3,
            .column = C::Capital,
            .caption = "Interés moratorio",
            .look = Computed,
            .income = I::Capital},
    BoxInfo{.number = 145,
            .page = P::Deuda3,
            .column = C::Trabajo,
            .caption = "Interés moratorio",
            .look = Computed,
            .format = F::WholeAmount,
            .income = I::Work},
    BoxInfo{.number = 164,
            .page = P::Deuda3,
            .column = C::Capital,
            .caption = "Saldo de la Deuda Tributaria",
            .look = Computed,
            .income = I::Capital},
    BoxInfo{.number = 146,
            .page = P::Deuda3,
            .column = C::Trabajo,
            .caption = "Saldo de la Deuda Tributaria",
            .look = Computed,
            .income = I::Work},
    BoxInfo{.number = 166,
            .page = P::Deuda3,
            .column = C::Capital,
            .caption = "IMPORTE A PAGAR",
            .format = F::AmountToPay,
            .income = I::Capital},
    BoxInfo{.number = 168,
            .page = P::Deuda3,
            .column = C::Trabajo,
            .caption = "IMPORTE A PAGAR",
            .format = F::AmountToPay,
            .income = I::Work},

    // ---- Legal representative and spouse
    BoxInfo{.number = 811,
            .page = P::DatosContri,
            .section = S::Legal,
            .caption = "Apellido paterno",
            .maxLength = 15,
            .saving = Saving::Name,
            .format = F::Name},
    BoxInfo{.number = 812,
            .page = P::DatosContri,
            .section = S::Legal,
            .caption = "Apellido materno",
            .maxLength = 15,
            .saving = Saving::Name,
            .format = F::Name},
    BoxInfo{.number = 813,
            .page = P::DatosContri,
            .section = S::Legal,
            .caption = "Nombres",
            .maxLength = 15,
            .saving = Saving::Name,
            .format = F::Name},
    BoxInfo{.number = 302,
            .page = P::DatosContri,
            .section = S::Legal,
            .caption = "Documento de identidad",
            .maxLength = 12,
            .format = F::DocumentNumber},
    BoxInfo{.number = 814,
            .page = P::DatosContri,
            .section = S::Conyuge,
            .caption = "Apellido paterno",
            .maxLength = 15,
            .saving = Saving::Name,
            .format = F::Name},
    BoxInfo{.number = 815,
            .page = P::DatosContri,
            .section = S::Conyuge,
            .caption = "Apellido materno",
            .maxLength = 15,
            .saving = Saving::Name,
            .format = F::Name},
    BoxInfo{.number = 890,
            .page = P::DatosContri,
            .section = S::Conyuge,
            .caption = "Nombres",
            .maxLength = 15,
            .saving = Saving::Name,
            .format = F::Name},
    BoxInfo{.number = 236,
            .page = P::DatosContri,
            .section = S::Conyuge,
            .caption = "Documento de identidad",
            .maxLength = 12,
            .format = F::DocumentNumber},

    // ---- Other incomes
    BoxInfo{.number = 200,
            .page = P::OtrosIngresos,
            .caption = "Total rentas exoneradas del Impuesto a la Renta percibidas en el ejercicio",
            .look = Assisted,
            .detail = FrmExoneradas,
            .keptInSentView = true},
    BoxInfo{.number = 201,
            .page = P::OtrosIngresos,
            .caption =
                "Total rentas inafectas y no gravadas del Impuesto a la Renta percibidas en el ejercicio",
            .look = Assisted,
            .detail = FrmInafectas,
            .keptInSentView = true},
    BoxInfo{.number = 203,
            .page = P::OtrosIngresos,
            .caption = "Result. por actividades generadoras de rentas de 3ra. categoría (util. neta antes de "
                       "impuestos)"},
    BoxInfo{.number = 518, .page = P::OtrosIngresos, .labelName = "lblCompras30", .look = Computed},
    // The lines of 200 and 201.
    BoxInfo{.number = 535, .page = P::OtrosIngresos, .section = S::Lines, .hidden = true, .lineOf = 200},
    BoxInfo{.number = 536, .page = P::OtrosIngresos, .section = S::Lines, .hidden = true, .lineOf = 200},
    BoxInfo{.number = 537, .page = P::OtrosIngresos, .section = S::Lines, .hidden = true, .lineOf = 200},
    BoxInfo{.number = 538, .page = P::OtrosIngresos, .section = S::Lines, .hidden = true, .lineOf = 200},
    BoxInfo{.number = 539, .page = P::OtrosIngresos, .section = S::Lines, .hidden = true, .lineOf = 200},
    BoxInfo{.number = 530, .page = P::OtrosIngresos, .section = S::Lines, .hidden = true, .lineOf = 201},
    BoxInfo{.number = 531, .page = P::OtrosIngresos, .section = S::Lines, .hidden = true, .lineOf = 201},
    BoxInfo{.number = 532, .page = P::OtrosIngresos, .section = S::Lines, .hidden = true, .lineOf = 201},
    BoxInfo{.number = 533, .page = P::OtrosIngresos, .section = S::Lines, .hidden = true, .lineOf = 201},
    BoxInfo{.number = 534, .page = P::OtrosIngresos, .section = S::Lines, .hidden = true, .lineOf = 201},
    BoxInfo{.number = 540, .page = P::OtrosIngresos, .section = S::Lines, .hidden = true, .lineOf = 201},

    // ---- Rent paid: three landlords
    nameBox(819, P::Alquileres, S::Alquiler, 829),
    documentBox(208, P::Alquileres, S::Alquiler, 12, F::DocumentNumber),
    amountBox(212, P::Alquileres, S::Alquiler),
    nameBox(820, P::Alquileres, S::Alquiler, 892),
    documentBox(209, P::Alquileres, S::Alquiler, 12, F::DocumentNumber),
    amountBox(213, P::Alquileres, S::Alquiler),
    nameBox(821, P::Alquileres, S::Alquiler, 831),
    documentBox(211, P::Alquileres, S::Alquiler, 12, F::DocumentNumber),
    amountBox(214, P::Alquileres, S::Alquiler),
    namePiece(829, P::Alquileres),
    namePiece(892, P::Alquileres),
    namePiece(831, P::Alquileres),

    // ---- Dividends: their total, kept by the dividend grid
    BoxInfo{.number = 118, .page = P::Dividendos, .section = S::Lines, .hidden = true},
};

// rows is a direct table from box number to catalogue row. Its {} initializer makes every slot
// null, so numbers missing from the catalogue read as nullptr. saved holds the Row-saved numbers.
struct Index {
    std::array<const BoxInfo*, kMaxBoxNumber + 1> rows{};
    std::vector<int> saved;
};

// The function-local static is built on the first call, and the language makes that initialization
// happen once, even across threads. The stored pointers point into kCatalogue, which has static
// storage, so they stay valid for the whole program.
const Index& index() {
    static const Index built = [] {
        Index out;
        for (const BoxInfo& info : kCatalogue) {
            // There is no bounds check on this write. A catalogue number above kMaxBoxNumber would
            // fall outside rows.
            out.rows[static_cast<std::size_t>(info.number)] = &info;
            if (info.saving == Saving::Row)
                out.saved.push_back(info.number);
        }
        return out;
    }();
    return built;
}

// Out-of-range numbers are rejected before the table is touched. For example, find(-1) and
// find(kMaxBoxNumber + 1) give nullptr, as does an in-range number with no row, such as find(0).
const BoxInfo* find(int n) {
    return n >= 0 && n <= kMaxBoxNumber ? index().rows[static_cast<std::size_t>(n)] : nullptr;
}

// The boxes of the rows that pass, in catalogue order.
template <typename Predicate> std::vector<int> numbersWhere(Predicate passes) {
    std::vector<int> out;
    for (const BoxInfo& info : kCatalogue)
        if (passes(info))
            out.push_back(info.number);
    return out;
}

} // namespace

// The span views the static array, so it stays valid for the program's life and reflects catalogue
// order.
std::span<const BoxInfo> boxCatalogue() {
    return kCatalogue;
}

bool isBox(int n) {
    return find(n) != nullptr;
}

// Callers that may hold a number outside the catalogue should test isBox first, since this throws
// NotABoxError instead of returning a null row.
const BoxInfo& boxInfo(int n) {
    if (const BoxInfo* info = find(n))
        return *info;
    throw NotABoxError(n);
}

// Matches the section exactly. For example, boxesOf(Section::Cuarta) gives the twelve boxes built
// by nameBox, documentBox and amountBox in order: 822, 215, 220, 823, 217, 221, and so on to 223.
// Their pieces 832 to 835 are absent because they sit in Section::Lines.
std::vector<int> boxesOf(Section section) {
    return numbersWhere([section](const BoxInfo& info) { return info.section == section; });
}

// An exact match on the income field. For example, IncomeType::Capital picks up 566 but not 563,
// 564 or 565, which set no income. A box marked Both is not returned for Capital or Work here.
std::vector<int> boxesOfIncome(IncomeType type) {
    return numbersWhere([type](const BoxInfo& info) { return info.income == type; });
}

// Unlike boxesOfIncome, this treats differences as bit flags, and a box passes when its flags
// share any bit with the requested type. That lets 167, marked Both, answer for whichever types
// share a bit with Both. A box whose flags share no bit with the type is left out, and a type
// whose value is zero matches nothing.
std::vector<int> differenceBoxesOf(IncomeType type) {
    return numbersWhere([type](const BoxInfo& info) {
        return (static_cast<int>(info.differences) & static_cast<int>(type)) != 0;
    });
}

// A lineOf of 0 means the row is no box's line, so linesOf(0) stays empty. For example,
// linesOf(200) gives 535 to 539, and linesOf(201) gives 530 to 534 followed by 540, in catalogue
// order.
std::vector<int> linesOf(int n) {
    return numbersWhere([n](const BoxInfo& info) { return info.lineOf != 0 && info.lineOf == n; });
}

// A view of the index's saved list, built once. It stays valid for the program's life and lists
// the Row-saved numbers in catalogue order.
std::span<const int> aCasillas() {
    return index().saved;
}

// Unknown numbers give false instead of throwing. For example, 502 is a credit box and 501 is not.
bool isCreditBox(int n) {
    const BoxInfo* info = find(n);
    return info && info->credit;
}

// The answer depends on the detail form alone, not on the look. So 156, which names
// frmEjercicioAnt but sets no Assisted look, still counts, and any number outside the catalogue
// gives false.
bool isAssistedBox(int n) {
    const BoxInfo* info = find(n);
    return info && info->detail != DetailForm::None;
}

} // namespace returnform
