#pragma once

#include <QObject>
#include <QString>
#include <utility>
#include <vector>

class QRadioButton;
class QWidget;

namespace ui {

// A group of option buttons as the forms use them: each option keeps the index the
// form names it by (0 and 1, or 1 to 3), at most one is chosen and none may be (index -1).
// Choosing an option, by the user or by code, runs click(index) when the choice changes;
// choosing the chosen option again does nothing. Clearing the choice runs no click. The user
// cannot unchoose an option by clicking it. The options need not share a parent widget.
class OptionGroup : public QObject {
    Q_OBJECT

public:
    explicit OptionGroup(QObject* parent = nullptr);

    // Adds option `index` (0 or more, not yet in the group), a radio button child of `parent`.
    QRadioButton* addOption(int index, const QString& caption, QWidget* parent);
    // Throws std::out_of_range for an index not in the group.
    QRadioButton* option(int index) const;

    int chosen() const { return chosen_; }
    bool isChosen(int index) const { return chosen_ >= 0 && chosen_ == index; }
    // Chooses option `index` (-1: none) and runs click(index) when an option becomes chosen.
    // Throws std::out_of_range for an index not in the group.
    void choose(int index);
    // No option chosen; no click.
    void clear() { choose(-1); }

signals:
    // The forms' click handler, with the option's index.
    void click(int index);

private:
    void onToggled(int index, bool checked);
    void showChoice();

    std::vector<std::pair<int, QRadioButton*>> options_;
    int chosen_ = -1;
    bool quiet_ = false;
};

} // namespace ui
