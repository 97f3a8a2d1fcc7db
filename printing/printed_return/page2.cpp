/*
 * Draws page 2: section 2 (debt determination), the assistant for the prior-year balance, and
 * section 3 (identification). Section 2 has two amount columns: capital income with its box number
 * at 6600 and amount at 7050, and labour income at 8825 and 9275. Frames are drawn first, then
 * labels and box amounts at fixed y positions. The income type in box 171 decides which column
 * shows the prior-year balance of box 167 and which box the assistant title names. Bank and
 * profession names are looked up in the database through NombreBanco and NombreProfesion and
 * right-aligned to 14 characters.
 */
#include "printing/printed_return/pages.h"
#include "schema/return_key.h"

#include <initializer_list>

namespace printing {
namespace {

// Column pairs: capital income (box number, amount) and labour income.
constexpr int kCapNum = 6600;
constexpr int kCapAmt = 7050;
constexpr int kLabNum = 8825;
constexpr int kLabAmt = 9275;

// Gives a year relative to the fiscal year; for example, an offset of -1 gives kEjercicio - 1.
QString year(int offset) {
    return QString::number(schema::kEjercicio + offset);
}

void capital(ReportRun& run, int y, int box) {
    run.casillaMonto(kCapNum, kCapAmt, y, box);
}

void labour(ReportRun& run, int y, int box) {
    run.casillaMonto(kLabNum, kLabAmt, y, box);
}

// Draws one row from x1 to the right margin, with the two narrow box-number cells at 6550 and
// 8775.
void threeCells(ReportRun& run, int x1, int y1, int y2) {
    run.cuadro(x1, y1, 11000, y2);
    run.cuadro(6550, y1, 6950, y2);
    run.cuadro(8775, y1, 9175, y2);
}

int tipoRenta(const PrintedReturn& r) {
    // A box 171 that is no number, or empty, stops the run.
    return static_cast<int>(numeroObligatorio(r.casilla(171)).toInt64());
}

} // namespace

void ImprimeDeterminacionDeuda(ReportRun& run) {
    const PrintedReturn& r = run.declaracion();
    run.directivasPagina(false);
    run.pCabeceraHoja(0);

    // Section 2 frames.
    run.cuadro(1700, 2820, 9175, 3360);
    run.cuadro(8775, 2820, 11000, 3360);
    run.cuadro(1700, 3360, 9175, 3900);
    run.cuadro(8775, 3360, 11000, 3900);
    run.cuadro(150, 2820, 1700, 3900);
    run.cuadro(150, 2550, 11000, 2820);
    run.cuadro(6550, 2550, 6950, 2820);
    run.cuadro(8775, 2550, 9175, 2820);
    run.cuadro(6550, 3360, 6950, 3900);
    run.cuadro(6550, 3900, 6950, 4170);
    run.cuadro(150, 3900, 11000, 4170);
    run.cuadro(8775, 3900, 9175, 4170);
    // Each pair of neighbouring values bounds one row, so 11 tops make 10 rows. Starting them at
    // 1700 leaves the 150 to 1700 column free for the tall side frame of the refundable credits.
    const int innerRows[] = {4440, 4710, 5250, 5790, 6330, 6870, 7410, 7680, 7950, 8760, 9030};
    for (std::size_t i = 0; i + 1 < std::size(innerRows); ++i)
        threeCells(run, 1700, innerRows[i], innerRows[i + 1]);
    // These rows begin at 9030, where the inner rows end, and span the full width from 150.
    const int fullRows[] = {9030, 9570, 9840, 10110, 10380, 10650, 10920, 11190};
    for (std::size_t i = 0; i + 1 < std::size(fullRows); ++i)
        threeCells(run, 150, fullRows[i], fullRows[i + 1]);
    // Title band.
    run.cuadro(150, 2010, 11000, 2550);
    run.cuadro(6550, 2010, 8775, 2550);

    run.texto(300, 2070, QStringLiteral("2.- DETERMINACIÓN DE LA DEUDA"), true);
    run.texto(6660, 2070, QStringLiteral("RENTAS DE CAPITAL -"), true);
    run.texto(6660, 2340, QStringLiteral("PRIMERA CATEGORÍA"), true);
    // Clear of the left line of its cell, at 8775.
    run.texto(8850, 2070, QStringLiteral("RENTAS DE TRABAJO Y/O"), true);
    run.texto(8870, 2340, QStringLiteral(" FUENTE EXTRANJERA"), true);
    run.texto(150, 2600, QStringLiteral(" Impuesto a la renta "));
    labour(run, 2610, 120);
    capital(run, 2610, 153);
    run.texto(300, 3150, QStringLiteral("CREDITO SIN"));
    run.texto(1800, 2880, QStringLiteral("Crédito por Impuesto a la Renta "));
    run.texto(1800, 3150, QStringLiteral("de fuente extranjera"));
    labour(run, 3150, 122);
    run.texto(300, 3420, QStringLiteral(" DERECHO A"));
    capital(run, 3690, 154);
    run.texto(300, 3690, QStringLiteral(" DEVOLUCION"));
    run.texto(1800, 3690, QStringLiteral("Otros créditos sin derecho a devolución"));
    labour(run, 3690, 124);
    run.texto(250, 3960, QStringLiteral("        SUB TOTAL                         "));
    capital(run, 3960, 155);
    labour(run, 3960, 158);
    // Read only after the upper frames and texts have already been sent to the run.
    const int tipo = tipoRenta(r);
    run.texto(200, 4230,
              QStringLiteral("Saldo a favor del ejercicio ") + year(-1) +
                  QStringLiteral(" según archivo personalizado"));
    // Types 1 and 3 put box 167's amount in the capital column, and any other type puts it in the
    // labour column; for example, type 2 prints it at 9275. No box number is printed for it.
    run.texto(tipo == 1 || tipo == 3 ? kCapAmt : kLabAmt, 4230, montoCasilla(r.casilla(167)));
    run.cuadro(150, 4440, 1700, 9025);
    run.texto(1800, 4500, QStringLiteral("Saldo a favor del ejercicio anterior"));
    capital(run, 4500, 156);
    labour(run, 4500, 125);
    run.texto(1800, 4770, QStringLiteral("Pago directo del Impuesto a la Renta "));
    run.texto(1800, 5040, QStringLiteral("de primera categoría"));
    capital(run, 4770, 133);
    run.texto(1800, 5310, QStringLiteral("Pago directo del Impuesto a la Renta "));
    run.texto(1800, 5580, QStringLiteral("de cuarta categoría"));
    labour(run, 5310, 127);
    run.texto(300, 4770, QStringLiteral("CREDITO CON"));
    run.texto(1800, 5850, QStringLiteral("Pago directo del Impuesto a la Renta "));
    run.texto(1800, 6120, QStringLiteral("de quinta categoría"));
    labour(run, 5850, 128);
    run.texto(300, 5310, QStringLiteral("DERECHO A"));
    run.texto(300, 6120, QStringLiteral("DEVOLUCION"));
    run.texto(1800, 6390, QStringLiteral("Impuesto retenido sobre rentas de cuarta "));
    run.texto(1800, 6660, QStringLiteral("categoría"));
    labour(run, 6390, 130);
    run.texto(1800, 6930, QStringLiteral("Impuesto retenido sobre rentas de quinta "));
    run.texto(1800, 7200, QStringLiteral("categoría"));
    labour(run, 6930, 131);
    run.texto(1800, 7470, QStringLiteral("Otros créditos con derecho a devolución"));
    capital(run, 7470, 157);
    labour(run, 7470, 132);
    run.texto(1800, 7740, QStringLiteral("A FAVOR DEL CONTRIBUYENTE"));
    capital(run, 7740, 159);
    labour(run, 7740, 141);
    run.texto(1800, 8010, QStringLiteral("1. Devolución"));
    run.texto(1800, 8280, QStringLiteral("2. Aplicación contra futuros pagos a cuenta "));
    run.texto(1800, 8550, QStringLiteral("   y/o regularización"));
    capital(run, 8010, 160);
    labour(run, 8010, 140);
    run.texto(1800, 8820, QStringLiteral("A FAVOR DEL FISCO"));
    capital(run, 8820, 161);
    labour(run, 8820, 142);
    run.texto(250, 9090, QStringLiteral("Pagos contra el saldo a favor del fisco,realizados antes de "));
    capital(run, 9090, 162);
    labour(run, 9090, 144);
    run.texto(250, 9360, QStringLiteral("la presentación de este formulario"));
    run.texto(250, 9630, QStringLiteral("Interés moratorio"));
    capital(run, 9630, 163);
    labour(run, 9630, 145);
    run.texto(250, 9900, QStringLiteral("Saldo de la deuda tributaria "));
    capital(run, 9900, 164);
    labour(run, 9900, 146);
    run.texto(250, 10170, QStringLiteral("IMPORTE A PAGAR "), true);
    capital(run, 10170, 166);
    labour(run, 10170, 168);
    run.texto(250, 10440, QStringLiteral("FORMA DE PAGO"));
    run.texto(kCapAmt, 10440, QStringLiteral("EFECTIVO"));
    run.texto(kLabAmt, 10440, QStringLiteral("CHEQUE"));
    const QString forma = r.casilla(599);
    // Box 599 marks the payment form: "E" checks cash, "C" checks cheque, and any other value
    // leaves both blank.
    run.texto(kCapNum, 10440, forma == QStringLiteral("E") ? QStringLiteral(" X") : QString());
    run.texto(kLabNum, 10440, forma == QStringLiteral("C") ? QStringLiteral(" X") : QString());
    run.texto(250, 10710, QStringLiteral("Número de cheque"));
    // This box number is fixed text, not read from a box.
    run.texto(kLabNum, 10710, QStringLiteral("012"));
    run.texto(kLabAmt, 10710, r.nroCheque);
    run.texto(250, 10980, QStringLiteral("Banco "));
    // Box 15 prints in the capital column, while the bank name for bancoPago goes in the labour
    // amount position.
    capital(run, 10980, 15);
    run.texto(kLabAmt, 10980, AlineaDerecha(NombreBanco(*r.database, r.bancoPago), 14));

    // The prior-year balance assistant.
    const int assistantRows[] = {11730, 12000, 12270, 12540, 12810};
    run.cuadro(150, 11460, 11000, 11730);
    for (int top : assistantRows) {
        run.cuadro(150, top, 11000, top + 270);
        run.cuadro(8775, top, 9175, top + 270);
    }
    // Only type 1 names box 156. Unlike the column choice for box 167, type 3 here names box 125.
    run.texto(250, 11520,
              tipo == 1 ? QStringLiteral("ASISTENTE CASILLA 156 - Saldo a favor del ejercicio anterior")
                        : QStringLiteral("ASISTENTE CASILLA 125 - Saldo a favor del ejercicio anterior"),
              true);
    const QString saldo = QStringLiteral("Saldo a favor del ejercicio ");
    const QString aplicado = QStringLiteral(" aplicado en el ejercicio ");
    const QString labels[] = {
        saldo + year(-1),
        saldo + year(-1) + aplicado + year(0),
        saldo + year(-1) + aplicado + year(1),
        QStringLiteral("Saldo a favor a aplicar a Rentas de Capital ") + year(0),
        QStringLiteral("Saldo a favor a aplicar a Rentas de Trabajo ") + year(0),
    };
    // The five assistant rows show boxes 563 to 567 in order; for example, index 3 shows box 566
    // at y 12600.
    for (int i = 0; i < 5; ++i) {
        const int y = assistantRows[i] + 60;
        run.texto(250, y, labels[i]);
        labour(run, y, 563 + i);
    }

    // Section 3.
    run.texto(250, 13410, QStringLiteral("3.- IDENTIFICACION"), true);
    run.cuadro(150, 13620, 11000, 13890);
    run.cuadro(6550, 13620, 6950, 13890);
    run.texto(250, 13680, QStringLiteral("Profesión u Oficio"));
    run.texto(kCapNum, 13680, QStringLiteral("025"));
    run.texto(kCapAmt, 13680, AlineaDerecha(NombreProfesion(*r.database, r.casilla(25)), 14));
    // Box 171 is compared as text here, not through tipoRenta, so any value other than "1" or "2"
    // prints "Ambas Rentas".
    const QString tipoTexto = r.casilla(171) == QStringLiteral("1")   ? QStringLiteral("De Capital")
                              : r.casilla(171) == QStringLiteral("2") ? QStringLiteral("De Trabajo ")
                                                                      : QStringLiteral("Ambas Rentas");
    const auto siNo = [](bool si) { return si ? QStringLiteral("SI") : QStringLiteral("NO"); };
    struct Line {
        int top;
        QString label;
        int x;
        QString value;
        // Only the income-type line prints a box number, 171, before its value.
        bool boxNumber171;
    };
    const Line lines[] = {
        {13890, QStringLiteral("Tipo de Renta"), kLabAmt, tipoTexto, true},
        {14160, QStringLiteral("¿Utilizará información proporcionada por KAVEL para su declaración?"), 10000,
         siNo(r.casilla(554) == QStringLiteral("1")), false},
        {14430, QStringLiteral("La presente declaración rectifica o sustituye a otra"), 10000,
         siNo(r.rectifica == QStringLiteral("1")), false},
    };
    for (const Line& line : lines) {
        run.cuadro(150, line.top, 11000, line.top + 270);
        run.cuadro(8775, line.top, 9175, line.top + 270);
        run.texto(250, line.top + 60, line.label);
        if (line.boxNumber171)
            run.texto(kLabNum, line.top + 60, QStringLiteral("171"));
        run.texto(line.x, line.top + 60, line.value);
    }
    run.cuadro(150, 14700, 11000, 14970);
    // Equal left and right edges make this a vertical divider at 5900.
    run.cuadro(5900, 14700, 5900, 14970);
    run.texto(250, 14760, QStringLiteral("Correo electrónico"));
    // The e-mail text is kept across boxes 580, 581 and 582 and is printed joined, with no
    // separator.
    run.texto(6000, 14760, r.casilla(580) + r.casilla(581) + r.casilla(582));
}

} // namespace printing
