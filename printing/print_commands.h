#pragma once

#include <QString>
#include <cstdint>
#include <variant>

// The print-command file: the contract between every report writer and the reader that draws
// the pages. One command or directive per line, in the family's code page, lines ended by CR LF.
namespace printing {

// The keywords and directive tags as they stand in the file.
namespace keyword {
inline const QString kPos = QStringLiteral("pPos");
inline const QString kCuadro = QStringLiteral("pCuadro");
inline const QString kPosVerti = QStringLiteral("pPosVerti");
inline const QString kNuevaHoja = QStringLiteral("pNuevaHoja");
inline const QString kDirectiveStart = QStringLiteral("<!");
// "pPos" whose text field is escaped: written only for a text the plain field cannot carry.
inline const QString kPosEsc = QStringLiteral("pPosEsc");
} // namespace keyword

// The text field of "pPosEsc". A plain "pPos" field carries any text but "|", CR, LF and
// characters the code page lacks; such a text goes into "pPosEsc" with "%", "|", CR and LF as
// "%" and two hex digits ("%25", "%7C", "%0D", "%0A") and every character the code page lacks as
// "%u" and four hex digits (one per UTF-16 unit). A "pPos" text is never decoded, "%" included, so
// a file with no "pPosEsc" line reads as written.
namespace field {
QString escape(QStringView text);
// A "%" that starts no escape stays as it is.
QString unescape(QStringView text);
} // namespace field

namespace directive {
// The opening tag of each directive; its closing tag has "/" after "<!".
inline const QString kFont = QStringLiteral("<!font!>");
inline const QString kPageCount = QStringLiteral("<!nHojas!>");
inline const QString kOrientation = QStringLiteral("<!Orientacion!>");
inline const QString kColor = QStringLiteral("<!Color!>");

// "<!tag!>value<!/tag!>".
QString line(const QString& openingTag, const QString& value);
QString closingTag(const QString& openingTag);
} // namespace directive

// Positions in twips from the page's top-left corner, sizes in points, pages from 0.
struct TextCommand {
    std::int16_t x = 0;
    std::int16_t y = 0;
    QString text;
    bool bold = false;
    std::int16_t size = 0;
    std::int16_t page = 0;
    bool vertical = false; // "pPosVerti": one character under the other

    friend bool operator==(const TextCommand&, const TextCommand&) = default;
};

struct RectangleCommand {
    std::int16_t x1 = 0;
    std::int16_t y1 = 0;
    std::int16_t x2 = 0;
    std::int16_t y2 = 0;
    std::int16_t page = 0;

    friend bool operator==(const RectangleCommand&, const RectangleCommand&) = default;
};

struct NewPageCommand {
    friend bool operator==(const NewPageCommand&, const NewPageCommand&) = default;
};

// The font named for the texts (kept, not used: texts are drawn in one fixed-pitch font).
struct FontDirective {
    QString name;
    friend bool operator==(const FontDirective&, const FontDirective&) = default;
};

// The report's page count; reading it sets the reader's current page back to 0.
struct PageCountDirective {
    QString value;
    friend bool operator==(const PageCountDirective&, const PageCountDirective&) = default;
};

// "H" turns the printer to landscape for what follows; anything else changes nothing.
struct OrientationDirective {
    QString value;
    friend bool operator==(const OrientationDirective&, const OrientationDirective&) = default;
};

// Background colour of the preview's pages in the "&H" notation (0x80000005: the system colour
// of window backgrounds).
struct ColorDirective {
    std::uint32_t color = 0;
    friend bool operator==(const ColorDirective&, const ColorDirective&) = default;
};

using PrintCommand = std::variant<TextCommand, RectangleCommand, NewPageCommand, FontDirective,
                                  PageCountDirective, OrientationDirective, ColorDirective>;

} // namespace printing
