#pragma once

// What the return form's source files share and nobody else needs.

#include "platform/ui/application.h"
#include "platform/ui/shell.h"

#include <QString>
#include <utility>

namespace returnform::window::detail {

// ui::guarded for the slots that take the signal's index.
template <typename Work> auto guardedIndex(Work work) {
    return [work = std::move(work)](int index) mutable {
        try {
            work(index);
        } catch (...) {
            ui::reportUnexpected();
        }
    };
}

inline ui::Answer ask(const QString& text, const QString& title, ui::Icon icon, ui::Buttons buttons,
                      int defaultButton) {
    return ui::showMessage(text, title, icon, buttons, defaultButton);
}

} // namespace returnform::window::detail
