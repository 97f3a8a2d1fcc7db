#pragma once

#include "platform/ui/form_dialog.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <vector>

class QBoxLayout;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The pieces the forms are built of: labelled fields from a table, rows of buttons named as the
// form's button array, bordered labels for counts and totals. Forms take their window flags and
// their exit from FormDialog (form_dialog.h).
namespace ui {

class TextBox;

// One labelled field of a form; a field whose row is not shown stays hidden.
struct FieldRow {
    QString label;
    QWidget* field = nullptr;
    bool shown = true;
};

// The rows that show, in their order, in a form layout on `container`.
QFormLayout* fieldRows(QWidget* container, const std::vector<FieldRow>& rows);

// A text box named as the form names it, typing limited to `maxLength` characters (0: none).
TextBox* textBox(QWidget* parent, const QString& name, int maxLength = 0);

// Widens a field to show `characters` capital letters of its font whole, its frame included.
void fitCapitals(QLineEdit* field, int characters);

// A bordered, right-aligned label (counts, totals).
QLabel* borderedLabel(QWidget* parent, const QString& name);

// Buttons in one row added to `layout`, named "arrayName(i)"; none is a default button, so Enter
// in a field never presses one. `right`: the row stands at the right end.
std::vector<QPushButton*> buttonRow(QWidget* parent, QBoxLayout* layout, const QString& arrayName,
                                    const QStringList& texts, bool right = false);

template <std::size_t N>
std::array<QPushButton*, N> buttonRow(QWidget* parent, QBoxLayout* layout, const QString& arrayName,
                                      const std::array<QString, N>& texts, bool right = false) {
    const std::vector<QPushButton*> made =
        buttonRow(parent, layout, arrayName, QStringList(texts.begin(), texts.end()), right);
    std::array<QPushButton*, N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = made[i];
    return out;
}

} // namespace ui
