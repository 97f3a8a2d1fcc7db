#include "platform/ui/option_group.h"

#include <QRadioButton>
#include <stdexcept>
#include <string>

namespace ui {

OptionGroup::OptionGroup(QObject* parent) : QObject(parent) {}

QRadioButton* OptionGroup::addOption(int index, const QString& caption, QWidget* parent) {
    if (index < 0)
        throw std::out_of_range("option index " + std::to_string(index));
    for (const auto& [known, button] : options_) {
        if (known == index)
            throw std::invalid_argument("option " + std::to_string(index) + " added twice");
    }
    auto* button = new QRadioButton(caption, parent);
    // The group keeps the options exclusive itself: Qt's own exclusivity would tie options of
    // other groups in the same frame to these and would not let the choice be cleared.
    button->setAutoExclusive(false);
    connect(button, &QAbstractButton::toggled, this,
            [this, index](bool checked) { onToggled(index, checked); });
    options_.emplace_back(index, button);
    return button;
}

QRadioButton* OptionGroup::option(int index) const {
    for (const auto& [known, button] : options_) {
        if (known == index)
            return button;
    }
    throw std::out_of_range("no option " + std::to_string(index));
}

void OptionGroup::choose(int index) {
    if (index != -1)
        option(index); // refuses an unknown index before anything changes
    if (index == chosen_)
        return;
    chosen_ = index;
    showChoice();
    if (index != -1)
        emit click(index);
}

void OptionGroup::onToggled(int index, bool checked) {
    if (quiet_)
        return;
    if (checked)
        choose(index);
    else if (index == chosen_)
        showChoice(); // a click on the chosen option leaves it chosen
}

void OptionGroup::showChoice() {
    quiet_ = true;
    for (const auto& [index, button] : options_)
        button->setChecked(index == chosen_);
    quiet_ = false;
}

} // namespace ui
