/*
 * Builds the designs of the three fixed-line forms (box 200 exempt income, box 201 non-taxable
 * income, box 102 imputed rent) and the form model that edits them. Each design is made once on
 * first use and handed out by reference, and the model keeps that reference. The model loads one
 * line per design line from its item box, and the window changes lines by index. Aceptar writes
 * the lines back and runs the computations for its kind; Cancelar writes only what the legal-norm
 * list left, and despuesDeNorma must follow that list's closing.
 */
#include "details/boxes/fixed_line_form.h"

#include "app/messages.h"
#include "returnform/box_catalogue.h"

#include <utility>

namespace details::boxes {

namespace {

// Item captions as the design spaces them: each run of blanks pushes the following words onto a
// fixed-width label's next line (captionAsRead makes them read as sentences).
const char16_t* const kCaptionsExoneradas[] = {
    u"a) Las remuneraciones que perciban, por el ejercicio de su cargo en el país, los funcionarios y "
    u"empleados considerados                  como tales dentro de la estructura organizacional de los "
    u"gobiernos extranjeros, instituciones oficiales extranjeras y                    organismos "
    u"internacionales",
    u"b) Las rentas a que se refiere el inciso g) del Artículo 24º de la presente Ley ( T.U.O. de la Ley del "
    u"Impuesto a la Renta                  aprobado por D. S. N° 179-2004-EF )",
    u"c) Cualquier tipo de interés de tasa fija o variable, en moneda nacional o extranjera, así como los "
    u"incrementos o reajustes de capital provenientes de valores mobiliarios, emitidos por personas "
    u"jurídicas, constituidas o establecidas en el país, siempre que su colocación se efectúe mediante "
    u"oferta pública, al amparo de la Ley del Mercado de Valores. Inc. I) del Art. 19) de la LIR",
    u"d) La ganancia de capital proveniente de:                                                              "
    u"                                                                                                       "
    u"   - La enajenación de valores mobiliarios inscritos en el Registro Público del Mercado  de Valores a "
    u"través de mecanismos centralizados de negociación a los que se refiere la Ley del Mercado de Valores; "
    u"así como la que proviene de la enajenación de valores mobiliarios fuera de mecanismos centralizados de "
    u"negociación siempre que el enajenante sea una persona natural, una sucesión indivisa o una sociedad "
    u"conyugal que optó por tributar como tal.                                                               "
    u"               - La enajenación de los títulos representativos y de los contratos sobre bienes o "
    u"servicios efectuados en las Bolsas de Productos, a que se refieren los incisos b) y c) del Artículo 3º "
    u"de la Ley Nº 26361;                                                                                    "
    u"    - La redención o rescate de valores mobiliarios emitidos directamente, mediante oferta pública, "
    u"por personas jurídicas constituidas o establecidas en el país; así como de la redención o rescate de "
    u"los certificados de participación y otros valores mobiliarios, emitidos por oferta pública, en nombre "
    u"de los fondos mutuos de inversión en valores, fondos de inversión o patrimonios fideicometidos, "
    u"constituidos o establecidas en el país; de conformidad con las normas de la materia.",
};

// Converts a null-terminated UTF-16 literal; fromUtf16 with no size reads up to the terminator, so
// the accented captions keep their characters.
QString t(const char16_t* text) {
    return QString::fromUtf16(text);
}

} // namespace

// Copies non-blank characters and collapses each run of blanks. Example: "de la  estructura" keeps
// one blank, while "conyugal.      - La" gets a line break before the dash because the run is
// longer than one blank and a dash follows it; a single blank before a dash stays a blank.
QString captionAsRead(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size();) {
        if (caption[i] != QLatin1Char(' ')) {
            out += caption[i++];
            continue;
        }
        qsizetype end = i;
        while (end < caption.size() && caption[end] == QLatin1Char(' '))
            ++end;
        const bool run = end - i > 1;
        const bool item = end < caption.size() && caption[end] == QLatin1Char('-');
        // Leading and trailing blanks are dropped: a run at the start, or one reaching the end,
        // emits nothing.
        if (i > 0 && end < caption.size())
            out += run && item ? QLatin1Char('\n') : QLatin1Char(' ');
        i = end;
    }
    return out;
}

