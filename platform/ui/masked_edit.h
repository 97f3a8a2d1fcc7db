#pragma once

#include "platform/ui/mask_text.h"
#include "platform/ui/text_box.h"

namespace ui {

// A masked edit field: its text always has the mask's shape, fixed characters and prompts
// included ("__/__/____" when a date field is empty), whether read with text(), written by code
// or typed. Typed digits fill the prompt positions; Backspace and Delete give them their prompt
// back. Any write, setText("") or clear() included, is fitted to the mask (MaskText::fit), and
// change() reports a change of that fitted text. The key filters and the clipboard rule of
// TextBox apply; the maximum length plays no part (the mask limits what fits).
class MaskedEdit : public TextBox {
    Q_OBJECT

public:
    static constexpr const char* kDateMask = "##/##/####";

    explicit MaskedEdit(QWidget* parent = nullptr);

    // A new mask empties the field.
    void setMask(const QString& mask, QChar prompt = u'_');
    const MaskText& mask() const { return mask_; }

    bool isEmpty() const { return mask_.isEmpty(text()); }
    bool isComplete() const { return mask_.isComplete(text()); }

protected:
    QString normalized(const QString& text) const override { return mask_.fit(text); }
    void typeCharacter(QChar character) override;
    void eraseBackward() override;
    void pasteText(const QString& text) override;
    bool editKey(QKeyEvent& event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void apply(const MaskText::Edit& edit);
    // The selection back to prompts; false when nothing was selected.
    bool eraseSelection();

    MaskText mask_;
};

} // namespace ui
