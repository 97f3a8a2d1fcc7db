/*
 * Builds the one-page summary twice from one DatosEnvio: lineasTexto returns the plain-text lines,
 * and escribeLineasPRN writes the print form through a ReportWriter. Both forms share the labels,
 * the payment fields and the amount columns, which agregaCasilla and pAgregaMonto append as one
 * blank and a right-aligned formatted amount. The TOTAL row's debt comes from totalDeuda, chosen
 * by box 171, and its amount paid is box 598 as stored. The text form uses 12-character columns
 * and drops grouping for long amounts; the print form adds the margin and uses wider columns with
 * fixed patterns.
 */
#include "sendreport/summary_report.h"

#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "printing/print_commands.h"
#include "printing/report_writer.h"
#include "sendreport/messages.h"

namespace sendreport {
namespace {

const QString kMargin(10, u' ');
constexpr int kTextWidth = 12;
constexpr int kPrnDebtWidth = 12;
constexpr int kPrnPaidWidth = 14;
constexpr auto kGrouped = "###,###,###,##0";
constexpr auto kGroupedPaid = "######,###,##0";
constexpr auto kUngrouped = "###########0";
constexpr auto kPrnPaid = "#,###,###,###,##0";

QString blanks(int count) {
    return QString(count, u' ');
}

QString fecha(const QDateTime& now) {
    return now.toString(QStringLiteral("dd/MM/yyyy"));
}

bool rectificatoria(const DatosEnvio& datos) {
    const QString value = vb::Trim(datos.casilla(871));
    // After trimming, only a blank or "0" gives NO; any other text, such as "1" or "x", gives SI.
    return !value.isEmpty() && value != u"0";
}

QString siNo(bool value) {
    return value ? QStringLiteral("SI") : QStringLiteral("NO");
}

QString formaDePago(const DatosEnvio& datos) {
    return datos.efectivo ? QStringLiteral("EFECTIVO") : QStringLiteral("CHEQUE");
}

// The plain text's pattern for an amount: a long one loses its grouping so as to fit in 12.
const char* textPattern(qsizetype length, const char* grouped) {
    // The raw text's length decides the pattern: "1234567890" (10 characters) prints ungrouped,
    // while "123456789" keeps its grouping.
    return length > 9 ? kUngrouped : grouped;
}

// A body row of the plain-text form: the label, the debt and the amount paid.
QString textRow(const QString& label, const QString& debt, const QString& paid, const char* paidPattern) {
    QString line = label;
    agregaCasilla(line, debt, textPattern(debt.size(), kGrouped), kTextWidth);
    agregaCasilla(line, paid, textPattern(paid.size(), paidPattern), kTextWidth);
    return line;
}

QString prnRow(const QString& label, const QString& debt, const QString& paid) {
    QString line = kMargin + label;
    agregaCasilla(line, debt, kGrouped, kPrnDebtWidth);
    agregaCasilla(line, paid, kPrnPaid, kPrnPaidWidth);
    return line;
}

const QString kCapital = QStringLiteral("Rtas. Capital-1era.Cat. ");
const QString kTotal = QStringLiteral("TOTAL:") + blanks(18);

} // namespace

vb::Decimal ValorAbsoluto(const QString& text) {
    // A blank text gives zero before any formatting.
    if (vb::Trim(text).isEmpty())
        return {};
    // A pattern without decimals rounds the amount to whole units, and Val reads the result back
    // before abs, so "-1234.4" gives 1234.
    return vb::Val(vb::Format(text, "##############0")).abs();
}

vb::Decimal totalDeuda(const DatosEnvio& datos) {
    // The income type is compared untrimmed, so " 1" or an empty box gives 0; type "3" adds both
    // boxes.
    const QString& tipoRenta = datos.casilla(171);
    if (tipoRenta == u"1")
        return ValorAbsoluto(datos.casilla(161));
    if (tipoRenta == u"2")
        return ValorAbsoluto(datos.casilla(142));
    if (tipoRenta == u"3")
        return ValorAbsoluto(datos.casilla(142)) + ValorAbsoluto(datos.casilla(161));
    return {};
}

void pAgregaMonto(QString& linea, const vb::Decimal& value, QAnyStringView format, int width) {
    const QString t = vb::Format(value, format);
    linea += u' ';
    // For example, width 12 and "1,234" give one blank, seven blanks and the amount, 13
    // characters; a longer amount shifts the columns after it.
    if (t.size() < width)
        linea += blanks(width - static_cast<int>(t.size()));
    linea += t;
}

void agregaCasilla(QString& linea, const QString& text, QAnyStringView format, int width) {
    if (const std::optional<vb::Decimal> value = vb::parseNumber(text))
        pAgregaMonto(linea, *value, format, width);
    else
        linea += blanks(width + 1);
}

QStringList lineasTexto(const DatosEnvio& datos, const QDateTime& now) {
    QStringList lines;
    // The text form cuts the name and the bank to 20 characters, while the print form writes them
    // whole.
    lines << QStringLiteral("DOCUMENTO      : RUC ") + datos.numDoc
          << QStringLiteral("RAZÓN SOCIAL   : ") + vb::Left(datos.nombre, 20)
          << QStringLiteral("FORMULARIO     : ") + datos.formulario + text::kFormSuffix
          << QStringLiteral("PERIODO        : ") + datos.periodo
          << QStringLiteral("RECTIFICATORIA : ") + siNo(rectificatoria(datos))
          << QStringLiteral("FORMA DE PAGO  : ") + formaDePago(datos);
    if (!datos.efectivo) {
        lines << QStringLiteral("NÚMERO CHEQUE  : ") + datos.nroCheque
              << QStringLiteral("BANCO          : ") + vb::Left(datos.banco, 20);
    }
    // GeneraReporteTexto writes this empty line as one blank.
    lines << QString();

    const vb::Decimal total = totalDeuda(datos);
    QString totalRow = kTotal;
    // The debt's length is that of total.toString(), and the paid column keeps kGroupedPaid only
    // while box 598's text has 9 characters or fewer.
    pAgregaMonto(totalRow, total, textPattern(total.toString().size(), kGrouped), kTextWidth);
    agregaCasilla(totalRow, datos.casilla(598), textPattern(datos.casilla(598).size(), kGroupedPaid),
                  kTextWidth);
    lines << QStringLiteral("TRIBUTO                   TOTAL DEUDA   MONTO PAGO")
          << textRow(kCapital, datos.casilla(161), datos.casilla(166), kGrouped)
          << textRow(QStringLiteral("Rtas. Trabajo           "), datos.casilla(142), datos.casilla(168),
                     kGrouped)
          << totalRow << QString()
          << QStringLiteral("NC ") + datos.numeroNC + blanks(2) + QStringLiteral("Fec.Generación: ") +
                 fecha(now);
    return lines;
}

void escribeLineasPRN(printing::ReportWriter& writer, const DatosEnvio& datos, const QDateTime& now) {
    const auto write = [&writer](QString line) { writer.pGrabaLinea(line); };
    const auto empty = [&write](int count) {
        for (int i = 0; i < count; ++i)
            write(QString());
    };

    writer.state.posY = 0;
    writer.pGrabaDirectiva(printing::directive::kFont, QStringLiteral("Courier New"));
    writer.pGrabaDirectiva(printing::directive::kPageCount, QStringLiteral("1"));
    empty(1);
    writer.pGrabaDirectiva(printing::directive::kOrientation, QStringLiteral("V"));
    writer.pGrabaDirectiva(printing::directive::kColor, QStringLiteral("&H80000005&"));
    writer.state.linea = 1;
    empty(4);
    // The page number is fixed, matching the page count of 1 given in the directives.
    write(kMargin + fecha(now) + blanks(56) + QStringLiteral("Pag. 01/01"));
    write(kMargin + now.toString(QStringLiteral("HH:mm:ss")));
    empty(1);
    write(kMargin + blanks(6) + QStringLiteral("Resumen de declaración generada - Formulario ") +
          datos.formulario);
    empty(1);
    write(kMargin + QStringLiteral("DOCUMENTO        : RUC ") + datos.numDoc);
    write(kMargin + QStringLiteral("RAZÓN SOCIAL     : ") + datos.nombre);
    write(kMargin + QStringLiteral("FORMULARIO       : ") + datos.formulario + text::kFormSuffix);
    write(kMargin + QStringLiteral("PERIODO          : ") + datos.periodo);
    write(kMargin + QStringLiteral("RECTIFICATORIA   : ") + siNo(rectificatoria(datos)));
    write(kMargin + QStringLiteral("FORMA DE PAGO    : ") + formaDePago(datos));
    if (!datos.efectivo) {
        write(kMargin + QStringLiteral("NÚMERO DE CHEQUE : ") + datos.nroCheque);
        write(kMargin + QStringLiteral("BANCO            : ") + datos.banco);
    }
    empty(2);

    write(kMargin + QStringLiteral("TRIBUTO                   TOTAL DEUDA     MONTO PAGO"));
    write(prnRow(kCapital, datos.casilla(161), datos.casilla(166)));
    // Sixteen characters and eight blanks make 24, the width of kCapital and kTotal, so the
    // amounts line up under the heading.
    write(prnRow(QStringLiteral("Rtas. de Trabajo") + blanks(8), datos.casilla(142), datos.casilla(168)));
    QString totalRow = kMargin + kTotal;
    // The print form always groups the debt, whatever its length.
    pAgregaMonto(totalRow, totalDeuda(datos), kGrouped, kPrnDebtWidth);
    agregaCasilla(totalRow, datos.casilla(598), kPrnPaid, kPrnPaidWidth);
    write(totalRow);
    empty(1);
    write(kMargin + QStringLiteral("NC ") + datos.numeroNC + blanks(8) + QStringLiteral("Fec.Generación: ") +
          fecha(now));
    empty(3);
}

} // namespace sendreport
