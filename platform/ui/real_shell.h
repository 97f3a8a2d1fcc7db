#pragma once

#include "platform/ui/shell.h"

namespace ui {

// The shell of the windowed program: message boxes over the active window, forms run modally
// over their owner, addresses handed to the desktop; the window below a box or form takes the
// keyboard back when it closes. Needs a QApplication.
class RealShell final : public Shell {
public:
    Answer message(const Message& message) override;
    // Runs exec(); an unplaced form is centred on its owner (its parent window).
    int runModal(QDialog& form) override;
    bool openUrl(const QUrl& url) override;
};

// Makes one RealShell the default shell of widget applications (idempotent). Linking this file
// registers it already; ui::Application calls it so that every windowed program links it.
void registerRealShell();

} // namespace ui
