/*
 * Holds one Box slot for every number up to kMaxBoxNumber, marks those in the catalogue as
 * existing and gives them their opening look. Every access goes through box(), which throws
 * NotABoxError for any other number. A text change resets the cached value that Vale reads and
 * notifies the text listeners; property setters notify the property listeners only when assign
 * reports a change.
 */
#include "returnform/box_model.h"

#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "returnform/assign.h"

#include <string>

namespace returnform {

BoxModel::BoxModel() {
    for (const BoxInfo& info : boxCatalogue()) {
        Box& b = boxes_[info.number];
        b.exists = true;
        // Locked boxes share the button face with computed ones, and Disabled boxes stay white;
        // only Entered and Assisted boxes start enabled.
        b.backColor = info.look == Look::Assisted                                ? colour::kCyan
                      : info.look == Look::Computed || info.look == Look::Locked ? colour::kButtonFace
                                                                                 : colour::kWhite;
        b.enabled = info.look == Look::Entered || info.look == Look::Assisted;
        b.locked = info.look == Look::Locked;
        b.visible = !info.hidden;
        b.maxLength = info.maxLength;
        b.column = info.column;
    }
}

const BoxModel::Box& BoxModel::box(int n) const {
    if (n < 0 || n > kMaxBoxNumber || !boxes_[n].exists)
        throw NotABoxError(n);
    return boxes_[n];
}

BoxModel::Box& BoxModel::box(int n) {
    // Reuses the const overload so both share the same range and existence check.
    return const_cast<Box&>(static_cast<const BoxModel*>(this)->box(n));
}

void BoxModel::setText(int n, const QString& text) {
    Box& b = box(n);
    // An unchanged text returns early, which keeps the cached value and spares the listeners.
    if (b.text == text)
        return;
    b.text = text;
    b.valueKnown = false;
    for (const Listener& listener : textListeners_)
        listener(n);
}

bool BoxModel::Vacio(int n) const {
    return vb::Trim(box(n).text).isEmpty();
}

vb::Decimal BoxModel::Vale(int n) const {
    const Box& b = box(n);
    // The value is parsed lazily and cached in mutable fields, so a const read can fill it;
    // "1,234.5" gives 1235.
    if (!b.valueKnown) {
        // A numeric text is taken in whole units (the format "##############0"); any other text
        // by its leading number.
        if (vb::Trim(b.text).isEmpty())
            b.value = vb::Decimal();
        else if (const std::optional<vb::Decimal> number = vb::parseNumber(b.text))
            b.value = number->round(0);
        else
            b.value = vb::Val(b.text);
        b.valueKnown = true;
    }
    // The cache keeps the signed value and the credit rule is applied on every read, so "(1,234)"
    // in a credit box gives 1234.
    return isCreditBox(n) ? b.value.abs() : b.value;
}

BoxState BoxModel::state(int n) const {
    // The state is read back from the colour alone; white, or any colour not listed, counts as
    // Entered.
    switch (box(n).backColor) {
    case colour::kCyan:
        return BoxState::Assisted;
    case colour::kButtonFace:
        return BoxState::Off;
    case colour::kGrey:
        return BoxState::SentView;
    default:
        return BoxState::Entered;
    }
}

void BoxModel::propertyChanged(int n) {
    for (const Listener& listener : propertyListeners_)
        listener(n);
}

void BoxModel::setEnabled(int n, bool value) {
    if (assign(box(n).enabled, value))
        propertyChanged(n);
}

void BoxModel::setLocked(int n, bool value) {
    if (assign(box(n).locked, value))
        propertyChanged(n);
}

void BoxModel::setBackColor(int n, std::uint32_t value) {
    if (assign(box(n).backColor, value))
        propertyChanged(n);
}

void BoxModel::setVisible(int n, bool value) {
    if (assign(box(n).visible, value))
        propertyChanged(n);
}

void BoxModel::setMaxLength(int n, int value) {
    if (assign(box(n).maxLength, value))
        propertyChanged(n);
}

void BoxModel::setColumn(int n, Column value) {
    if (assign(box(n).column, value))
        propertyChanged(n);
}

} // namespace returnform
