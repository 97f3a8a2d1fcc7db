#pragma once

#include <QComboBox>
#include <QString>
#include <functional>

class QFont;

namespace ui {

// A drop-down list as the forms use it: the items are fixed-column texts that callers
// read back by character position, no item is chosen (index -1) until one is, and every change of
// the chosen item, by the user or by code, runs the click handler. The width of the opened list is
// set apart from the width of the box itself.
class ComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit ComboBox(QWidget* parent = nullptr);

    // Appends an item with the code it stands for; the chosen item stays as it was (none for a
    // list that had none).
    void AddItem(const QString& text, const QString& code = {});
    // Removes every item without running the click handler; no item is chosen afterwards.
    void Clear();

    int ListCount() const { return count(); }
    // The text of item i as it was added, blanks included; "" outside the list.
    QString List(int index) const;
    // The code item i was added with, so that callers need not cut it out of the text.
    QString ItemCode(int index) const;

    int ListIndex() const { return currentIndex(); }
    // Chooses item `index` (-1 for none) and runs the click handler when the choice changes.
    // An index outside the list is a programming fault, refused with std::out_of_range.
    void setListIndex(int index);

    // The chosen item's text, "" when none is chosen.
    QString Text() const { return currentIndex() < 0 ? QString() : List(currentIndex()); }

    // Enter moves the focus on as Tab does (queued), when the list is closed.
    void setEnterMovesOn(bool on) { enterMovesOn_ = on; }
    // What an item shows, made from its text: items carry hidden columns after their padding
    // (codes, lengths) that a narrow list would cut off. The text itself stays what List and
    // Text give. Applies to the items already there and to those added later; none shows the
    // whole text.
    using ShownText = std::function<QString(const QString& text)>;
    void setShownText(ShownText shown);

    // Width in pixels of the opened list; never narrower than the box itself. 0: the box's width.
    void setDroppedWidth(int pixels);
    int droppedWidth() const { return droppedWidth_; }

    // A box that adjusts to its contents (setSizeAdjustPolicy) is never laid out narrower than its
    // widest item, so the chosen item reads whole; any other keeps the toolkit's minimum.
    QSize minimumSizeHint() const override;

signals:
    // The forms' click handler: every change of the chosen item.
    void click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int droppedWidth_ = 0;
    bool enterMovesOn_ = false;
    bool quiet_ = false;
    ShownText shown_;
};

// The average character width of a font in pixels: the advance of the 52 letters A-Z and a-z,
// divided by 52, the remainder dropped.
int averageCharWidth(const QFont& font);

// The opened-list width for n characters: n - 2 average characters, so the longest item fits;
// never below 0.
int droppedWidthFor(int averageCharWidth, int characters);

} // namespace ui
