/*
 * Draws page 1, section 1 (taxable income), on a grid of 270-unit rows starting at y 2820. It
 * works in two passes: first the frames of rows 0 to 33 by each row's shape, then each row's label
 * and, where it has one, its box number and amount. A closing table of loss balances for the four
 * prior years is added only when box 115 or box 151 holds text.
 */
#include "platform/text/vb_format.h"
#include "platform/text/vb_string.h"
#include "printing/printed_return/pages.h"
#include "returnform/deduction_cap.h"
#include "schema/return_key.h"

#include <array>

namespace printing {
namespace {

// Row n's top is 2820 + 270·n; for example, row 4 starts at 3900.
constexpr int kGridTop = 2820;
constexpr int kRow = 270;

int rowTop(int row) {
    return kGridTop + kRow * row;
}

// Double draws a frame two rows tall for labels that wrap onto a second line. None draws nothing:
// rows 1, 3, 17 and 20 lie inside the Double frame above them, and rows 9, 10 and 13 stay
// unframed.
enum class Shape { Double, Boxed, Heading, None };

Shape shapeOf(int row) {
    switch (row) {
    case 0:
    case 2:
    case 16:
    case 19:
        return Shape::Double;
    case 14:
    case 15:
    case 23:
        return Shape::Heading;
    case 1:
    case 3:
    case 17:
    case 20:
    case 9:
    case 10:
    case 13:
        return Shape::None;
    default:
        return Shape::Boxed;
    }
}

struct Row {
    int row;
    QString label;
    // Left edge of the label; row 14 moves its heading to 3000.
    int box = 0; // 0: no box
    bool bold = false;
    int x = 250;
};

// The cap of box 507. A tax unit that is not a number stops the run.
QString topeDeduccion(const QString& uit) {
    return returnform::topeTexto507(numeroObligatorio(uit));
}

} // namespace

void ImprimeRentaImponible(ReportRun& run) {
    run.directivasPagina(true);
    run.pCabeceraHoja(0);
    // Framed rows get the full-width frame plus the narrow box-number cell from 8775 to 9175.
    for (int row = 0; row <= 33; ++row) {
        const int top = rowTop(row);
        switch (shapeOf(row)) {
        case Shape::Double:
            run.cuadro(150, top, 11000, top + 2 * kRow);
            run.cuadro(8775, top, 9175, top + 2 * kRow);
            break;
        case Shape::Boxed:
            run.cuadro(150, top, 11000, top + kRow);
            run.cuadro(8775, top, 9175, top + kRow);
            break;
        case Shape::Heading:
            run.cuadro(150, top, 11000, top + kRow);
            break;
        case Shape::None:
            break;
        }
    }
    // The section title and the first category heading sit above the grid, in bands ending at 2550
    // and 2820, where row 0 begins.
    run.texto(300, 2340, QStringLiteral("1.- DETERMINACIÓN DE LA RENTA IMPONIBLE "), true);
    run.cuadro(150, 2280, 11000, 2550);
    run.texto(3000, 2640, QStringLiteral("RENTAS DE CAPITAL (PRIMERA CATEGORIA)"), true);
    run.cuadro(150, 2550, 11000, 2820);

    const PrintedReturn& r = run.declaracion();
    // Rows without a box print text only. Rows 9 and 13 are absent from the list and so stay
    // blank.
    const std::array rows = {
        Row{0, QStringLiteral("Rentas por bienes inmuebles o muebles arrendados o subarrendados "), 100},
        Row{1, QStringLiteral("declarados a KAVEL. (Detalle en la casilla 133) ")},
        Row{2,
            QStringLiteral("Información adicional de bienes inmuebles o muebles arrendados, subarrendados "),
            102},
        Row{3, QStringLiteral("o cedidos (gratuitamente a precio no determinado) no declarados a KAVEL ")},
        Row{4, QStringLiteral("Total renta bruta                                       Cas. 100 + Cas. 102"),
            501},
        Row{5, QStringLiteral("Deducción                        (20% del monto calculado en la casilla 501)"),
            502},
        Row{6, QStringLiteral("TOTAL RENTA DE PRIMERA CATEGORIA                        Cas. 501 - Cas. 502"),
            503},
        Row{7, QStringLiteral("Pérdidas de ejercicios anteriores                       "), 151},
        Row{8, QStringLiteral("TOTAL RENTA IMPONIBLE DE PRIMERA CATEGORIA              Cas. 503 - Cas. 151"),
            515},
        Row{10, QStringLiteral("ASISTENTE CASILLA 102"), 0, true},
        Row{11,
            QStringLiteral(
                "Renta bruta de bienes inmueb. o muebles arrendados,subarrendados no decl. a KAVEL "),
            557},
        Row{12, QStringLiteral("Cesión gratuita de bienes inmuebles o muebles (Renta ficta)"), 558},
        Row{14, QStringLiteral("RENTA DE TRABAJO Y FUENTE / EXTRANJERA"), 0, true, 3000},
        Row{15, QStringLiteral("CUARTA CATEGORIA "), 0, true},
        Row{16, QStringLiteral("Renta bruta obtenida por el ejercicio individual "), 107},
        Row{17, QStringLiteral("(Profesión, arte, ciencia u oficio)")},
        Row{18,
            QStringLiteral("Deducción  (20% del monto consignado en la casilla 107- Máximo S/. ") +
                topeDeduccion(r.uit) + QStringLiteral(")"),
            507},
        Row{19, QStringLiteral("Renta neta obtenida por ejercic. individual "), 508},
        Row{20, QStringLiteral("(Profesión,arte,ciencia u oficio) Cas.107 - Cas.507")},
        Row{21, QStringLiteral("Otras rentas de cuarta categoría"), 108},
        Row{22, QStringLiteral("TOTAL RENTAS DE CUARTA CATEGORÍA                    (Cas. 508 + Cas. 108)"),
            509},
        Row{23, QStringLiteral("QUINTA CATEGORIA "), 0, true},
        Row{24, QStringLiteral("TOTAL RENTAS DE QUINTA CATEGORÍA                "), 111},
        Row{25, QStringLiteral("TOTAL RENTAS DE CUARTA Y QUINTA CATEGORÍA              Cas. 509 + Cas. 111"),
            510},
        Row{26, QStringLiteral("Deducción de 7 UIT           (Hasta el límite resultante de la casilla 510)"),
            511},
        Row{27, QStringLiteral("TOTAL RENTA NETA DE CUARTA Y QUINTA CATEGORÍA          Cas. 510 - Cas. 511"),
            512},
        Row{28, QStringLiteral("ITF (Hasta renta neta global de fuente peruana sin 5ta Categoría)"), 522},
        Row{29, QStringLiteral("Donaciones - Hasta el 10% de la casilla 517 "), 519},
        Row{30, QStringLiteral("Subtotal Cas. 512 - (Cas. 522 + Cas. 519)"), 513},
        Row{31, QStringLiteral("Pérdidas de ejercicios anteriores"), 115},
        Row{32, QStringLiteral("Renta neta de fuente extranjera"), 116},
        Row{33, QStringLiteral("TOTAL RENTA IMPONIBLE DE TRABAJO Y FUENTE EXTRANJERA"), 517},
    };
    for (const Row& row : rows) {
        // The text sits 60 below the row's top line; for example, row 5 gives 2820 + 1350 + 60 =
        // 4230.
        const int y = rowTop(row.row) + 60;
        run.texto(row.x, y, row.label, row.bold);
        if (row.box != 0)
            run.casillaMonto(8825, 9275, y, row.box);
    }

    // The loss table is left out only when both loss boxes are blank after trimming.
    if (vb::Trim(r.casilla(115)).isEmpty() && vb::Trim(r.casilla(151)).isEmpty())
        return;
    // 12270 is rowTop(35), the band that holds the table title above rows 36 to 39.
    run.cuadro(150, 12270, 11000, 12540);
    for (int row = 36; row <= 39; ++row) {
        const int top = rowTop(row);
        run.cuadro(150, top, 11000, top + kRow);
        // Each row has two narrow cells: 6550 for the inner box number and 8775 for the outer one.
        run.cuadro(6550, top, 6950, top + kRow);
        run.cuadro(8775, top, 9175, top + kRow);
    }
    run.texto(250, 12330, QStringLiteral("SALDO DE LAS PÉRDIDAS DE EJERCICIOS ANTERIORES"), true);
    struct Saldo {
        int yearsBack;
        int inner;
        int outer;
    };
    // Each entry prints a year and two boxes on row 40 - yearsBack, so the oldest year lands on
    // row 36 and the latest on row 39. For example, yearsBack 4 gives y = 12540 + 60 = 12600 and
    // the year kEjercicio - 4.
    for (const Saldo& saldo :
         {Saldo{4, 147, 526}, Saldo{3, 148, 527}, Saldo{2, 149, 555}, Saldo{1, 150, 562}}) {
        const int y = rowTop(40 - saldo.yearsBack) + 60;
        run.texto(250, y, QString::number(schema::kEjercicio - saldo.yearsBack));
        run.casillaMonto(6600, 7050, y, saldo.inner);
        run.casillaMonto(8825, 9275, y, saldo.outer);
    }
}

} // namespace printing