namespace {

// The lines the box sums, as the catalogue lists them, each with its caption.
std::vector<FixedLine> linesOf(int box, const QStringList& captions) {
    // Pairs the i-th catalogue box with the i-th caption, so the captions must follow the
    // catalogue's order and count; the assertion checks the count in debug builds only.
    const std::vector<int> boxes = returnform::linesOf(box);
    Q_ASSERT(boxes.size() == static_cast<std::size_t>(captions.size()));
    std::vector<FixedLine> out;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        out.push_back({boxes[i], captions.at(static_cast<qsizetype>(i))});
    return out;
}

// Five lines: the four long captions plus e). normaLine 4 makes e), the last line, the one filled
// by the legal-norm list.
FixedLineDesign exoneradas() {
    FixedLineDesign d;
    d.kind = FixedLineKind::Exoneradas;
    d.box = 200;
    d.caption = QStringLiteral("Casilla 200 - Rentas exoneradas");
    d.helpContext = 1059;
    d.totalCaption = QStringLiteral("Total Rentas Exoneradas:");
    d.header = QStringLiteral("Detalle de Rentas Exoneradas");
    QStringList captions;
    for (const char16_t* caption : kCaptionsExoneradas)
        captions.push_back(t(caption));
    captions.push_back(QStringLiteral("e) Otras rentas exoneradas"));
    d.lines = linesOf(d.box, captions);
    d.normaLine = 4;
    return d;
}

FixedLineDesign inafectas() {
    FixedLineDesign d;
    d.kind = FixedLineKind::Inafectas;
    d.box = 201;
    d.caption = QStringLiteral("Casilla 201 - Rentas Inafectas");
    d.helpContext = 1059;
    d.totalCaption = QStringLiteral("Total Rentas Inafectas:");
    d.header = QStringLiteral("Detalle de Rentas Inafectas");
    // Six captions a) to f); the 24 blanks in d) form a run that captionAsRead turns into one
    // blank, since no dash follows it.
    d.lines = linesOf(
        d.box, {t(u"a) Las indemnizaciones previstas por las disposiciones laborales vigentes"),
                t(u"b) Las indemnizaciones que se reciban por causa de muerte o incapacidad producidas por "
                  u"acidentes o enfermedades"),
                t(u"c) Las compensaciones por tiempo de servicios, previstas por las disposiciones "
                  u"laborales vigentes"),
                t(u"d ) Las rentas vitalicias y las pensiones que tengan su origen en el trabajo personal, "
                  u"tales como jubilación, montepío e") +
                    QString(24, QLatin1Char(' ')) + QStringLiteral("invalidez"),
                t(u"e) Enajenación de bien inmueble no calificada como ganancia de capital de 2° categoría"),
                QStringLiteral("f) Otras rentas inafectas")});
    // Line f), the last, is the norm line.
    d.normaLine = 5;
    return d;
}

// Unlike the other two, the lines (items 557 and 558) are given here rather than taken from the
// catalogue, and there is no header and no norm line.
FixedLineDesign ficta() {
    FixedLineDesign d;
    d.kind = FixedLineKind::Ficta;
    d.box = 102;
    d.caption = QStringLiteral("Detalle Casilla 102");
    d.helpContext = 1066;
    d.totalCaption = QStringLiteral("Total");
    d.lines = {
        {557, t(u"Renta Bruta de bienes inmuebles o muebles arrendados, subarrendados no declarados a "
                u"KAVEL. ")},
        {558, t(u"Cesión gratuita de bienes inmuebles o muebles (Renta ficta)")},
    };
    return d;
}

} // namespace

// Built on the first call and kept for the program's life, so a FixedLineForm may hold the
// reference.
const FixedLineDesign& disenoExoneradas() {
    static const FixedLineDesign d = exoneradas();
    return d;
}

