/*
 * Draws the annexes of the printed return through a ReportRun: a fixed legal-text page with box
 * amounts, and listings of detail-table rows, either for one box or for a whole table. Listado
 * keeps the running y and a page layout (Forma). abre draws the first page, filas writes the rows
 * and breaks to continuation pages, avanza moves down and may open a further page, lineaCantidad
 * writes the row count, and termina records the page count. Both listing functions call these in
 * that order. Box listings also look up an optional total line in a static table keyed by table
 * and trimmed box.
 */
#include "platform/db/database.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_string.h"
#include "printing/printed_return/annexes.h"
#include "schema/return_key.h"

namespace printing {

namespace {

// One line of the legal page. box, when not 0, has its amount written at x 9275 on the same y.
struct LegalLine {
    int step; // added to the running y before the line
    QString text;
    int box = 0;
    // Title and Total lines are bold, but only Title is drawn at size 10; Plain and Total lines
    // use size 8.
    enum Kind { Plain, Title, Total } kind = Plain;
    // Only the text moves, so with -70 a title is drawn 70 above y while y itself, and any amount,
    // stay put.
    int offset = 0; // a title stands above the running y
};

// Boxes whose listing title stands at x 2000.
bool tituloAngosto(const QString& box) {
    // Built once, on the first call.
    static const QStringList boxes = {QStringLiteral("122"), QStringLiteral("124"), QStringLiteral("127"),
                                      QStringLiteral("128"), QStringLiteral("129"), QStringLiteral("130"),
                                      QStringLiteral("131"), QStringLiteral("132"), QStringLiteral("529")};
    // Matches whole strings only: "529" is found, "52" is not.
    return boxes.contains(box);
}

// First-page title x for a trimmed box; the tests run in order. For example, "529" gives 2000,
// "133" gives 1800, "157" gives 1500 and "107" gives 3000.
int xTitulo(const QString& box) {
    if (tituloAngosto(box))
        return 2000;
    if (box == QStringLiteral("133"))
        return 1800;
    if (box == QStringLiteral("154") || box == QStringLiteral("157"))
        return 1500;
    return 3000;
}

// The continuation title: at x 2000 when the box text occurs in the list of the narrow titles,
// which an empty box text always does.
int xTituloContinuacion(const QString& box) {
    // This is a substring test on the joined text, so "529" gives 2000, as does any piece of the
    // text; "107" is not in it and gives 3000.
    return QStringLiteral("122-127-124-529-129-130-131-132-128").contains(box) ? 2000 : 3000;
}

// How a box listing's total line is written: the table and boxes it serves, the label and its x,
// the column summed, the vb format, and the x of the amount. With wholeTable set, the sum is over
// the whole table rather than the box.
struct Total {
    QString table;
    QStringList boxes;
    QString label;
    int labelX;
    QString column;
    QString format;
    int amountX;
    bool wholeTable = false;
};

// Built once, so the labels that include schema::ejercicio() keep the value it returned on the
// first call.
const std::vector<Total>& totales() {
    static const std::vector<Total> list = {
        {"F7716RETDET", {"107"}, "Total ingreso atribuido :", 6000, "mto_imp_cp", "##,###,###,##0.#0", 9500},
        {"F7716DETRTA",
         {"108"},
         "Total ingreso atribuido :",
         5300,
         "mto_retenido",
         "##,###,###,##0.#0",
         8200},
        {"F7716DETRTA", {"111"}, "Total remuneración :", 5500, "mto_retenido", "##,###,###,##0.#0", 8200},
        {"F7716DETRTA",
         {"130", "131"},
         "Total monto retenido :",
         5300,
         "mto_retenido",
         "##,###,###,##0.#0",
         8200},
        {"F7718RETCAB",
         {"522"},
         QStringLiteral("Total monto retenido al 31/12/") + schema::ejercicio() + QStringLiteral(":"),
         4050,
         "Mto_Total",
         "###,###,###,##0.#0",
         8200},
        {"F7718RETCAB",
         {"519"},
         "Total monto de la donación :",
         5550,
         "Mto_Total",
         "###,###,###,##0.#0",
         8800},
        {"F7716NORMAS",
         {"154", "157", "124", "132", "539", "540"},
         "Total crédito :",
         5000,
         "mto_retenido",
         "##,###,###,##0.#0",
         7000},
        {"F7716PAGOS", {"133"}, "Total Ing. Grav. Decl.:", 5900, "mto_gravado", "##,###,###,##0.#0", 9000},
        {"F7716PAGOS", {"128"}, "Total monto pagado:", 5900, "mto_tot_pag", "##,###,###,##0.#0", 9000},
        {"F7716FEXT", {"122"}, "Total Impuestos :", 5550, "mto_retenido", "###,###,###,##0.#0", 8000},
        {"F7716PAGCTA", {"127"}, "Totales :", 5550, "mto_trib", "###,###,###,##0.#0", 7400},
        {"F7716FIDEI",
         {""},
         QStringLiteral("Total saldo al 31/12/") + schema::ejercicio() + QStringLiteral(" :"),
         5750,
         "mto_saldo",
         "#,###,###,##0.00",
         9500,
         true},
    };
    // F7716NORMAS serves six boxes. Only the F7716FIDEI entry, whose box is "", has wholeTable
    // set.
    return list;
}

// The pointer refers into the static list, so it stays valid. nullptr means the listing gets no
// total line.
const Total* totalDe(const QString& table, const QString& box) {
    // Scans the twelve entries in order; the first entry with a matching table and box wins.
    for (const Total& total : totales()) {
        if (total.table == table && total.boxes.contains(box))
            return &total;
    }
    return nullptr;
}

} // namespace

void ImprimeAnexoExoneradasInafectas(ReportRun& run) {
    const PrintedReturn& r = run.declaracion();
    run.directivasPagina(false);
    run.pCabeceraHoja(0);
    // Pairs of {top, bottom} y. There is no frame between 11190 and 12000.
    const int frames[][2] = {{2820, 3900},   {3900, 4440},   {4440, 6060},   {6060, 10650},
                             {10650, 11190}, {12000, 12540}, {12540, 13080}, {13080, 13620},
                             {13620, 14160}, {14160, 14700}, {14700, 15240}};
    for (const auto& frame : frames) {
        // Each band gets a full-width frame and a second frame over the amount column, which
        // starts at 8775.
        run.cuadro(150, frame[0], 11000, frame[1]);
        run.cuadro(8775, frame[0], 11000, frame[1]);
    }
    using K = LegalLine;
    const LegalLine lines[] = {
        {0, "CASILLA 200 - RENTAS EXONERADAS ", 0, K::Title, -70},
        {270, "a) Las remuneraciones que perciban, por el ejercicio de su cargo en el país, los", 535},
        {270, "   funcionarios  y  empleados  considerados  como  tales dentro de la estructura "},
        {270, "   organizacional   de   los   gobiernos  extranjeros,  instituciones  oficiales"},
        {270, "   extranjeras y organismos internacionales"},
        {270, "b) Las  rentas a que se refiere el inciso g) del Artículo 24º de la presente Ley", 536},
        {270, "   (T.U.O. de la Ley del Impuesto a la Renta aprobado por D.S. Nº 179-2004-EF)"},
        {270, "c) Cualquier  tipo  de  interés  de  tasa  fija o variable, en moneda nacional o ", 537},
        {270, "   extranjera, así como los incrementos o reajustes de capital provenientes de"},
        {270, "   de valores mobiliarios, emitidos por personas jurídicas, constituidas o "},
        {270, "   establecidas en el país, siempre que su colocación se efectúe mediante oferta"},
        {270, "   pública, al amparo de la Ley del Mercado de Valores. Inc. I) del Art. 19) de "},
        {270, "   la LIR"},
        {270, "d) La ganancia de capital proveniente de: ", 538},
        {270, "    - La enajenación de valores mobiliarios inscritos en el Registro Público del"},
        {270, "      Mercado  de  Valores a través de mecanismos centralizados de negociación a"},
        {270, "      los que se refiere la Ley del Mercado de Valores; así como la que proviene "},
        {270, "      de la  enajenación de valores mobiliarios fuera de mecanismos centralizados"},
        {270, "      de negociación siempre que el enajenante sea una persona natural, una "},
        {270, "      sucesión indivisa o una sociedad conyugal que optó por tributar como tal."},
        {270, "    - La enajenación de los títulos representativos y de los contratos sobre"},
        {270, "      bienes o servicios efectuados en las Bolsas de Productos, a que se refieren "},
        {270, "      los incisos b) y c) del Artículo 3º de la Ley Nº 26361"},
        {270, "    - La redención o rescate de valores mobiliarios emitidos directamente,"},
        {270, "      mediante oferta pública, por personas jurídicas constituidas o establecidas"},
        {270, "      en el país; así como de la redención o rescate de los certificados de"},
        {270, "      participación y otros valores mobiliarios, emitidos por oferta pública,"},
        {270, "      en nombre de los fondos mutuos de inversión en valores,fondos de inversión,"},
        {270, "      o patrimonios fideicometidos, constituidos o establecidas en el país; de"},
        {270, "      conformidad con las normas de la materia."},
        {270, "e) Otras rentas exoneradas", 539},
        {540, "Total rentas exoneradas", 200, K::Total},
        {540, "CASILLA 201 - RENTAS INAFECTAS", 0, K::Title, -70},
        {270, "a) Las indemnizaciones previstas por las disposiciones laborales vigentes.", 530},
        {540, "b) Las  indemnizaciones  que se reciban por causa de muerte o incapacidad", 531},
        {270, "   producidas por accidentes o enfermedades."},
        {270, "c) Las  compensaciones  por  tiempo  de  servicios ,  previstas  por  las", 532},
        {270, "   disposiciones laborales vigentes."},
        {270, "d) Las  rentas  vitalicias  y  las  pensiones  que tengan su origen en el", 533},
        {270, "   trabajo personal, tales como jubilación, montepío e invalidez."},
        {270, "e) Enajenación  de  bien  inmueble no calificada como ganancia de capital", 534},
        {270, "   de 2° categoría."},
        {540, "f) Otras rentas inafectas.", 540},
        {540, "Total rentas inafectas", 201, K::Total},
    };
    // y starts at 2610. The first title has step 0, so it is drawn at 2540; line a) then lands at
    // 2880, with box 535's amount beside it.
    int y = 2610;
    for (const LegalLine& line : lines) {
        y += line.step;
        const bool bold = line.kind != K::Plain;
        run.texto(300, y + line.offset, line.text, bold, line.kind == K::Title ? 10 : 8);
        // The Total lines carry boxes 200 and 201, so their amounts print as well; titles carry 0
        // and print none.
        if (line.box != 0)
            run.texto(9275, y, montoCasilla(r.casilla(line.box)));
    }
}

namespace {

// One listing being written: its first page, its continuation pages and its rows. Every page
// opens with the page header drawn 150 to the right.
class Listado {
public:
    // The layout that differs between a box listing and the table listing.
    struct Forma {
        int right;  // right edge of the frames
        int titleX; // title of the first page
        int continuationTitleX;
        bool boxHeads; // the heads of a box listing on every page
    };

