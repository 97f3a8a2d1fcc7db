/*
 * Turns the bytes of a print-command file into PrintCommand values. The text is decoded with
 * vb::fromCp1252 and split into lines at LF, with any CR before it dropped. keywordOf finds where
 * each line's keyword ends and commandOf dispatches on it. A FieldCursor then takes the fields
 * that follow, each ended by "|". Any field that cannot be read throws the internal Unreadable,
 * which readCommands rethrows as UnreadableLine with the 1-based line number and the line.
 */
#include "printing/command_reader.h"

#include "platform/text/cp1252.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"

#include <QIODevice>
#include <algorithm>
#include <cctype>
#include <limits>

namespace printing {
namespace {

// The reason a line cannot be read; the caller adds the line and its number.
struct Unreadable {
    QString reason;
};

// Takes the fields of a command one by one, each up to the next "|".
class FieldCursor {
public:
    // The cursor keeps a reference to the line, so the line must outlive it; commandOf's parameter
    // does.
    FieldCursor(const QString& line, qsizetype position) : line_(line), position_(position) {}

    QString next() {
        // The last field also needs its closing "|". "pCuadro|1|2|3|4|0" without the final bar
        // therefore throws on the page field.
        const qsizetype bar = line_.indexOf(u'|', position_);
        if (bar < 0)
            throw Unreadable{QStringLiteral("faltan campos")};
        const QString field = line_.mid(position_, bar - position_);
        position_ = bar + 1;
        return field;
    }

    // The leading number of the field, rounded to a 16-bit integer.
    std::int16_t nextNumber() {
        const QString field = next();
        try {
            // vb::Val takes the field's leading number and it is rounded to a whole one, so "12.6"
            // gives 13. A result outside -32768..32767 falls through to the throw, and so does an
            // overflow from the decimal code.
            const vb::Decimal value = vb::Val(field).round(0);
            if (value >= vb::Decimal(std::numeric_limits<std::int16_t>::min()) &&
                value <= vb::Decimal(std::numeric_limits<std::int16_t>::max()))
                return static_cast<std::int16_t>(value.toInt64());
        } catch (const std::overflow_error&) {
        }
        throw Unreadable{QStringLiteral("el número \"%1\" no cabe en 16 bits").arg(field)};
    }

    bool nextBoolean() {
        // After trimming, "true" or "FALSE" in any case are accepted, and so is any number, with
        // only zero being false: "-1" and "2" read as true.
        const QString field = vb::Trim(next());
        if (field.compare(u"True", Qt::CaseInsensitive) == 0)
            return true;
        if (field.compare(u"False", Qt::CaseInsensitive) == 0)
            return false;
        if (const std::optional<vb::Decimal> value = vb::parseNumber(field))
            return !value->isZero();
        throw Unreadable{QStringLiteral("\"%1\" no es un valor lógico").arg(field)};
    }

    qsizetype position() const { return position_; }

private:
    const QString& line_;
    qsizetype position_;
};

// The text from `position` up to the directive's closing tag.
QString directiveValue(const QString& line, qsizetype position, const QString& openingTag) {
    // For "<!font!>" the closing tag is "<!/font!>". The value is everything before its first
    // occurrence at or after position, untrimmed.
    const QString closing = directive::closingTag(openingTag);
    const qsizetype end = line.indexOf(closing, position);
    if (end < 0)
        throw Unreadable{QStringLiteral("falta %1").arg(closing)};
    return line.mid(position, end - position);
}

bool hexDigits(const QString& text) {
    // At most 8 digits keeps the value within 32 bits, "FFFFFFFF" being the largest. Only hex
    // digits pass, so toUInt never sees a sign or a space. Characters outside Latin-1 become 0 in
    // toLatin1 and fail the check.
    return !text.isEmpty() && text.size() <= 8 &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return isxdigit(c.toLatin1()) != 0; });
}

// "&H00FFFFC0" (a closing "&" marks a long number, as the notation allows) or a plain whole number.
std::uint32_t colorValue(const QString& text) {
    bool ok = false;
    std::uint32_t value = 0;
    if (text.startsWith(u"&H", Qt::CaseInsensitive)) {
        // "&H00FFFFC0&" gives the digits "00FFFFC0", read as 0x00FFFFC0; without the closing "&"
        // the result is the same.
        const QString digits = text.mid(2).chopped(text.endsWith(u'&') ? 1 : 0);
        ok = hexDigits(digits);
        if (ok)
            value = digits.toUInt(&ok, 16);
    } else {
        value = text.toUInt(&ok, 10);
    }
    if (!ok)
        throw Unreadable{QStringLiteral("\"%1\" no es un color").arg(text)};
    return value;
}

