/*
 * Builds the widgets and layouts the forms are made of: labelled field rows, named text boxes,
 * bordered labels and rows of named buttons, plus a minimum width measured in capitals of a
 * field's own font.
 */
#include "platform/ui/form_builder.h"

#include "platform/ui/text_box.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace ui {

QFormLayout* fieldRows(QWidget* container, const std::vector<FieldRow>& rows) {
    auto* form = new QFormLayout(container);
    for (const FieldRow& row : rows) {
        // A row that is not shown never enters the layout, so its field keeps whatever parent it
        // already had.
        if (row.shown)
            form->addRow(row.label, row.field);
        else
            row.field->hide();
    }
    return form;
}

TextBox* textBox(QWidget* parent, const QString& name, int maxLength) {
    auto* box = new TextBox(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    return box;
}

void fitCapitals(QLineEdit* field, int characters) {
    static const QString kCapitals = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const QFontMetrics metrics(field->font());
    // The average capital's width times the count: with 26 capitals 520 px wide and 10 characters,
    // the text needs 200 px.
    const int text = metrics.horizontalAdvance(kCapitals) * characters / static_cast<int>(kCapitals.size());
    // What the field adds to its text (frame, margins): its own size hint is 17 "x" wide inside.
    const int frame = field->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    // Clamped at zero so that a size hint narrower than 17 "x" adds nothing.
    field->setMinimumWidth(text + std::max(frame, 0));
}

QLabel* borderedLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

std::vector<QPushButton*> buttonRow(QWidget* parent, QBoxLayout* layout, const QString& arrayName,
                                    const QStringList& texts, bool right) {
    auto* row = new QHBoxLayout;
    if (right)
        row->addStretch();
    std::vector<QPushButton*> buttons;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        auto* button = new QPushButton(texts.at(i), parent);
        // With arrayName "cmd" the buttons are named "cmd(0)", "cmd(1)" and so on, in the order of
        // `texts`.
        button->setObjectName(QStringLiteral("%1(%2)").arg(arrayName).arg(i));
        button->setAutoDefault(false);
        row->addWidget(button);
        buttons.push_back(button);
    }
    // The row is nested in `layout` only after every button is in it; each button's parent stays
    // `parent`.
    layout->addLayout(row);
    return buttons;
}

} // namespace ui
