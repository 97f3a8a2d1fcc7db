/*
 * Draws page 3, section 4 (complementary information). It covers declarant and spouse identity,
 * exempt and unaffected income, total income, and a table of three landlords with their rent. A
 * grid of 270-unit rows from y 2820 is framed first, skipping rows that are headings or covered by
 * a taller frame. Labels and values are then written at fixed positions through small local
 * helpers that differ in where the value goes.
 */
#include "app/param_lookups.h"
#include "printing/printed_return/pages.h"
#include "schema/return_key.h"

namespace printing {
namespace {

constexpr int kRow = 270;

int rowTop(int row) {
    return 2820 + kRow * row;
}

// Formats the document type as "code-description"; for example, code "1" with description D gives
// "1-D".
QString tipoDocumento(db::Database& base, const QString& code) {
    return code + QStringLiteral("-") + app::DescripcionDocumento(base, code, 2);
}

// "SI" for "1", "NO" for the no-value, else empty.
QString respuesta(const QString& value, const QString& no) {
    // For example, respuesta("2", "2") gives "NO", and respuesta("", "0") gives an empty string,
    // so an unanswered question prints nothing.
    if (value == QStringLiteral("1"))
        return QStringLiteral("SI");
    return value == no ? QStringLiteral("NO") : QString();
}

} // namespace

void ImprimeInformacionComplementaria(ReportRun& run) {
    const PrintedReturn& r = run.declaracion();
    run.directivasPagina(false);
    run.pCabeceraHoja(0);

    for (int row = 0; row <= 26; ++row) {
        const int top = rowTop(row);
        // Rows 13 to 15 and 22 get no frame. Row 21 instead gets one frame two rows tall, from
        // 8490 to 9030, holding the two-line label of box 203.
        if ((row >= 13 && row <= 15) || row == 22)
            continue;
        if (row == 21) {
            run.cuadro(150, 8490, 11000, 9030);
            run.cuadro(8775, 8490, 9175, 9030);
            continue;
        }
        run.cuadro(150, top, 11000, top + kRow);
        // Only these rows get the narrow box-number cell at 8775; the rest get the full-width
        // frame alone.
        const bool boxed = row == 4 || row == 5 || (row >= 10 && row <= 12) || (row >= 17 && row <= 20) ||
                           (row >= 23 && row <= 26);
        if (boxed)
            run.cuadro(8775, top, 9175, top + kRow);
    }
    run.texto(300, 2340, QStringLiteral("4.- INFORMACIÓN COMPLEMENTARIA"), true);
    run.cuadro(150, 2280, 11000, 2550);
    run.cuadro(150, 2550, 11000, 2820);
    run.cuadro(6550, 2550, 6950, 2820);
    run.cuadro(8775, 2550, 9175, 2820);

    run.texto(250, 2640, QStringLiteral("DATOS DEL DECLARANTE"));
    run.texto(7050, 2640, QStringLiteral("Contribuyente"));
    run.texto(9275, 2640, QStringLiteral("Rep. Legal "));
    // Box 556 gives the declarant's role: "1" marks the taxpayer, "2" the legal representative,
    // and any other value marks neither.
    run.texto(6600, 2640, r.casilla(556) == QStringLiteral("1") ? QStringLiteral(" X") : QString());
    run.texto(8825, 2640, r.casilla(556) == QStringLiteral("2") ? QStringLiteral(" X") : QString());
    run.texto(3000, 2880, QStringLiteral("DATOS DEL CONTRIBUYENTE / REPRESENTANTE LEGAL"), true);
    // The four helpers differ in where the value goes. nombre puts the box text at 3000 with no
    // box number, valor prints the box number at 8825 and a given value at 9275, monto prints the
    // box number and amount, and pregunta prints an answer at 10000.
    const auto nombre = [&](int y, const QString& label, int box) {
        run.texto(250, y, label);
        run.texto(3000, y, r.casilla(box));
    };
    const auto valor = [&](int y, const QString& label, int box, const QString& value) {
        run.texto(250, y, label);
        run.texto(8825, y, numeroCasilla(box));
        run.texto(9275, y, value);
    };
    const auto monto = [&](int y, const QString& label, int box) {
        run.texto(250, y, label);
        run.casillaMonto(8825, 9275, y, box);
    };
    const auto pregunta = [&](int y, const QString& label, const QString& answer) {
        run.texto(250, y, label);
        run.texto(10000, y, answer);
    };
    nombre(3150, QStringLiteral("APELLIDO PATERNO "), 811);
    nombre(3420, QStringLiteral("APELLIDO MATERNO"), 812);
    nombre(3690, QStringLiteral("NOMBRES"), 813);
    valor(3960, QStringLiteral("TIPO DOCUMENTO"), 301, tipoDocumento(*r.database, r.casilla(301)));
    valor(4230, QStringLiteral("NUMERO DE DOCUMENTO"), 302, r.casilla(302));
    run.texto(3000, 4500, QStringLiteral("DATOS DEL CONYUGE"), true);
    nombre(4770, QStringLiteral("APELLIDO PATERNO"), 814);
    nombre(5040, QStringLiteral("APELLIDO MATERNO"), 815);
    nombre(5310, QStringLiteral("NOMBRES"), 890);
    valor(5580, QStringLiteral("TIPO DOCUMENTO"), 235, tipoDocumento(*r.database, r.casilla(235)));
    valor(5850, QStringLiteral("NUMERO DE DOCUMENTO"), 236, r.casilla(236));
    valor(6120, QStringLiteral("FECHA DE NACIMIENTO "), 234, r.casilla(234));
    run.texto(2500, 7200, QStringLiteral("OTROS INGRESOS - ALQUILERES PAGADOS / CONDOMINOS"), true);
    // For these two questions "0" means no, while for the rent question "2" does. Any other value
    // prints blank rather than "NO".
    pregunta(7470, QStringLiteral("¿Tiene rentas exoneradas? "),
             respuesta(r.casilla(560), QStringLiteral("0")));
    pregunta(7740, QStringLiteral("¿Tiene rentas inafectas?"),
             respuesta(r.casilla(561), QStringLiteral("0")));
    monto(8010, QStringLiteral("Total rentas exoneradas del Impuesto a la Renta percibidas en el ejercicio"),
          200);
    monto(8280,
          QStringLiteral("Tot. rentas inafectas y no gravadas del Impto. a la Renta percibidas en el ejerc."),
          201);
    monto(8550, QStringLiteral("Result. por actividades generadoras de rentas de 3ra. categoría (Util. "),
          203);
    run.texto(250, 8820, QStringLiteral("neta antes de impuestos) "));
    monto(9090, QStringLiteral("Total Dividendos percibidos"), 118);
    monto(9360,
          QStringLiteral("TOTAL ING. DEL EJERCICIO ") + schema::ejercicio() +
              QStringLiteral("  Cas.116 + Cas.118 + Cas.200 + Cas.201 + Cas.203"),
          518);
    // Unlike the other questions, box 559 prints "NO" for any value but "1", an empty box
    // included.
    pregunta(
        9630,
        QStringLiteral("¿La rentas declaradas de primera categoría, incluyen la obtenida en condominio? "),
        r.casilla(559) == QStringLiteral("1") ? QStringLiteral("SI") : QStringLiteral("NO"));
    pregunta(
        9900,
        QStringLiteral("¿Ha pagado usted alquiler por algún bien mueble o inmueble durante el ejercicio? "),
        respuesta(r.casilla(27), QStringLiteral("2")));

    // Rents paid: the table head and three landlords.
    run.cuadro(150, rowTop(29), 11000, rowTop(29) + kRow);
    run.cuadro(150, rowTop(30), 11000, rowTop(30) + kRow);
    run.cuadro(150, 11190, 6550, 12270);
    run.cuadro(6550, 11190, 8775, 12000);
    run.cuadro(6550, 11190, 8775, 12270);
    run.cuadro(8775, 11190, 11000, 12270);
    run.cuadro(5550, 12000, 6550, 12270);
    // Landlord rows 35 to 37 start at 12270. Each has a narrow cell at 5550 for the document type,
    // at 6550 for the document number and at 8775 for the rent.
    for (int row = 35; row <= 37; ++row) {
        const int top = rowTop(row);
        run.cuadro(150, top, 11000, top + kRow);
        run.cuadro(5550, top, 5950, top + kRow);
        run.cuadro(6550, top, 6950, top + kRow);
        run.cuadro(8775, top, 9175, top + kRow);
    }
    run.texto(3500, 10710, QStringLiteral("INFORMACION COMPLEMENTARIA"), true);
    run.texto(250, 10980,
              QStringLiteral("A.Detalle de gastos por alq.de bienes muebles e inmuebles corres.al año ") +
                  schema::ejercicio() + QStringLiteral(" pagados o no en dicho año"),
              true);
    run.texto(250, 11520, QStringLiteral("Apellidos y nombres, denominación o razón social de la"));
    run.texto(250, 11790, QStringLiteral("persona que le alquila o sub-alquila el bien mueble "));
    run.texto(250, 12060, QStringLiteral("o inmueble"));
    run.texto(5580, 12060, QStringLiteral("Tipo Doc."));
    run.texto(6600, 11250, QStringLiteral(" Doc. identidad de"));
    run.texto(6600, 11520, QStringLiteral(" la persona que le"));
    run.texto(6600, 11790, QStringLiteral(" alquila el bien"));
    run.texto(6600, 12060, QStringLiteral(" Número de documento"));
    run.texto(8825, 11250, QStringLiteral("  Monto anual del"));
    run.texto(8825, 11520, QStringLiteral("  alquiler (S/.)"));
    struct Arrendador {
        QString name;
        int type;
        int number;
        int rent;
    };
    // Each name joins two boxes. The second landlord takes box 892 as the second part when it
    // holds text, and box 830 otherwise.
    const Arrendador landlords[] = {
        {r.casilla(819) + r.casilla(829), 204, 208, 212},
        {r.casilla(820) + (r.casilla(892).isEmpty() ? r.casilla(830) : r.casilla(892)), 205, 209, 213},
        {r.casilla(821) + r.casilla(831), 206, 211, 214},
    };
    // 12330 is rowTop(35) + 60, the first landlord's text line; each step of kRow moves to the
    // next row.
    int y = 12330;
    for (const Arrendador& landlord : landlords) {
        run.texto(250, y, landlord.name);
        run.texto(5600, y, numeroCasilla(landlord.type));
        run.texto(6100, y, r.casilla(landlord.type));
        run.texto(6600, y, numeroCasilla(landlord.number));
        run.texto(7050, y, r.casilla(landlord.number));
        run.casillaMonto(8825, 9275, y, landlord.rent);
        y += kRow;
    }
}

} // namespace printing
