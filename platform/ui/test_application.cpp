/*
 * Forces the offscreen platform unless one is already chosen, then builds the Application from a
 * one-argument command line.
 */
#include "platform/ui/test_application.h"

namespace ui {

TestApplication::TestApplication() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    application_ = std::make_unique<Application>(argc_, argv_);
}

TestApplication::~TestApplication() = default;

} // namespace ui
