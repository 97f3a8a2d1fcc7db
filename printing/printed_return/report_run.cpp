/*
 * Supplies the helpers shared by the printed return's pages: number and amount formatting,
 * parameter lookups, technical-error messages, and the ReportRun methods that turn page positions
 * into writer commands. Each ReportRun drawing call converts its coordinates to 16-bit twips,
 * throwing when one does not fit. Each command is tagged with the page index that pCabeceraHoja
 * set last, so a page writer calls pCabeceraHoja before it draws. textoEnColumna measures text
 * with a fixed advance per point of size rather than with real font metrics.
 */
#include "printing/printed_return/report_run.h"

#include "app/param_lookups.h"
#include "platform/text/amount_format.h"
#include "platform/text/runtime_errors.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "printing/print_commands.h"
#include "schema/param_codes.h"
#include "schema/return_key.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace printing {
namespace {

// Caps the blanks AlineaDerecha puts before a text, so a large width cannot build a large string.
constexpr int kMaxPadding = 80;

// A letter's advance in the report fonts, in twips per point of their size.
constexpr double kAvancePorPunto = 0.602 * 20;
// The part of a letter's size above its baseline, in the layout's font.
constexpr double kSobreLaBase = 0.833 * 20;

double anchoDeTexto(qsizetype letters, int size) {
    return kAvancePorPunto * size * static_cast<double>(letters);
}

std::int16_t twips(int value) {
    // Throws rather than truncate, so an off-range coordinate stops the run instead of wrapping to
    // another place on the page.
    if (value < INT16_MIN || value > INT16_MAX)
        throw std::overflow_error("position beyond the 16-bit range");
    return static_cast<std::int16_t>(value);
}

} // namespace

ErrorTecnico::ErrorTecnico(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description) {}

QString ErrorTecnico::mensaje() const {
    const QString sign = number_ < 0 ? QStringLiteral("-") : QStringLiteral(" ");
    // Number 13 with description X gives "Error Técnico : ( 13) X", and -5 gives "(-5)".
    return QStringLiteral("Error Técnico : (%1%2) %3").arg(sign).arg(std::abs(number_)).arg(description_);
}

QString mensajeTecnico(const std::exception& e) {
    if (const auto* tecnico = dynamic_cast<const ErrorTecnico*>(&e))
        return tecnico->mensaje();
    return QStringLiteral("Error Técnico : ") + QString::fromUtf8(e.what());
}

vb::Decimal numeroObligatorio(const QString& text) {
    const std::optional<vb::Decimal> number = vb::parseNumber(text);
    // A text that parses to no number, the empty text included, stops the run with the
    // type-mismatch error.
    if (!number)
        throw ErrorTecnico(vb::errnum::TypeMismatch, vb::errorText(vb::errnum::TypeMismatch));
    return *number;
}

QString AlineaDerecha(const QString& text, int width) {
    // "12" at width 5 becomes "   12". At width 200 only 80 blanks go before it, so the result is
    // shorter than the width.
    if (text.size() >= width)
        return text;
    const qsizetype blanks = std::min<qsizetype>(width - text.size(), kMaxPadding);
    QString aligned(blanks + text.size(), u' ');
    std::copy(text.begin(), text.end(), aligned.begin() + blanks);
    return aligned;
}

QString montoCasilla(const QString& stored) {
    // The sign is read from the stored text before formatting, and the formatted text is then
    // padded to the width chosen here.
    const int width = vb::Val(stored) < vb::Decimal(0) ? 16 : 15;
    return AlineaDerecha(vb::formatAmount(stored, vb::kGroupedUnitsCredit), width);
}

QString NombreBanco(db::Database& base, const QString& code) {
    return vb::Trim(app::LeeParam(base, schema::param::kBancos, code, 12, 38, app::BlancosClave::Todos));
}

QString NombreProfesion(db::Database& base, const QString& code) {
    return vb::Trim(app::LeeParam(base, schema::param::kProfesiones, code, 36, 1, app::BlancosClave::Todos));
}

QString numeroCasilla(int box) {
    // Outside 0 to 999 the number is formatted by QString with zeros to at least three digits, so
    // 1000 gives "1000".
    if (box < 0 || box > 999)
        return QStringLiteral("%1").arg(box, 3, 10, QLatin1Char('0'));
    // Every page writes dozens: the three digits straight.
    const char16_t digits[] = {static_cast<char16_t>(u'0' + box / 100),
                               static_cast<char16_t>(u'0' + box / 10 % 10),
                               static_cast<char16_t>(u'0' + box % 10)};
    return QString::fromUtf16(digits, 3);
}

void ReportRun::texto(int x, int y, QStringView text, bool bold, int size) {
    // Bold is passed as the VB true value rather than 1, and the command carries the page index
    // set by the last pCabeceraHoja.
    writer_.pGrabaPos(twips(x), twips(y), text, bold ? kVbTrue : std::int16_t{0}, size, pagina_);
}

int finDeTexto(int x, qsizetype letters, int size) {
    return x + static_cast<int>(std::ceil(anchoDeTexto(letters, size)));
}

