#include "platform/ui/form_exit.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>

namespace ui {
namespace {

// Watches the form for the two gestures that would otherwise reject it.
class ExitRoute final : public QObject {
public:
    ExitRoute(QDialog& form, QAbstractButton& exitButton) : QObject(&form), exit_(&exitButton) {
        form.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            // A key no control of the form took reaches the form itself: Escape would reject it.
            if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel))
                return false;
            pressExit();
            return true;
        }
        if (event->type() == QEvent::Close && static_cast<QWidget*>(watched)->isVisible()) {
            // The title bar's close; QDialog would reject the form.
            event->ignore();
            pressExit();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void pressExit() {
        // click() does nothing on a disabled button.
        if (exit_)
            exit_->click();
    }

    QPointer<QAbstractButton> exit_;
};

} // namespace

void closeThroughExit(QDialog& form, QAbstractButton& exitButton) {
    new ExitRoute(form, exitButton); // a child of the form: it lives as long as the form
}

} // namespace ui