const FixedLineDesign& disenoInafectas() {
    static const FixedLineDesign d = inafectas();
    return d;
}

const FixedLineDesign& disenoFicta() {
    static const FixedLineDesign d = ficta();
    return d;
}

// Line i takes the text of design line i's item box, so lines_ and design_.lines share their
// indexes; context_.boxes must be set.
FixedLineForm::FixedLineForm(const FixedLineDesign& design, BoxFormContext context)
    : design_(design), context_(std::move(context)) {
    for (const FixedLine& line : design_.lines)
        lines_ << context_.boxes->text(line.itemBox);
}

void FixedLineForm::setLine(int i, const QString& text) {
    lines_[static_cast<qsizetype>(i)] = text;
}

int FixedLineForm::cajaNorma() const {
    return design_.normaLine ? design_.lines[static_cast<std::size_t>(*design_.normaLine)].itemBox : 0;
}

// Records that the norm list ran, which Cancelar checks for Inafectas, and re-reads the norm line
// from the box the list wrote.
void FixedLineForm::despuesDeNorma() {
    if (!design_.normaLine)
        return;
    normaAbierta_ = true;
    setLine(*design_.normaLine, context_.boxes->text(cajaNorma()));
}

// Copies every line into its item box in index order; each setText recalculates through
// ReturnBoxes.
void FixedLineForm::escribeLineas() {
    for (std::size_t i = 0; i < design_.lines.size(); ++i)
        context_.boxes->setText(design_.lines[i].itemBox, lines_[static_cast<qsizetype>(i)]);
}

bool FixedLineForm::Aceptar() {
    // A sent return writes nothing and returns false, so the window does not close through this
    // button.
    if (context_.enviada)
        return false;
    ReturnBoxes& boxes = *context_.boxes;
    switch (design_.kind) {
    case FixedLineKind::Exoneradas:
        escribeLineas();
        // Box 200 gets a maximum length of 15 before its computation runs; Inafectas sets no
        // length for box 201.
        boxes.setMaxLength(200, 15);
        boxes.Calcular200();
        boxes.Calcular518();
        break;
    case FixedLineKind::Inafectas:
        escribeLineas();
        boxes.Calcular201();
        boxes.Calcular518();
        break;
    case FixedLineKind::Ficta: {
        // A blank total (every line empty) passes and blanks box 102. A total that reads as zero
        // is refused before anything is written: lines "0" and "" give "0", the message shows and
        // the form stays open.
        const QString total = TxtTotal();
        if (!total.isEmpty() && valorLinea(total).isZero()) {
            app::MensajeError(QStringLiteral("El valor total debe ser mayor a cero"), design_.caption);
            return false;
        }
        escribeLineas();
        // Box 102 takes the formatted total, for example "1,500" from lines "1000" and "500".
        boxes.setText(102, total);
        break;
    }
    }
    return true;
}

void FixedLineForm::Cancelar() {
    // A sent return is only viewed: leaving it changes no box.
    if (context_.enviada)
        return;
    ReturnBoxes& boxes = *context_.boxes;
    switch (design_.kind) {
    case FixedLineKind::Exoneradas:
        // The norm list saves its rows at once, so its total stands even when the lines do not.
        boxes.setText(cajaNorma(), line(*design_.normaLine));
        // Then the same recomputation as Aceptar runs, though the other lines are not written
        // back.
        boxes.setMaxLength(200, 15);
        boxes.Calcular200();
        boxes.Calcular518();
        break;
    case FixedLineKind::Inafectas:
        // Box 540 already holds what the norm list wrote; 201 and 518 follow it as for box 200.
        if (normaAbierta_) {
            boxes.Calcular201();
            boxes.Calcular518();
        }
        break;
    case FixedLineKind::Ficta:
        // Cancelling the imputed-rent form leaves every box as it was.
        break;
    }
}

} // namespace details::boxes