void ReportRun::textoEnColumna(int x, int y, QStringView text, Columna columna, int size) {
    const auto blank = [](QChar c) { return c == u' '; };
    const qsizetype first = std::find_if_not(text.begin(), text.end(), blank) - text.begin();
    const qsizetype end = text.size() - (std::find_if_not(text.rbegin(), text.rend(), blank) - text.rbegin());
    // A text of blanks only, or one whose first letter starts at or after the column's left edge
    // and whose last letter ends by its right edge, is written as given, blanks included.
    if (first == text.size() ||
        (x + anchoDeTexto(first, size) >= columna.left && finDeTexto(x, end, size) <= columna.right)) {
        texto(x, y, text, false, size);
        return;
    }
    const QStringView value = text.sliced(first, end - first);
    int fitted = size;
    // For 20 letters in a column from 1000 to 2500 at size 8: size 8 needs 1926.4 twips and size 7
    // needs 1685.6, both more than 1500; size 6 needs 1444.8, so fitted becomes 6.
    while (fitted > 1 && anchoDeTexto(value.size(), fitted) > columna.right - columna.left)
        --fitted;
    // In that example the text starts at floor(2500 − 1444.8) = 1055, so it ends on the right
    // edge.
    const int start = static_cast<int>(std::floor(columna.right - anchoDeTexto(value.size(), fitted)));
    // Moving y down by (size − fitted) × 16.66 keeps the smaller letters on the baseline of the
    // given size: two sizes smaller gives round(33.32) = 33 twips.
    texto(start, y + static_cast<int>(std::lround((size - fitted) * kSobreLaBase)), value, false, fitted);
}

void ReportRun::cuadro(int x1, int y1, int x2, int y2) {
    writer_.pGrabaCuadro(twips(x1), twips(y1), twips(x2), twips(y2), pagina_);
}

void ReportRun::casillaMonto(int numberX, int amountX, int y, int box) {
    texto(numberX, y, numeroCasilla(box));
    texto(amountX, y, montoCasilla(return_.casilla(box)));
}

void ReportRun::directivasPagina(bool conNumeroHojas) {
    // Every page begins with the font, orientation and color lines; when the page count is asked
    // for, it is always written as 3.
    writer_.pGrabaDirectiva(directive::kFont, QStringLiteral("Courier New"));
    if (conNumeroHojas)
        writer_.pGrabaDirectiva(directive::kPageCount, QStringLiteral("3"));
    writer_.pGrabaDirectiva(directive::kOrientation, QStringLiteral("V"));
    writer_.pGrabaDirectiva(directive::kColor, QStringLiteral("&H00FFFFC0&"));
}

std::int16_t ReportRun::pCabeceraHoja(int origin) {
    // ultimaPagina starts at -1, so the first call makes page 0 and writes no page break; each
    // later call starts a new sheet and repeats the orientation line.
    ++ultimaPagina;
    pagina_ = ultimaPagina;
    if (pagina_ > 0) {
        writer_.pNuevaHoja();
        writer_.pGrabaDirectiva(directive::kOrientation, QStringLiteral("V"));
    }
    // t and r move every x by origin and leave y alone, so the whole header can be moved sideways.
    const auto t = [&](int x, int y, const QString& text, bool bold = false, int size = 8) {
        texto(origin + x, y, text, bold, size);
    };
    const auto r = [&](int x1, int y1, int x2, int y2) { cuadro(origin + x1, y1, origin + x2, y2); };
    t(300, 350, QStringLiteral("KAVEL"), true, 16);
    t(300, 750, QStringLiteral("DECLARACION"));
    t(550, 1100, QStringLiteral("PAGO"));
    t(550, 1330, schema::formulario(), true, 12);
    r(150, 300, 1700, 1640);
    r(8500, 300, 11000, 650);
    t(3050, 400, QStringLiteral("DECLARACIÓN PAGO ANUAL IMPUESTO A LA RENTA"), true, 9);
    // The label shows the page index plus one.
    t(9000, 400, QStringLiteral("Pag. ") + QString::number(pagina_ + 1));
    t(4100, 670, QStringLiteral("PERSONAS NATURALES"), true, 9);
    t(3750, 900, QStringLiteral("Ejercicio Gravable ") + schema::ejercicio());
    r(1700, 300, 8500, 1100);
    t(1750, 1170, QStringLiteral("RUC"));
    t(3850, 1170, return_.ruc, true);
    r(8500, 1100, 11000, 1370);
    t(9030, 1170, QStringLiteral("TELEFONO"));
    t(9030, 1440, return_.casilla(28));
    r(1700, 1100, 3800, 1370);
    r(1700, 1370, 3800, 1640);
    t(1750, 1450, QStringLiteral("Apellidos y nombres"));
    t(3850, 1450, return_.nombre, true);
    r(3800, 1370, 8500, 1640);
    t(9000, 670, QStringLiteral("Copia para el"));
    t(9000, 900, QStringLiteral("Contribuyente"));
    r(8500, 300, 11000, 1100);
    r(8500, 1100, 11000, 1640);
    // The control and order band appears only when the order number holds more than blanks.
    if (!vb::Trim(return_.nOrden).isEmpty()) {
        r(150, 1640, 2650, 1910);
        t(300, 1720, QStringLiteral("NRO. CONTROL: "));
        t(1800, 1720, AlineaDerecha(return_.control, 8), true);
        r(8500, 1640, 11000, 1910);
        t(8700, 1720, QStringLiteral("NRO. ORDEN: "));
        t(9950, 1720, AlineaDerecha(return_.nOrden, 8), true);
    }
    return pagina_;
}

} // namespace printing
