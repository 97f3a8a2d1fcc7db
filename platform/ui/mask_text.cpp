/*
 * Turns a mask into a flag per position and an empty text, then works only on texts first passed
 * through fit(). The Edit-returning operations compute a new text and cursor from a given text and
 * never change the MaskText, so the caller decides whether to apply them.
 */
#include "platform/ui/mask_text.h"

#include <algorithm>

namespace ui {

namespace {

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

MaskText::MaskText(const QString& mask, QChar prompt) : prompt_(prompt) {
    for (qsizetype i = 0; i < mask.size(); ++i) {
        QChar c = mask.at(i);
        const bool isDigit = c == u'#';
        // '#' is tested before the escape, so "\#" gives a fixed '#'; a backslash at the mask's
        // end stays a fixed backslash.
        if (c == u'\\' && i + 1 < mask.size())
            c = mask.at(++i);
        digit_.push_back(isDigit);
        empty_.append(isDigit ? prompt_ : c);
    }
}

bool MaskText::isDigitPosition(int position) const {
    return position >= 0 && position < length() && digit_[static_cast<std::size_t>(position)];
}

QString MaskText::fit(const QString& text) const {
    QString result = empty_;
    // Same length keeps positions: "12/0x/2009" under "##/##/####" gives "12/0_/2009", since the
    // fixed characters come from empty_ whatever the text held.
    if (text.size() == empty_.size()) {
        for (int i = 0; i < length(); ++i) {
            if (isDigitPosition(i) && isAsciiDigit(text.at(i)))
                result[i] = text.at(i);
        }
        return result;
    }
    // Other lengths hand out digits in order: "1.2.2009" gives "12/20/09__"; digits beyond the
    // last position are dropped.
    int position = nextDigitPosition(0);
    for (const QChar c : text) {
        if (position >= length())
            break;
        if (!isAsciiDigit(c))
            continue;
        result[position] = c;
        position = nextDigitPosition(position + 1);
    }
    return result;
}

bool MaskText::isEmpty(const QString& text) const {
    return fit(text) == empty_;
}

bool MaskText::isComplete(const QString& text) const {
    const QString fitted = fit(text);
    for (int i = 0; i < length(); ++i) {
        if (isDigitPosition(i) && fitted.at(i) == prompt_)
            return false;
    }
    return true;
}

int MaskText::nextDigitPosition(int from) const {
    int position = std::max(0, from);
    while (position < length() && !isDigitPosition(position))
        ++position;
    return position;
}

std::optional<MaskText::Edit> MaskText::type(const QString& text, int cursor, QChar character) const {
    QString result = fit(text);
    if (isAsciiDigit(character)) {
        // Typing '5' with the cursor on the '/' at 2 fills position 3, and the cursor lands on 4.
        const int position = nextDigitPosition(cursor);
        if (position >= length())
            return std::nullopt;
        result[position] = character;
        return Edit{result, nextDigitPosition(position + 1)};
    }
    // Only the exact fixed character under the cursor is accepted, and the text is unchanged.
    if (cursor >= 0 && cursor < length() && !isDigitPosition(cursor) && result.at(cursor) == character)
        return Edit{result, nextDigitPosition(cursor + 1)};
    return std::nullopt;
}

MaskText::Edit MaskText::erase(const QString& text, int from, int to) const {
    QString result = fit(text);
    from = std::clamp(from, 0, length());
    // `to` is never below `from`, so a reversed range erases nothing.
    to = std::clamp(to, from, length());
    for (int i = from; i < to; ++i) {
        if (isDigitPosition(i))
            result[i] = prompt_;
    }
    return Edit{result, from};
}

MaskText::Edit MaskText::backspace(const QString& text, int cursor) const {
    // In "12/__/____" with the cursor at 3, the '/' at 2 is skipped and position 1 returns to a
    // prompt.
    for (int position = std::min(cursor, length()) - 1; position >= 0; --position) {
        if (isDigitPosition(position))
            return erase(text, position, position + 1);
    }
    // With no digit position before the cursor, only the cursor is clamped into the text.
    return Edit{fit(text), std::clamp(cursor, 0, length())};
}

} // namespace ui