// A text command's fields come in the order x, y, text, bold, size, page. The text is taken as it
// stands, "%" included.
TextCommand textCommand(FieldCursor& fields, bool vertical) {
    TextCommand c;
    c.x = fields.nextNumber();
    c.y = fields.nextNumber();
    c.text = fields.next();
    c.bold = fields.nextBoolean();
    c.size = fields.nextNumber();
    c.page = fields.nextNumber();
    c.vertical = vertical;
    return c;
}

RectangleCommand rectangleCommand(FieldCursor& fields) {
    RectangleCommand c;
    c.x1 = fields.nextNumber();
    c.y1 = fields.nextNumber();
    c.x2 = fields.nextNumber();
    c.y2 = fields.nextNumber();
    c.page = fields.nextNumber();
    return c;
}

// The keyword: the characters from the first up to a "|" (not part of it), a "!>" or "aHoja".
// Empty when none of them ends it.
std::optional<std::pair<QString, qsizetype>> keywordOf(const QString& line) {
    // Prefixes grow one character at a time, so the earliest terminator wins. "pPos|10|…" gives
    // "pPos" with fields from 5. "<!font!>Arial<!/font!>" gives the whole tag with the value from
    // 8. "pNuevaHoja" ends at "aHoja" and needs no bar.
    for (qsizetype end = 1; end <= line.size(); ++end) {
        const QStringView token = QStringView(line).left(end);
        if (token.endsWith(u'|'))
            return std::pair{token.chopped(1).toString(), end};
        if (token.endsWith(u"!>") || token.endsWith(u"aHoja"))
            return std::pair{token.toString(), end};
    }
    return std::nullopt;
}

std::optional<PrintCommand> commandOf(const QString& line) {
    const auto found = keywordOf(line);
    if (!found)
        return std::nullopt;
    // The keyword is trimmed before it is compared, so " pPos |" still matches. The fields still
    // begin just after the bar.
    const QString token = vb::Trim(found->first);
    FieldCursor fields(line, found->second);
    if (token == keyword::kPos)
        return textCommand(fields, false);
    if (token == keyword::kPosEsc) {
        TextCommand c = textCommand(fields, false);
        c.text = field::unescape(c.text);
        return c;
    }
    if (token == keyword::kPosVerti)
        return textCommand(fields, true);
    if (token == keyword::kCuadro)
        return rectangleCommand(fields);
    if (token == keyword::kNuevaHoja)
        return NewPageCommand{};
    if (token == directive::kFont)
        return FontDirective{directiveValue(line, fields.position(), directive::kFont)};
    // Unlike the other directives, a missing closing tag is not an error here: mid with -1 takes
    // the rest of the line as the value.
    if (token == directive::kPageCount) {
        const qsizetype end = line.indexOf(directive::closingTag(directive::kPageCount), fields.position());
        return PageCountDirective{line.mid(fields.position(), end < 0 ? -1 : end - fields.position())};
    }
    if (token == directive::kOrientation)
        return OrientationDirective{
            vb::Trim(directiveValue(line, fields.position(), directive::kOrientation))};
    if (token == directive::kColor) {
        // The value is closed by "&", which is not part of the number.
        const QString value = directiveValue(line, fields.position(), directive::kColor);
        // "&H80000005&" loses its last character and is read as 0x80000005. An empty value stays
        // empty, and colorValue rejects it as not a colour.
        return ColorDirective{colorValue(vb::Trim(value.chopped(value.isEmpty() ? 0 : 1)))};
    }
    return std::nullopt;
}

} // namespace

// The message joins the number, the reason and the line in the form text() returns.
UnreadableLine::UnreadableLine(int lineNumber, QString line, QString reason)
    : std::runtime_error(QStringLiteral("Línea %1 del reporte ilegible (%2): %3")
                             .arg(QString::number(lineNumber), reason, line)
                             .toStdString()),
      lineNumber_(lineNumber), line_(std::move(line)), reason_(std::move(reason)) {}

QString UnreadableLine::text() const {
    return QString::fromStdString(what());
}

std::vector<PrintCommand> readCommands(const QByteArray& contents) {
    std::vector<PrintCommand> commands;
    const QString text = vb::fromCp1252(contents);
    qsizetype start = 0;
    int lineNumber = 0;
    // A last line without LF is still read, and a final LF adds no empty line. Blank and skipped
    // lines are counted too, so the numbers match the file's lines.
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        QStringView line = QStringView(text).mid(start, end - start);
        if (line.endsWith(u'\r'))
            line.chop(1);
        start = end + 1;
        ++lineNumber;
        try {
            // commandOf gets its own QString, whose lifetime covers the cursor that refers to it.
            if (std::optional<PrintCommand> command = commandOf(line.toString()))
                commands.push_back(std::move(*command));
        } catch (const Unreadable& u) {
            throw UnreadableLine(lineNumber, line.toString(), u.reason);
        }
    }
    return commands;
}

std::vector<PrintCommand> readCommands(QIODevice& file) {
    // The whole device is read in one call, from its current position to its end.
    return readCommands(file.readAll());
}

} // namespace printing
