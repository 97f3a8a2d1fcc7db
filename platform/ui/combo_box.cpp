#include "platform/ui/combo_box.h"

#include "platform/ui/focus_move.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <stdexcept>

namespace ui {

namespace {
// The item's own text, beside the code (Qt::UserRole) and what it shows (Qt::DisplayRole).
constexpr int kTextRole = Qt::UserRole + 1;
} // namespace

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    // Items carry long runs of blanks and hidden columns: the form sets the box's width, not they.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(1);
    setCurrentIndex(-1);
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!quiet_)
            emit click();
    });
}

void ComboBox::AddItem(const QString& text, const QString& code) {
    // Qt chooses the first item added to an empty list; the forms expect no choice until one is made.
    const int before = currentIndex();
    quiet_ = true;
    addItem(shown_ ? shown_(text) : text, code);
    setItemData(count() - 1, text, kTextRole);
    if (currentIndex() != before)
        setCurrentIndex(before);
    quiet_ = false;
}

void ComboBox::Clear() {
    quiet_ = true;
    clear();
    quiet_ = false;
}

QString ComboBox::List(int index) const {
    if (index < 0 || index >= count())
        return {};
    return itemData(index, kTextRole).toString();
}

QString ComboBox::ItemCode(int index) const {
    if (index < 0 || index >= count())
        return {};
    return itemData(index).toString();
}

void ComboBox::setListIndex(int index) {
    if (index < -1 || index >= count())
        throw std::out_of_range("combo item " + std::to_string(index) + " of " + std::to_string(count()));
    setCurrentIndex(index);
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && enterMovesOn_ && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        moveFocusOn();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void ComboBox::setShownText(ShownText shown) {
    shown_ = std::move(shown);
    for (int i = 0; i < count(); ++i)
        setItemText(i, shown_ ? shown_(List(i)) : List(i));
}

QSize ComboBox::minimumSizeHint() const {
    const QSize least = QComboBox::minimumSizeHint();
    if (sizeAdjustPolicy() != QComboBox::AdjustToContents)
        return least;
    return {std::max(least.width(), sizeHint().width()), least.height()};
}

void ComboBox::setDroppedWidth(int pixels) {
    droppedWidth_ = std::max(0, pixels);
    // The opened list takes the larger of this and the box's own width, so it never hides the box.
    view()->setMinimumWidth(droppedWidth_);
}

int averageCharWidth(const QFont& font) {
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return QFontMetrics(font).horizontalAdvance(letters) / 52;
}

int droppedWidthFor(int averageWidth, int characters) {
    return std::max(0, averageWidth * (characters - 2));
}

} // namespace ui
