#pragma once

// The printing tests whose result hangs on the report font run once on the machine's fonts and
// once more per font the program can end up with (tests/printing/CMakeLists.txt): such a run has a
// font configuration offering that font alone and names it in PRINTING_FONT.
#include "printing/render/page_painter.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace printing_test {

// The font a run is for: PRINTING_FONT, else the one scripts/install-deps installs.
inline QString fontOfRun() {
    const QString named = qEnvironmentVariable("PRINTING_FONT");
    return named.isEmpty() ? printing::kReportFamilies.front() : named;
}

// Why the run cannot test its font: the machine lacks it (a run of a font other packages bring).
inline std::optional<std::string> fontMissing() {
    if (!qEnvironmentVariableIsSet("PRINTING_FONT") || printing::fontInstalled(fontOfRun()))
        return std::nullopt;
    return "this machine has no \"" + fontOfRun().toStdString() + "\"";
}

} // namespace printing_test

// Skips a test of a run whose font the machine lacks.
#define SKIP_WITHOUT_THE_FONT_OF_THE_RUN()                                                                   \
    if (const std::optional<std::string> missing = printing_test::fontMissing())                             \
    GTEST_SKIP() << *missing
