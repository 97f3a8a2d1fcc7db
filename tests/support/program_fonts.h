#pragma once

#include "platform/ui/program_font.h"

#include <QApplication>
#include <QFontDatabase>
#include <functional>
#include <gtest/gtest.h>

namespace testkit {

// Runs `run` once in each of the windows' fonts the machine has, each made the application's font
// at the program's size; the application keeps the font it had, whatever stops `run`. A machine
// with none of them fails the test.
inline void inEachProgramFont(const std::function<void()>& run) {
    struct KeptFont {
        QFont font = QApplication::font();
        ~KeptFont() { QApplication::setFont(font); }
    } kept;
    int families = 0;
    for (const QString& family : ui::programFontFamilies()) {
        if (!QFontDatabase::hasFamily(family))
            continue;
        ++families;
        SCOPED_TRACE(family.toStdString());
        QFont font = ui::programFont();
        font.setFamilies({family});
        QApplication::setFont(font);
        run();
    }
    EXPECT_GT(families, 0) << "the machine has none of the windows' fonts";
}

} // namespace testkit
