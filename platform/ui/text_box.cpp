/*
 * A line edit whose key presses, input-method commits and pastes pass through the filters and the
 * maximum length before they reach the text. Typed characters go to pressCharacter. Other keys are
 * checked by the key-down filter, then the paste shortcuts, then editKey, then QLineEdit. Every
 * text change passes through normalized(), and change() fires only for a new text. The focus and
 * mouse handlers raise the focus signals, select all on entry and swallow the click that enters.
 * The context menu's Paste is rewired to the same paste path.
 */
#include "platform/ui/text_box.h"

#include "platform/ui/focus_move.h"
#include "platform/ui/form_dialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>
#include <optional>

namespace ui {

namespace {

// The character a key press types as the key-press filters see it: printable characters,
// Backspace and Enter. Shortcuts with Control type nothing.
std::optional<char16_t> typedCharacter(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kKeyEnter;
    case Qt::Key_Backspace:
        return kKeyBackspace;
    default:
        break;
    }
    const QString text = event.text();
    if (text.size() != 1 || !text.front().isPrint() || (event.modifiers() & Qt::ControlModifier))
        return std::nullopt;
    return text.front().unicode();
}

// The Paste entry of the line edit's own menu: named so by newer Qt, known by its shortcut before.
bool isPasteAction(const QAction& action) {
    // Built once: the older menu entry's text ends with a tab and then the native Paste shortcut.
    static const QString shortcut =
        QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    return action.objectName() == QLatin1String("edit-paste") || action.text().endsWith(shortcut);
}

} // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    setAcceptDrops(false);
    connect(this, &QLineEdit::textChanged, this, &TextBox::onTextChanged);
}

void TextBox::setMaxLength(int characters) {
    // A negative length becomes 0, which means no limit.
    maxLength_ = std::max(0, characters);
}

int TextBox::selStart() const {
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

int TextBox::selLength() const {
    return static_cast<int>(selectedText().size());
}

void TextBox::setSelStart(int start) {
    setCursorPosition(std::clamp(start, 0, static_cast<int>(text().size())));
}

void TextBox::setSelLength(int length) {
    const int start = selStart();
    // Example: with the text "hello", start 2 and a length of 10 select 3 characters.
    const int available = static_cast<int>(text().size()) - start;
    setSelection(start, std::clamp(length, 0, available));
}

void TextBox::onTextChanged(const QString& text) {
    const QString fitted = normalized(text);
    // setText runs this slot again with the fitted text, which passes the check and emits change()
    // once.
    if (fitted != text) {
        // The write is turned into what the field can hold; that write reports the change.
        setText(fitted);
        return;
    }
    if (text == lastText_)
        return;
    lastText_ = text;
    emit change();
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    // The key-down filter is asked about every key, even a typed one; only non-character keys obey
    // its answer.
    const bool keyKept = !keyDown_ || keyDown_(event->key(), event->modifiers());
    if (const std::optional<char16_t> typed = typedCharacter(*event)) {
        // Left unaccepted only when a kept Enter is passed on, so that the dialog can take it.
        event->setAccepted(!pressCharacter(*typed));
        return;
    }
    // Other keys are accepted even when refused, so they do not travel on to the parent.
    event->accept();
    if (!keyKept)
        return;
    // Shift+Insert is checked first because the platform's Paste sequence may contain it too, and
    // only this gesture can be refused here.
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ShiftModifier) {
        if (!pasteRefused_.testFlag(PasteGesture::ShiftInsert))
            pasteFromClipboard(false);
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteFromClipboard(false);
        return;
    }
    if (editKey(*event))
        return;
    QLineEdit::keyPressEvent(event);
}

bool TextBox::pressCharacter(char16_t typed) {
    if (typed == kKeyEnter && enterMovesOn_)
        moveFocusOn();
    // The filter returns 0 to cancel the key, or another character to type in its place.
    const char16_t key = keyPress_ ? keyPress_(typed) : typed;
    switch (key) {
    case 0:
        return false;
    case kKeyEnter: {
        // A kept Enter acts as it does in any line edit: returnPressed, and the form's default
        // button when it has one.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QLineEdit::keyPressEvent(&enter);
        // QLineEdit leaves Enter unaccepted when it has no use for it; that is reported to the
        // caller.
        return !enter.isAccepted();
    }
    case kKeyBackspace:
        if (!isReadOnly())
            eraseBackward();
        return false;
    default:
        if (!isReadOnly())
            typeCharacter(QChar(key));
        return false;
    }
}

