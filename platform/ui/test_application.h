#pragma once

#include "platform/ui/application.h"

#include <memory>

namespace ui {

// The application object of a widget test, on the offscreen platform unless the environment
// names another. Create one per test suite (SetUpTestSuite) or per test.
class TestApplication {
public:
    TestApplication();
    ~TestApplication();
    TestApplication(const TestApplication&) = delete;
    TestApplication& operator=(const TestApplication&) = delete;

    Application& application() { return *application_; }

private:
    int argc_ = 1;
    char programName_[6] = "tests";
    char* argv_[2] = {programName_, nullptr};
    std::unique_ptr<Application> application_;
};

} // namespace ui
