/*
 * Turns the 8-bit send configuration into records: lines() splits the raw bytes, each line is
 * decoded from CP1252, and parse() checks it field by field. A line that parses becomes a
 * LineaEnvio; one that does not becomes a LineaDefectuosa carrying its number and the reason.
 * Reading stops at the first blank line, and both lists keep file order.
 */
#include "installer/send_file.h"

#include "platform/text/cp1252.h"
#include "platform/text/vb_number.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>

namespace installer {

namespace {

// Each line needs thirteen fields, each closed by "|". Text after the thirteenth bar is ignored,
// and field 1 is split off but never stored.
constexpr int kFields = 13;

std::vector<QByteArray> lines(const QByteArray& content) {
    std::vector<QByteArray> out;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < content.size()) {
        const char c = content[i];
        if (c == '\r' || c == '\n') {
            out.push_back(content.mid(start, i - start));
            // A CR LF pair counts as one line end, so "a\r\nb" gives "a","b". "a\r\rb" gives
            // "a","","b", and that empty line ends the reading.
            i += (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // A last line with no terminator is kept, but content that ends in a terminator adds no empty
    // line after it.
    if (start < content.size())
        out.push_back(content.mid(start));
    return out;
}

std::optional<int> byteValue(const QString& field) {
    const QString t = field.trimmed();
    // Only ASCII digits are accepted, so "+5", "-1" and "2.0" are refused. The toInt check catches
    // digit strings too long for an int.
    if (t.isEmpty() || !std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const int value = t.toInt(&ok);
    if (!ok || value > 255)
        return std::nullopt;
    return value;
}

std::optional<double> numberValue(const QString& field) {
    const QString t = field.trimmed();
    if (!vb::isPlainNumber(t))
        return std::nullopt;
    bool ok = false;
    const double value = t.toDouble(&ok);
    // Text that passes vb::isPlainNumber is still refused if it converts to an infinity or NaN.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::variant<LineaEnvio, QString> parse(const QString& line, int number) {
    QStringList fields;
    qsizetype start = 0;
    for (int n = 0; n < kFields; ++n) {
        const qsizetype bar = line.indexOf(QLatin1Char('|'), start);
        // n is the number of bars found so far, so "a|b|c|" is reported as having 3 fields.
        if (bar < 0)
            return QStringLiteral("tiene %1 campos terminados en \"|\" y se necesitan trece").arg(n);
        fields << line.mid(start, bar - start);
        start = bar + 1;
    }
    LineaEnvio l;
    l.linea = number;
    l.tablaO = fields[1].trimmed();
    if (l.tablaO.isEmpty())
        return QStringLiteral("el campo 2 no nombra ninguna tabla");
    l.tablaD = fields[2].isEmpty() ? QStringLiteral(" ") : fields[2];
    l.tablaExt = fields[3].trimmed();
    // The pointers follow the field order, so the index n gives both the slot and the 1-based
    // field in the message: n = 2 reads fields[6] and reports "campo 7".
    int* const bytes[] = {&l.indice, &l.obliga, &l.cTipDocD};
    for (int n = 0; n < 3; ++n) {
        const auto value = byteValue(fields[4 + n]);
        if (!value)
            return QStringLiteral("el campo %1 no es un número entero de 0 a 255").arg(5 + n);
        *bytes[n] = *value;
    }
    // Same scheme for fields 8 to 13: n = 0 fills cDocIdD from fields[7] and reports "campo 8".
    double* const numbers[] = {&l.cDocIdD, &l.cFormulario, &l.cPeriodo, &l.cEstado, &l.cEnvio, &l.cSemana};
    for (int n = 0; n < 6; ++n) {
        const auto value = numberValue(fields[7 + n]);
        if (!value)
            return QStringLiteral("el campo %1 no es un número").arg(8 + n);
        *numbers[n] = *value;
    }
    return l;
}

} // namespace

ArchivoEnvio leeArchivoEnvio(const QByteArray& contenido) {
    ArchivoEnvio archivo;
    int number = 0;
    for (const QByteArray& raw : lines(contenido)) {
        // The count goes up before any check, so every reported number is the line's 1-based
        // position in the file, bad lines included.
        ++number;
        const QString line = vb::fromCp1252(raw);
        // A line of only blanks also ends the reading, and valid lines after it are dropped.
        if (line.trimmed().isEmpty())
            break;
        auto parsed = parse(line, number);
        // Each line goes into exactly one of the two lists.
        if (auto* l = std::get_if<LineaEnvio>(&parsed))
            archivo.lineas.push_back(std::move(*l));
        else
            archivo.defectuosas.push_back({number, std::get<QString>(parsed)});
    }
    return archivo;
}

} // namespace installer
