#pragma once

#include "platform/ui/key_filters.h"

#include <QContextMenuEvent>
#include <QFlags>
#include <QLineEdit>
#include <memory>

class QMenu;

namespace ui {

// The ways a paste can be started in an input field that the clipboard rule covers.
enum class PasteGesture {
    ShiftInsert = 0x1, // Shift+Insert
    MenuKey = 0x2,     // the context menu opened from the keyboard
    Mouse = 0x4,       // the context menu opened with the right button; the middle-button paste
};
Q_DECLARE_FLAGS(PasteGestures, PasteGesture)
inline constexpr PasteGestures kAllPasteGestures{PasteGesture::ShiftInsert, PasteGesture::MenuKey,
                                                 PasteGesture::Mouse};

// A text box with the events the forms' rules rely on:
// - change() on every change of the text, typed or written by code (setText, clear), and only
//   when the text really changes;
// - gotFocus() and lostFocus() when the focus moves between controls, and gotFocus() for the
//   first focus of a form once shown (not when the window itself is left for another one or a
//   message box, nor when it comes back);
// - a key-down filter and a key-press filter that may cancel a key or replace its character;
// - a maximum length that limits what the user types or pastes only: text written by code is
//   never cut;
// - Locked: read-only, yet it takes the focus and its text can be selected and copied;
// - the clipboard rule: the chosen paste gestures paste nothing. The clipboard itself is left
//   as it is: it belongs to the desktop session, and the user's copy in another program
//   must survive a right click in one of our fields.
// Text dropped with the mouse is not taken: the key filters would not see it.
class TextBox : public QLineEdit {
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent = nullptr);

    // The maximum length in characters, 0 for no limit. These hide QLineEdit's own, which would also cut
    // text written by code.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int characters);

    bool isLocked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }

    // The selection's start and length: setting the start leaves nothing selected and puts the cursor there;
    // setting the length selects that many characters from the start (fewer at the text's end).
    int selStart() const;
    int selLength() const;
    void setSelStart(int start);
    void setSelLength(int length);

    void setKeyPressFilter(KeyPressFilter filter) { keyPress_ = std::move(filter); }
    void setKeyDownFilter(KeyDownFilter filter) { keyDown_ = std::move(filter); }

    // Enter moves the focus on as Tab does (queued), before the key-press filter sees it; the
    // filter still decides on the Enter character itself.
    void setEnterMovesOn(bool on) { enterMovesOn_ = on; }

    // Entering the field, by a key or a click, selects its whole text after the gotFocus handlers
    // have run, so what is typed replaces a placeholder ("0.00") instead of joining it. The click
    // that enters does not place the caret.
    void setSelectOnEntry(bool on) { selectOnEntry_ = on; }
    bool selectOnEntry() const { return selectOnEntry_; }

    // The paste gestures that paste nothing in this field (the clipboard rule).
    void setPasteRefused(PasteGestures gestures) { pasteRefused_ = gestures; }

    // The context menu the field opens from the mouse or the keyboard; its Paste is disabled when
    // that gesture is refused and otherwise keeps to the maximum length. Its Paste action is named
    // "edit-paste".
    std::unique_ptr<QMenu> contextMenu(QContextMenuEvent::Reason reason);

signals:
    void change();
    void gotFocus();
    void lostFocus();
    void doubleClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

    // What a masked field changes: the text any write is turned into, and how a kept character,
    // Backspace, a paste and the other editing keys act on the text.
    virtual QString normalized(const QString& text) const { return text; }
    virtual void typeCharacter(QChar character);
    virtual void eraseBackward();
    virtual void pasteText(const QString& text);
    // True when the key was an edit the field handled itself.
    virtual bool editKey(QKeyEvent& event);

private:
    void onTextChanged(const QString& text);
    // Runs the key-press filter and acts on the character kept; true when a kept Enter is left
    // to the dialog.
    bool pressCharacter(char16_t typed);
    void pasteFromClipboard(bool selection);

    int maxLength_ = 0;
    KeyPressFilter keyPress_;
    KeyDownFilter keyDown_;
    bool enterMovesOn_ = false;
    bool selectOnEntry_ = false;
    // The press that gave the focus is still down: it neither places the caret nor drags.
    bool enteringClick_ = false;
    PasteGestures pasteRefused_;
    QString lastText_;
};

} // namespace ui

Q_DECLARE_OPERATORS_FOR_FLAGS(ui::PasteGestures)
