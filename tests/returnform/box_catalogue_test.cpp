// The box catalogue against the form's own tables: the box set by place, the row captions, the
// two columns of the determination of the tax, the hidden boxes, the credit boxes and what a box
// opens and lets erase.
#include "returnform/box_catalogue.h"
#include "returnform/box_entry.h"
#include "returnform/box_model.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace returnform {
namespace {

std::set<int> numbersOf(bool (*pick)(const BoxInfo&)) {
    std::set<int> out;
    for (const BoxInfo& info : boxCatalogue())
        if (pick(info))
            out.insert(info.number);
    return out;
}

// The set of boxes by place on the form, with the look each has when the form opens.
struct Place {
    const char* place;
    std::vector<int> boxes;
    std::vector<Page> pages; // any of these
    Look look;
    bool hidden = false;
    int maxLength = 0;
};

const std::vector<Place>& places() {
    static const std::vector<Place> all = {
        {"capital income, computed", {100, 501, 502, 503, 515}, {Page::Capital}, Look::Computed},
        {"capital income, assisted", {102, 151}, {Page::Capital}, Look::Assisted},
        {"work income, assisted", {107, 108, 111, 115, 519, 522}, {Page::Trabajo}, Look::Assisted},
        {"work income, entered", {116}, {Page::Trabajo}, Look::Entered},
        {"work income, computed", {507, 508, 509, 510, 511, 512, 513, 517}, {Page::Trabajo}, Look::Computed},
        {"work income, hidden", {117}, {Page::Trabajo}, Look::Assisted, true},
        {"work income, hidden subtotal", {528}, {Page::Trabajo}, Look::Entered, true},
        {"determination, computed",
         {120, 141, 142, 145, 146, 153, 155, 158, 159, 161, 163, 164},
         {Page::Deuda1, Page::Deuda2, Page::Deuda3},
         Look::Computed},
        {"determination, prior-year credit of the custom file", {167}, {Page::Deuda1}, Look::Locked},
        {"determination, assisted",
         {122, 124, 125, 127, 128, 130, 131, 132, 133, 154, 157},
         {Page::Deuda1, Page::Deuda2},
         Look::Assisted},
        {"determination, refund choice", {140, 160}, {Page::Deuda3}, Look::Entered, false, 1},
        {"determination, entered", {144, 156, 162, 166, 168}, {Page::Deuda2, Page::Deuda3}, Look::Entered},
        {"other incomes, assisted", {200, 201}, {Page::OtrosIngresos}, Look::Assisted},
        {"other incomes, entered", {203}, {Page::OtrosIngresos}, Look::Entered},
        {"other incomes, computed", {518}, {Page::OtrosIngresos}, Look::Computed},
        {"rent paid, names", {819, 820, 821}, {Page::Alquileres}, Look::Entered, false, 30},
        {"rent paid, document numbers", {208, 209, 211}, {Page::Alquileres}, Look::Entered, false, 12},
        {"rent paid, amounts", {212, 213, 214}, {Page::Alquileres}, Look::Entered},
        {"fourth-category payers, names", {822, 823, 824, 825}, {Page::Trabajo}, Look::Entered, true, 30},
        {"fourth-category payers, numbers", {215, 217, 218, 219}, {Page::Trabajo}, Look::Entered, true, 11},
        {"fourth-category payers, amounts", {220, 221, 222, 223}, {Page::Trabajo}, Look::Entered, true},
        {"Amazon region, names", {817, 818}, {Page::Trabajo}, Look::Entered, false, 30},
        {"Amazon region, taxpayer numbers", {229, 230}, {Page::Trabajo}, Look::Entered, false, 11},
        {"Amazon region, amounts", {231, 232}, {Page::Trabajo}, Look::Entered},
        {"declarant", {801, 802, 803}, {Page::Identificacion}, Look::Disabled, false, 15},
        {"legal representative, names", {811, 812, 813}, {Page::DatosContri}, Look::Entered, false, 15},
        {"legal representative, document", {302}, {Page::DatosContri}, Look::Entered, false, 12},
        {"spouse, names", {814, 815, 890}, {Page::DatosContri}, Look::Entered, false, 15},
        {"spouse, document", {236}, {Page::DatosContri}, Look::Entered, false, 12},
        {"hidden lines and pieces",
         {147, 148, 149, 150, 526, 527, 555, 562, 535, 536, 537, 538, 539, 530, 531, 532, 533, 534, 540,
          557, 558, 563, 564, 565, 566, 567, 152, 169, 118, 827, 891, 829, 892, 831, 832, 833, 834, 835},
         {},
         Look::Entered,
         true},
    };
    return all;
}

TEST(BoxCatalogue, EveryBoxOfThePlacesAndNoOther) {
    std::set<int> expected;
    for (const Place& p : places()) {
        for (int n : p.boxes) {
            ASSERT_TRUE(isBox(n)) << p.place << ": " << n;
            const BoxInfo& info = boxInfo(n);
            EXPECT_EQ(info.look, p.look) << p.place << ": " << n;
            EXPECT_EQ(info.hidden, p.hidden) << p.place << ": " << n;
            EXPECT_EQ(info.maxLength, p.maxLength) << p.place << ": " << n;
            if (!p.pages.empty()) {
                EXPECT_NE(std::find(p.pages.begin(), p.pages.end(), info.page), p.pages.end())
                    << p.place << ": " << n;
            }
            EXPECT_TRUE(expected.insert(n).second) << n << " in two places";
        }
    }
    EXPECT_EQ(numbersOf([](const BoxInfo&) { return true; }), expected);
    EXPECT_EQ(boxCatalogue().size(), expected.size()) << "a box stands twice in the catalogue";
    // The Amazon boxes are shown only through their frame, which stays hidden.
    for (int n : {817, 818, 229, 230, 231, 232})
        EXPECT_EQ(boxInfo(n).section, Section::Amazonia) << n;
    EXPECT_THROW(boxInfo(110), NotABoxError);
}

TEST(BoxCatalogue, RowCaptionsOfTheAmountBoxes) {
    const std::pair<int, const char*> captions[] = {
        {100,
         "Rentas por bienes inmuebles o muebles arrendados o subarrendados declarados a KAVEL (Detalle en "
         "la casilla 133)"},
        {102, "Información adicional de bienes inmuebles o muebles arrendados, subarrendados o cedidos "
              "(gratuitamente o a precio no determinado) no declarados a KAVEL."},
        {501,
         "Total renta bruta                                                                               "
         "Cas. 100 + Cas. 102"},
        {502, "Deducción                                                     (20% del monto calculado en la "
              "casilla 501 )"},
        {503, "TOTAL RENTA DE PRIMERA CATEGORÍA                                    Cas. 501 - Cas. 502"},
        {151, "Pérdidas de ejercicios anteriores"},
        {515, "TOTAL RENTA IMPONIBLE  DE PRIMERA CATEGORÍA               Cas. 503 - Cas. 151"},
        {107, "Renta bruta obtenida por el ejercicio individual  (Profesión, arte, ciencia u oficio)"},
        {508,
         "Renta neta obtenida por ejercic. individual (Profesión,arte,ciencia u oficio) Cas.107-Cas.507"},
        {108, "Otras rentas de cuarta categoría"},
        {509, "TOTAL RENTAS DE CUARTA CATEGORIA                   (Cas. 508 + Cas. 108)"},
        {111, "TOTAL RENTA DE QUINTA CATEGORIA"},
        {510, "TOTAL RENTAS DE CUARTA Y QUINTA CATEGORIA                                      Cas. 509 + "
              "Cas. 111"},
        {511, "Deducción de 7 UIT                                                           (Hasta el límite "
              "resultante de la casilla 510)"},
        {512,
         "TOTAL RENTA NETA DE CUARTA Y QUINTA CATEGORIA                              Cas. 510 - Cas. 511"},
        {522, "Impuesto a las Transacciones Financieras - ITF"},
        {519, "Donaciones - Hasta el 10% de la casilla 517"},
        {513, "Subtotal  Cas. 512 - (Cas. 522 + Cas. 519)"},
        {115, "Pérdidas de ejercicios anteriores"},
        {116, "Renta neta de fuente extranjera"},
        {517, "TOTAL RENTA IMPONIBLE DE TRABAJO Y FUENTE EXTRANJERA"},
        {200, "Total rentas exoneradas del Impuesto a la Renta percibidas en el ejercicio"},
        {201, "Total rentas inafectas y no gravadas del Impuesto a la Renta percibidas en el ejercicio"},
        {203,
         "Result. por actividades generadoras de rentas de 3ra. categoría (util. neta antes de impuestos)"},
    };
    for (const auto& [n, caption] : captions) {
        ASSERT_NE(boxInfo(n).caption, nullptr) << n;
        EXPECT_STREQ(boxInfo(n).caption, caption) << n;
        EXPECT_EQ(boxInfo(n).column, Column::Single) << n;
    }
    // The load writes these three.
    const std::pair<int, const char*> written[] = {
        {507, "lblVentas4"}, {518, "lblCompras30"}, {167, "lblCompras26"}};
    for (const auto& [n, label] : written) {
        EXPECT_EQ(boxInfo(n).caption, nullptr) << n;
        ASSERT_NE(boxInfo(n).labelName, nullptr) << n;
        EXPECT_STREQ(boxInfo(n).labelName, label) << n;
    }
}

// One row label serves both columns; 0 where a column has no box.
TEST(BoxCatalogue, TheDeterminationsTwoColumns) {
    struct Row {
        const char* label;
        int capital;
        int work;
    };
    const Row rows[] = {
        {"Impuesto a la renta", 153, 120},
        {"Crédito por Impuesto a la Renta de fuente extranjera", 0, 122},
        {"Otros créditos sin derecho a devolución", 154, 124},
        {"SUB TOTAL", 155, 158},
        {"Saldo a favor del ejercicio anterior", 156, 125},
        {"Pago directo del Impuesto a la Renta de primera categoría", 133, 0},
        {"Pago directo del Impuesto a la Renta de cuarta categoría", 0, 127},
        {"Pago directo del Impuesto a la Renta de quinta categoría", 0, 128},
        {"Impuesto retenido sobre rentas de cuarta categoría", 0, 130},
        {"Impuesto retenido sobre rentas de quinta categoría", 0, 131},
        {"Otros créditos con derecho a devolución", 157, 132},
        {"A FAVOR DEL CONTRIBUYENTE", 159, 141},
        {"1. Devolución\n2. Aplicación contra Futuros pagos a  cuenta y/o\nregularización", 160, 140},
        {"A FAVOR DEL FISCO", 161, 142},
        {"Pagos contra el saldo a favor del fisco,realizados antes de la presentación de este formulario",
         162, 144},
        {"Interés moratorio", 163, 145},
        {"Saldo de la Deuda Tributaria", 164, 146},
        {"IMPORTE A PAGAR", 166, 168},
    };
    for (const Row& row : rows) {
        std::optional<Page> page;
        for (const auto& [n, column] :
             {std::pair{row.capital, Column::Capital}, {row.work, Column::Trabajo}}) {
            if (n == 0)
                continue;
            const BoxInfo& info = boxInfo(n);
            ASSERT_NE(info.caption, nullptr) << n;
            EXPECT_STREQ(info.caption, row.label) << n;
            EXPECT_EQ(info.column, column) << n;
            if (page) {
                EXPECT_EQ(info.page, *page) << n << ": both columns of a row stand in one frame";
            }
            page = info.page;
        }
    }
    EXPECT_EQ(boxInfo(167).column, Column::Capital);
    EXPECT_EQ(boxInfo(167).page, Page::Deuda1);
}

TEST(BoxCatalogue, CreditBoxesReadAbsoluteAndShowInParentheses) {
    const std::set<int> credit = {115, 117, 122, 124, 125, 127, 128, 130, 131, 132, 133, 141,
                                  144, 151, 154, 156, 157, 159, 162, 502, 507, 511, 519, 522};
    EXPECT_EQ(numbersOf([](const BoxInfo& info) { return info.credit; }), credit);
    BoxModel boxes;
    for (const BoxInfo& info : boxCatalogue()) {
        boxes.setText(info.number, QStringLiteral("(1,234)"));
        if (info.credit) {
            EXPECT_EQ(displayText(info.number, QStringLiteral("1234")), "(1,234)") << info.number;
            EXPECT_EQ(editingText(info.number, QStringLiteral("(1,234)")), "1234") << info.number;
            EXPECT_EQ(boxes.Vale(info.number).toString(), "1234") << info.number;
        } else if (info.format == Format::Amount || info.format == Format::WholeAmount) {
            EXPECT_NE(displayText(info.number, QStringLiteral("1234")), "(1,234)") << info.number;
        }
    }
    EXPECT_EQ(boxes.Vale(116).toString(), "-1234");
}

// What a key does in a box: the detail form it opens, whether Delete erases it, and whether the
// read-only view of a sent return leaves it open for its detail form.
TEST(BoxCatalogue, DetailFormsDeleteAndTheSentView) {
    const std::pair<DetailForm, std::vector<int>> forms[] = {
        {DetailForm::frmFicta, {102}},
        {DetailForm::frmRet, {107, 108, 111, 130, 131, 519, 522}},
        {DetailForm::FrmPerdidas, {115, 151}},
        {DetailForm::FrmAmazonia, {117}},
        {DetailForm::frmFext, {122}},
        {DetailForm::frmNorma, {124, 132, 154, 157}},
        {DetailForm::frmEjercicioAnt, {125, 156}},
        {DetailForm::frmPagCta, {127}},
        {DetailForm::frmPagos, {128, 133}},
        {DetailForm::FrmExoneradas, {200}},
        {DetailForm::FrmInafectas, {201}},
    };
    std::set<int> assisted;
    for (const auto& [form, boxes] : forms) {
        for (int n : boxes) {
            EXPECT_EQ(boxInfo(n).detail, form) << n;
            EXPECT_TRUE(isAssistedBox(n)) << n;
            assisted.insert(n);
        }
    }
    EXPECT_EQ(numbersOf([](const BoxInfo& info) { return info.detail != DetailForm::None; }), assisted);

    const std::set<int> noDelete = {102, 107, 108, 111, 117, 122, 124, 125, 127, 128,
                                    130, 131, 132, 133, 151, 154, 157, 519, 522};
    EXPECT_EQ(numbersOf([](const BoxInfo& info) { return info.deletable == Deletable::No; }), noDelete);
    EXPECT_EQ(boxInfo(115).deletable, Deletable::WithBothIncomeTypes);
    EXPECT_EQ(boxInfo(156).deletable, Deletable::Yes);

    const std::set<int> kept = {102, 151, 107, 108, 111, 522, 519, 117, 122, 124, 125,
                                127, 128, 130, 131, 132, 154, 133, 157, 200, 201};
    EXPECT_EQ(numbersOf([](const BoxInfo& info) { return info.keptInSentView; }), kept);
}

// Names longer than 15 characters continue in a box of their own.
TEST(BoxCatalogue, NamePieces) {
    const std::pair<int, int> pieces[] = {{817, 827}, {818, 891}, {819, 829}, {820, 892}, {821, 831},
                                          {822, 832}, {823, 833}, {824, 834}, {825, 835}};
    for (const auto& [name, piece] : pieces) {
        EXPECT_EQ(boxInfo(name).saving, Saving::SplitName) << name;
        EXPECT_EQ(boxInfo(name).continuation, piece) << name;
        EXPECT_EQ(boxInfo(piece).saving, Saving::Piece) << piece;
    }
    for (int n : {811, 812, 813, 814, 815, 890})
        EXPECT_EQ(boxInfo(n).saving, Saving::Name) << n;
}

} // namespace
} // namespace returnform
