#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace ui {

// The text of a masked field: every position of the mask is either a digit position or a fixed
// character, and the text always has the mask's length, an unfilled digit position showing the
// prompt character ("__/__/____" for an empty date).
//
// Mask syntax: "#" is a digit position, "\" makes the next character fixed, every other
// character is fixed ("##/##/####" a date, "##/\2\0\0\9" or "##/2009" a month of 2009).
class MaskText {
public:
    explicit MaskText(const QString& mask, QChar prompt = u'_');

    // The text with no digit filled.
    const QString& emptyText() const { return empty_; }
    QChar prompt() const { return prompt_; }
    int length() const { return static_cast<int>(empty_.size()); }
    bool isDigitPosition(int position) const;

    // The text the field holds for `text`: a text of the mask's length keeps its digits where they
    // are (its other characters become prompts or the fixed characters); any other text gives
    // its digits, in order, to the digit positions, and the rest stays unfilled.
    QString fit(const QString& text) const;

    bool isEmpty(const QString& text) const;    // no digit filled
    bool isComplete(const QString& text) const; // every digit position filled

    struct Edit {
        QString text;
        int cursor = 0;
    };
    // A typed character at the cursor: a digit fills the first digit position from the cursor on
    // and the cursor moves past it and past the fixed characters after it; the fixed character
    // under the cursor, typed, moves the cursor past it. Anything else is refused (nullopt).
    std::optional<Edit> type(const QString& text, int cursor, QChar character) const;
    // Positions from `from` to `to` (excluded) back to prompts; the cursor goes to `from`.
    Edit erase(const QString& text, int from, int to) const;
    // The last digit position before the cursor back to a prompt; the cursor goes there.
    Edit backspace(const QString& text, int cursor) const;

private:
    int nextDigitPosition(int from) const;

    std::vector<bool> digit_;
    QString empty_;
    QChar prompt_;
};

} // namespace ui
