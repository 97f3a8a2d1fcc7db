/*
 * Cuts the 36-character argument that names a return into fields by position and judges whether
 * its key and fields can name files. commandLineText puts an argument split at its blanks back
 * into one text, cutArgument cuts a text by position, and key() joins the cut fields. keyProblem
 * and argumentProblem answer the empty text when all is well, else a reason in Spanish, and both
 * use the same invisible test.
 */
#include "companion/argument.h"

#include "platform/text/vb_string.h"

#include <algorithm>

namespace companion {

QString Argument::trimmedTaxpayer() const {
    return vb::Trim(taxpayerNumber);
}

QString Argument::key() const {
    return documentType + trimmedTaxpayer() + form + period + week;
}

// For the pieces "0610408725131" (13 characters) and "7724200900012345678", the first is padded to
// 17, so the form "7724" starts at position 18 again. No arguments answers an empty text, not
// none.
std::optional<QString> commandLineText(const QStringList& argumentsAfterProgram) {
    constexpr qsizetype kFormPosition = 18;
    switch (argumentsAfterProgram.size()) {
    case 0:
        return QString();
    case 1:
        return argumentsAfterProgram.constFirst();
    case 2:
        // Only the taxpayer number's padding holds blanks; how many the split took is lost.
        if (argumentsAfterProgram.constFirst().size() < kFormPosition)
            return argumentsAfterProgram.constFirst().leftJustified(kFormPosition - 1) +
                   argumentsAfterProgram.constLast();
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

Argument cutArgument(const QString& commandLine) {
    Argument a;
    // vb::Mid counts from 1, and year repeats the first four characters of period. The usage
    // example cuts to "06", "10408725131    ", "7724", "200900", "2009", "0" and "12345678", which
    // gives the key "061040872513177242009000".
    a.documentType = vb::Mid(commandLine, 1, 2);
    a.taxpayerNumber = vb::Mid(commandLine, 3, 15);
    a.form = vb::Mid(commandLine, 18, 4);
    a.period = vb::Mid(commandLine, 22, 6);
    a.year = vb::Mid(commandLine, 22, 4);
    a.week = vb::Mid(commandLine, 28, 1);
    a.ncNumber = vb::Mid(commandLine, 29, 8);
    return a;
}

namespace {

// A character that a listing, a report or the register would not show as itself.
bool invisible(QChar c) {
    switch (c.category()) {
    case QChar::Other_Control:   // C0, DEL and C1 (U+0085 among them)
    case QChar::Other_Format:    // direction marks (U+202E), zero-width characters
    case QChar::Other_Surrogate: // half a character
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:      // U+2028
    case QChar::Separator_Paragraph: // U+2029
        return true;
    default:
        return false;
    }
}

const QChar* firstInvisible(const QString& text) {
    return std::find_if(text.begin(), text.end(), invisible);
}

QString codeOf(QChar c) {
    return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// The blank test runs first, so front() and back() below never meet an empty key. A key of only
// blanks counts as blank, and if the command line is not blank the reason names the positions, for
// example 1 a 28.
QString keyProblem(const QString& key, const QString& commandLine, KeyPositions positions) {
    if (key.trimmed().isEmpty()) {
        if (commandLine.trimmed().isEmpty())
            return QStringLiteral("está vacío o en blanco");
        return QStringLiteral("sus caracteres %1 a %2, que nombran los archivos de la declaración, faltan o "
                              "están en blanco")
            .arg(positions.first)
            .arg(positions.last);
    }
    // Invisible characters are tested before the ends, so a tab at either end is reported by its
    // code, U+0009.
    if (const QChar* c = firstInvisible(key); c != key.end())
        return QStringLiteral("la clave \"%1\" tiene un carácter que no se ve (%2)").arg(key, codeOf(*c));
    if (key.front().isSpace() || key.back().isSpace() || key.front() == u'.')
        return QStringLiteral("la clave \"%1\" empieza o termina en blanco o empieza con un punto").arg(key);
    if (key.contains(u'\\') || key.contains(u'/') || key.contains(u':') || key.contains(u".."))
        return QStringLiteral("la clave \"%1\" nombraría un archivo fuera de su carpeta").arg(key);
    return {};
}

// year is not checked because its characters are the first four of period. The first field that
// holds an invisible character decides the reason.
QString argumentProblem(const Argument& a) {
    for (const QString* field :
         {&a.documentType, &a.taxpayerNumber, &a.form, &a.period, &a.week, &a.ncNumber}) {
        if (const QChar* c = firstInvisible(*field); c != field->end())
            return QStringLiteral("tiene un carácter que no se ve (%1)").arg(codeOf(*c));
    }
    return {};
}

} // namespace companion