    // Keeps a reference to run, which must outlive the Listado.
    Listado(ReportRun& run, QString table, QString title, QString box, Forma forma)
        : run_(run), table_(std::move(table)), title_(std::move(title)), box_(std::move(box)), forma_(forma) {
    }

    // Public, because callers write count and total text at listado.y.
    int y = 2260;

    void abre() {
        run_.pCabeceraHoja(150);
        y = 2260;
        // The first page's title band runs from 2160 to 2530.
        run_.cuadro(290, 2160, forma_.right, 2530);
        titulo(forma_.titleX);
    }

    // A continuation page: header, title band and title, with the column heads when rows follow.
    void continua(bool withHeads) {
        // A continuation page's band reaches 2560, which is deeper than the first page's.
        run_.pCabeceraHoja(150);
        y = 2260;
        run_.cuadro(290, 2160, forma_.right, 2560);
        titulo(forma_.continuationTitleX);
        if (!withHeads) {
            // With no heads, the next text goes at 2800.
            y = 2800;
            return;
        }
        run_.cuadro(290, 2560, forma_.right, 2830);
        pTitulosColumnasTabla(run_, 2560, table_);
        y = 2830;
    }

    // The rows, a line each; a row whose line reaches firstBreak goes to a continuation page.
    // Returns how many there were.
    int filas(const PrintedReturn& r, int firstBreak) {
        // May throw DbError. With no row, no head band is drawn, 0 is returned and y is left as
        // abre set it.
        FilasAnexo filas(r, table_, box_);
        if (!filas.next())
            return 0;
        run_.cuadro(290, 2530, forma_.right, 2800);
        pTitulosColumnasTabla(run_, 2530, table_);
        // The first row lands at 2870, and each row adds 270. With firstBreak 14001, rows run up
        // to 13940 (42 rows); the 43rd reaches 14210 and is written at 2830 on a continuation
        // page.
        y = 2600;
        do {
            y += 270;
            // The check comes before the write, so the breaking row goes onto the new page under
            // fresh column heads.
            if (y >= firstBreak)
                continua(true);
            pGrabaFilaAnexo(run_, y, filas);
        } while (filas.next());
        return filas.count();
    }

