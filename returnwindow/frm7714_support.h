#pragma once

// What the return form's source files share and nobody else needs.

#include "platform/ui/application.h"
#include "platform/ui/shell.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QString>
#include <utility>

namespace returnform::window::detail {

// ui::guarded for the slots that take the signal's index.
template <typename Work> auto guardedIndex(Work work) {
    return [work = std::move(work)](int index) mutable {
        try {
            work(index);
        } catch (...) {
            ui::reportUnexpected();
        }
    };
}

inline ui::Answer ask(const QString& text, const QString& title, ui::Icon icon, ui::Buttons buttons,
                      int defaultButton) {
    return ui::showMessage(text, title, icon, buttons, defaultButton);
}

// Widths of the row grids, from the form's font.
struct Widths {
    explicit Widths(const QWidget& form)
        : amount(form.fontMetrics().horizontalAdvance(QStringLiteral("(999,999,999,999)")) + 14),
          character(form.fontMetrics().horizontalAdvance(QLatin1Char('M'))),
          capital(form.fontMetrics().horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNÑOPQRSTUVWXYZ")) / 27) {}
    // A box of `count` characters, the widest of them.
    int chars(int count) const { return character * count + 14; }
    // A box of `count` capitals as names are written: a name column that leaves room to the
    // document and amount columns of its row, and takes what they leave.
    int capitals(int count) const { return capital * count + 14; }
    int amount;
    int character;
    int capital;
};

// A row's caption: the text as written (runs of blanks included), wrapped when long.
inline QLabel* captionLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// A grid of rows: the captions take what the boxes leave.
inline QGridLayout* rowGrid() {
    auto* grid = new QGridLayout;
    grid->setColumnStretch(0, 1);
    grid->setVerticalSpacing(4);
    return grid;
}

inline QGroupBox* addFrame(const QString& caption, QWidget& host, QBoxLayout& into, const char* name) {
    auto* frame = new QGroupBox(caption, &host);
    frame->setObjectName(QString::fromLatin1(name));
    into.addWidget(frame);
    return frame;
}

} // namespace returnform::window::detail
