#pragma once

#include "platform/ui/test_application.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace ui::testing_support {

// One application object for each suite of widget tests.
class WidgetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { application_ = std::make_unique<TestApplication>(); }
    static void TearDownTestSuite() { application_.reset(); }

private:
    static inline std::unique_ptr<TestApplication> application_;
};

// Acts once on the first visible top-level widget of type W, typically one that exec() shows in
// a nested event loop the test cannot otherwise reach.
template <typename W> class WhenShown {
public:
    explicit WhenShown(std::function<void(W&)> act) : act_(std::move(act)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(5);
    }
    WhenShown(const WhenShown&) = delete;
    WhenShown& operator=(const WhenShown&) = delete;

    bool acted() const { return acted_; }

private:
    void poll() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* target = qobject_cast<W*>(widget);
            if (target != nullptr && target->isVisible()) {
                timer_.stop();
                acted_ = true;
                act_(*target);
                return;
            }
        }
    }

    QTimer timer_;
    std::function<void(W&)> act_;
    bool acted_ = false;
};

} // namespace ui::testing_support