    // Moves down by step; past the limit the listing goes on on a further page.
    void avanza(int step, int limit) {
        y += step;
        // For example, at y 13800 a step of 270 gives 14070, which is over 13900, so a page
        // without heads opens and y becomes 2800.
        if (y > limit)
            continua(false);
    }

    void lineaCantidad(const QString& label, int count) {
        // A frame one line (270) high, drawn at the current y.
        run_.cuadro(290, y, forma_.right, y + 270);
        run_.texto(300, y, label + QStringLiteral(" ") + QString::number(count), false, run_.letraAnexo);
    }

    // Stores the run's page number plus one as the page count, narrowed to 16 bits.
    void termina() { run_.writer().state.hojas = static_cast<std::int16_t>(run_.pagina() + 1); }

private:
    // The title always goes at y 2260. The box heads are repeated on every page only when the
    // Forma asks for them.
    void titulo(int x) {
        run_.texto(x, 2260, title_, true, run_.letraAnexo + 6);
        if (forma_.boxHeads)
            pTitulosColumnasCasilla(run_, box_, table_);
    }

    ReportRun& run_;
    QString table_;
    QString title_;
    QString box_;
    Forma forma_;
};

} // namespace

void ImprimeAnexoCasilla(ReportRun& run, const QString& table, const QString& title, const QString& box) {
    const PrintedReturn& r = run.declaracion();
    // Listado, the row writers and the total line all read the font size from the run; the table
    // listing sets 7 instead.
    run.letraAnexo = 8;
    // The trimmed box chooses the title x, the total and the sum. The box as given goes to Listado
    // for its rows and heads.
    const QString b = vb::Trim(box);
    Listado listado(run, table, title, box, {11150, xTitulo(b), xTituloContinuacion(b), true});
    listado.abre();
    const int count = listado.filas(r, 14001);
    // Moves one line below the last row. Past 13900, the count and total go to a new page.
    listado.avanza(270, 13900);
    // With no rows there is no count line and no total; only the spacing and the page count
    // follow.
    if (count != 0) {
        const int size = run.letraAnexo;
        listado.lineaCantidad(QStringLiteral("Cantidad total de registros :"), count);
        if (const Total* total = totalDe(table, b)) {
            // The entry with wholeTable sums its column over the whole table; every other entry
            // sums only the box's rows.
            const QString sum = total->wholeTable ? SumaColumnaTabla(r, table, total->column)
                                                  : SumaColumnaCasilla(r, table, total->column, b);
            // The label and amount use the listing's font size, read after the count line is
            // framed.
            run.texto(total->labelX, listado.y, total->label, false, size);
            // A total may have more digits than any row: it ends where its column ends.
            run.textoEnColumna(total->amountX, listado.y, AlineaDerecha(vb::Format(sum, total->format), 15),
                               {finDeTexto(total->labelX, total->label.size(), size) + kHuecoColumnas,
                                finDeTexto(total->amountX, 15, size)},
                               size);
        }
    }
    // 810 is three lines of 270.
    listado.avanza(810, 13900);
    listado.termina();
}

void ImprimeAnexoTabla(ReportRun& run, const QString& table, const QString& title) {
    const PrintedReturn& r = run.declaracion();
    run.letraAnexo = 7;
    // There are no per-page box heads here, and the continuation title sits at 6100.
    Listado listado(run, table, title, QString(), {11000, 3000, 6100, false});
    listado.abre();
    // This listing breaks far higher than a box listing: at 9900, with a limit of 8900 for the
    // line below the rows.
    const int count = listado.filas(r, 9900);
    listado.avanza(270, 8900);
    // Each of boxes 873, 874 and 875 counts as ticked only when its text is exactly "1".
    const bool otroFormato = r.casilla(873) == QStringLiteral("1") || r.casilla(874) == QStringLiteral("1") ||
                             r.casilla(875) == QStringLiteral("1");
    // With a box 873 to 875 ticked the count and totals are written even for no row. The totals
    // stand under their columns either way, inside the frame.
    if (otroFormato || count != 0) {
        // This listing's count label has two blanks before its colon.
        listado.lineaCantidad(QStringLiteral("Cantidad total de registros  :"), count);
        // Sums a column over the whole table, formatted without decimals and right-aligned to 15
        // characters.
        const auto suma = [&](const char* column) {
            return AlineaDerecha(vb::Format(SumaColumnaTabla(r, table, QString::fromLatin1(column)),
                                            QStringLiteral("###,###,###,##0")),
                                 15);
        };
        const int size = run.letraAnexo;
        const QString label = QStringLiteral("Totales :");
        run.texto(5550, listado.y, label, false, size);
        // This end bounds the distributed amount and also starts the range of the withheld amount,
        // so the two columns cannot overlap.
        const int distribuidoEnd = finDeTexto(7550, 15, size);
        run.textoEnColumna(7550, listado.y, suma("mto_distribuido"),
                           {finDeTexto(5550, label.size(), size) + kHuecoColumnas, distribuidoEnd}, size);
        run.textoEnColumna(kRetenidoDividendoX, listado.y, suma("mto_retenido"),
                           {distribuidoEnd + kHuecoColumnas, finDeTexto(kRetenidoDividendoX, 15, size)},
                           size);
    }
    // The final spacing is two lines when a box is ticked and three otherwise. Past 7000, a new
    // page opens before the page count is stored.
    listado.avanza(otroFormato ? 540 : 810, 7000);
    listado.termina();
}

} // namespace printing
