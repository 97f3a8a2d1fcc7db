/*
 * Lays out the inconsistency listing as drawing commands on sheets held in memory, with no report
 * file. A header goes on the first sheet, then each message is numbered and, when long, split over
 * two lines, with a new sheet after every 40 lines. A count line and a frame close the last sheet.
 */
#include "printing/render/inconsistency_pages.h"

#include "platform/text/vb_string.h"
#include "schema/return_key.h"

namespace printing {
namespace {

constexpr int kFirstLine = 1000;
constexpr int kPitch = 270;
constexpr int kLinesPerPage = 40;
constexpr int kWholeLine = 90;

// Every line of the listing is written at size 8, horizontal, on page 0.
TextCommand texto(int x, int y, const QString& text, bool bold = false) {
    return TextCommand{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), text, bold, 8, 0, false};
}

int lineY(int k) {
    return kFirstLine + kPitch * (k - 1);
}

} // namespace

std::vector<Page> paginasInconsistencias(const QStringList& messages, const QDateTime& now) {
    std::vector<Page> sheets(1);
    const auto put = [&](const Drawing& drawing) { sheets.back().drawings.push_back(drawing); };
    put(texto(400, 30, QStringLiteral("KAVEL"), true));
    put(texto(400, 300, now.date().toString(QStringLiteral("dd/MM/yyyy")), true));
    put(texto(9000, 300, QStringLiteral("PAG. 1 "), true));
    put(texto(4000, 300, QStringLiteral("INCONSISTENCIAS DETECTADAS "), true));
    put(texto(400, 570, now.time().toString(QStringLiteral("HH:mm:ss")), true));
    put(texto(3000, 570,
              schema::formulario() + QStringLiteral(" ZEP Morvena ") + schema::ejercicio() +
                  QStringLiteral(" - Personas Naturales - v ") + schema::version(),
              true));
    int n = 0;
    int k = 0;
    for (const QString& line : messages) {
        ++n;
        ++k;
        const QString number = QString::number(n) + QStringLiteral(". ");
        const qsizetype length = vb::Trim(line).size();
        // The length is measured trimmed, but the text is cut as given: a 100-character message
        // writes characters 1 to 89 and "-", then characters 90 to 100 indented on the next line.
        if (length <= kWholeLine) {
            put(texto(400, lineY(k), number + line));
        } else {
            put(texto(400, lineY(k), number + vb::Left(line, kWholeLine - 1) + QStringLiteral("-")));
            put(texto(400, lineY(k + 1),
                      QStringLiteral("    ") + vb::Mid(line, kWholeLine, length - (kWholeLine - 1))));
            ++k;
        }
        if (k >= kLinesPerPage) {
            sheets.emplace_back();
            k = 0;
        }
    }
    // The count goes one line below the last message, and the frame runs from y 900 to 270 twips
    // below the count's y: with k at 3 the count is at 1540 and the frame's bottom at 1810.
    ++k;
    put(texto(500, lineY(k), QStringLiteral(" Inconsistencias Detectadas : ") + QString::number(n)));
    put(RectangleCommand{300, 900, 10000, static_cast<std::int16_t>(1270 + kPitch * (k - 1)), 0});
    return sheets;
}

} // namespace printing
