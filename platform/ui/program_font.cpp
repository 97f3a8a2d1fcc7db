/*
 * Builds the windows' font from a fixed family list, with a sans-serif style hint and a 9-point
 * size.
 */
#include "platform/ui/program_font.h"

namespace ui {

QStringList programFontFamilies() {
    return {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};
}

QFont programFont() {
    QFont font;
    font.setFamilies(programFontFamilies());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(9);
    return font;
}

} // namespace ui
