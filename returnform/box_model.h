#pragma once

#include "platform/text/vb_decimal.h"
#include "returnform/box_catalogue.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

namespace returnform {

// What a box's colour says about it.
enum class BoxState : std::uint8_t {
    Entered,  // white: typed by the user
    Assisted, // cyan: filled from a detail form
    Off,      // button face: computed or not applicable
    SentView, // light grey: read-only view of a sent return
};

// The boxes of the open return without any window: per box its text, its state properties
// (enabled, locked, background colour), visibility, column and maximum length. A text
// written here is never cut by the maximum length (that limits only what a user types).
// Listeners hear of a text only when it really changes, and of properties when any changes.
class BoxModel {
public:
    using Listener = std::function<void(int box)>;

    // Every box with its design-time look and an empty text.
    BoxModel();

    const QString& text(int n) const { return box(n).text; }
    // Notifies the text listeners when the text differs from the current one.
    void setText(int n, const QString& text);

    // True when the text, trimmed of blanks, is empty.
    bool Vacio(int n) const;
    // The box's value in whole units: 0 when blank; a numeric text (thousands separators, a
    // leading minus or parentheses for a negative) rounded half away from zero; any other text
    // read as its leading number (none gives 0). The credit boxes give the absolute value.
    vb::Decimal Vale(int n) const;

    BoxState state(int n) const;
    bool enabled(int n) const { return box(n).enabled; }
    bool locked(int n) const { return box(n).locked; }
    std::uint32_t backColor(int n) const { return box(n).backColor; }
    bool visible(int n) const { return box(n).visible; }
    int maxLength(int n) const { return box(n).maxLength; }
    // The column of the determination the box stands in; only box 167 moves, with the income type.
    Column column(int n) const { return box(n).column; }

    void setEnabled(int n, bool value);
    void setLocked(int n, bool value);
    void setBackColor(int n, std::uint32_t value);
    void setVisible(int n, bool value);
    void setMaxLength(int n, int value);
    void setColumn(int n, Column value);

    void addTextListener(Listener listener) { textListeners_.push_back(std::move(listener)); }
    void addPropertyListener(Listener listener) { propertyListeners_.push_back(std::move(listener)); }

private:
    struct Box {
        QString text;
        std::uint32_t backColor = colour::kWhite;
        int maxLength = 0;
        Column column = Column::Single;
        bool exists = false;
        bool enabled = true;
        bool locked = false;
        bool visible = true;
        // The value before the credit rule, read once per text.
        mutable bool valueKnown = true;
        mutable vb::Decimal value;
    };

    const Box& box(int n) const;
    Box& box(int n);
    void propertyChanged(int n);

    std::array<Box, kMaxBoxNumber + 1> boxes_;
    std::vector<Listener> textListeners_;
    std::vector<Listener> propertyListeners_;
};

} // namespace returnform
