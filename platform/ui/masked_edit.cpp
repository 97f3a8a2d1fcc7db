#include "platform/ui/masked_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>

namespace ui {

MaskedEdit::MaskedEdit(QWidget* parent) : TextBox(parent), mask_(QString::fromLatin1(kDateMask)) {
    setText(mask_.emptyText());
}

void MaskedEdit::setMask(const QString& mask, QChar prompt) {
    mask_ = MaskText(mask, prompt);
    setText(mask_.emptyText());
}

void MaskedEdit::apply(const MaskText::Edit& edit) {
    setText(edit.text);
    setCursorPosition(edit.cursor);
}

void MaskedEdit::focusInEvent(QFocusEvent* event) {
    TextBox::focusInEvent(event);
    // Entered by the keyboard or by code, typing starts at the first position: a write by code
    // leaves the caret after the last one, where no character fits. A click keeps its place.
    if (event->reason() != Qt::MouseFocusReason && !hasSelectedText())
        setCursorPosition(0);
}

bool MaskedEdit::eraseSelection() {
    if (!hasSelectedText())
        return false;
    const int start = selectionStart();
    apply(mask_.erase(text(), start, start + static_cast<int>(selectedText().size())));
    return true;
}

void MaskedEdit::typeCharacter(QChar character) {
    // Typing over a selection first gives its positions their prompts back.
    const int cursor = hasSelectedText() ? selectionStart() : cursorPosition();
    const QString before =
        hasSelectedText() ? mask_.erase(text(), cursor, cursor + static_cast<int>(selectedText().size())).text
                          : text();
    if (const std::optional<MaskText::Edit> typed = mask_.type(before, cursor, character))
        apply(*typed);
}

void MaskedEdit::eraseBackward() {
    if (!eraseSelection())
        apply(mask_.backspace(text(), cursorPosition()));
}

void MaskedEdit::pasteText(const QString& pasted) {
    eraseSelection();
    MaskText::Edit edit{text(), cursorPosition()};
    for (const QChar c : pasted) {
        if (const std::optional<MaskText::Edit> typed = mask_.type(edit.text, edit.cursor, c))
            edit = *typed;
    }
    apply(edit);
}

bool MaskedEdit::editKey(QKeyEvent& event) {
    if (event.matches(QKeySequence::Delete)) {
        if (!isReadOnly() && !eraseSelection()) {
            const int cursor = cursorPosition();
            apply(mask_.erase(text(), cursor, cursor + 1));
        }
        return true;
    }
    if (event.matches(QKeySequence::Cut)) {
        if (hasSelectedText()) {
            QApplication::clipboard()->setText(selectedText());
            if (!isReadOnly())
                eraseSelection();
        }
        return true;
    }
    // The line edit's undo would bring back texts that skipped the mask.
    return event.matches(QKeySequence::Undo) || event.matches(QKeySequence::Redo);
}

} // namespace ui