void TextBox::inputMethodEvent(QInputMethodEvent* event) {
    // Characters composed by dead keys or an input method are typed characters too: they go
    // through the key-press filter and keep to the maximum length. The composition still shows.
    const QString committed = event->commitString();
    if (committed.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Only the preedit goes to QLineEdit, so the committed text cannot get past the filters.
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&composing);
    for (const QChar c : committed) {
        if (c.isPrint())
            pressCharacter(c.unicode());
    }
    event->accept();
}

void TextBox::typeCharacter(QChar character) {
    // The selection counts as free room because the character replaces it. Example: maximum 5 with
    // 5 characters and 2 selected still types.
    if (maxLength_ > 0 && text().size() - selectedText().size() >= maxLength_)
        return;
    insert(QString(character));
}

void TextBox::eraseBackward() {
    backspace();
}

void TextBox::pasteText(const QString& pasted) {
    QString piece = pasted;
    if (maxLength_ > 0) {
        // Example: maximum 10 with 8 characters and 3 selected leaves room for 5, so a 7-character
        // paste keeps its first 5.
        const qsizetype room = maxLength_ - (text().size() - selectedText().size());
        piece = pasted.left(std::max<qsizetype>(0, room));
    }
    if (!piece.isEmpty())
        insert(piece);
}

bool TextBox::editKey(QKeyEvent&) {
    return false;
}

void TextBox::pasteFromClipboard(bool selection) {
    if (isReadOnly())
        return;
    pasteText(QApplication::clipboard()->text(selection ? QClipboard::Selection : QClipboard::Clipboard));
}

void TextBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!entersControl(*this, event->reason()))
        return;
    emit gotFocus();
    if (selectOnEntry_) {
        selectAll();
        // Only a mouse entry arms enteringClick_, so that click's press, drag and release do not
        // collapse the selection.
        enteringClick_ = event->reason() == Qt::MouseFocusReason;
    }
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    // Cleared first, so a press still held when the focus leaves is not swallowed later.
    enteringClick_ = false;
    QLineEdit::focusOutEvent(event);
    if (leavesControl(event->reason()))
        emit lostFocus();
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    emit doubleClick();
}

void TextBox::mousePressEvent(QMouseEvent* event) {
    if (enteringClick_ && event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    enteringClick_ = false;
    QLineEdit::mousePressEvent(event);
}

void TextBox::mouseMoveEvent(QMouseEvent* event) {
    if (enteringClick_) {
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

void TextBox::mouseReleaseEvent(QMouseEvent* event) {
    if (enteringClick_ && event->button() == Qt::LeftButton) {
        enteringClick_ = false;
        event->accept();
        return;
    }
    // Where the desktop has no selection clipboard, the middle button goes to QLineEdit.
    if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        // The desktop's middle-button paste, kept to the maximum length and to the rule.
        event->accept();
        if (!pasteRefused_.testFlag(PasteGesture::Mouse))
            pasteFromClipboard(true);
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

std::unique_ptr<QMenu> TextBox::contextMenu(QContextMenuEvent::Reason reason) {
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    const PasteGesture gesture =
        reason == QContextMenuEvent::Keyboard ? PasteGesture::MenuKey : PasteGesture::Mouse;
    for (QAction* action : menu->actions()) {
        if (!isPasteAction(*action))
            continue;
        // Named so that callers find the entry whatever the Qt version.
        action->setObjectName(QStringLiteral("edit-paste"));
        // Drops QLineEdit's own paste, which would skip the maximum length and the refused
        // gestures.
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        if (pasteRefused_.testFlag(gesture))
            action->setEnabled(false);
        else
            connect(action, &QAction::triggered, this, [this] { pasteFromClipboard(false); });
    }
    return menu;
}

void TextBox::contextMenuEvent(QContextMenuEvent* event) {
    const std::unique_ptr<QMenu> menu = contextMenu(event->reason());
    // Blocks until the menu closes; the menu is destroyed when this method returns.
    menu->exec(event->globalPos());
    event->accept();
}

} // namespace ui
