/*
 * Builds and wires the widgets shared by the box detail windows. construyeLineas fills a
 * caller-supplied grid in three columns (box number, caption, amount), inserts the disabled total
 * row at a chosen index and puts the button row last. It returns the created widgets in a
 * LineRows. enlazaLinea and enlazaNorma then attach focus, key and double-click behaviour to
 * single boxes, using the amount text conversions on entry and exit. modoEnviada adapts the
 * buttons for a sent return. Every widget is created with `parent`, which owns it.
 */
#include "details/boxes/windows/line_rows.h"

#include "details/boxes/lines.h"
#include "platform/ui/application.h"
#include "platform/ui/focus_move.h"
#include "platform/ui/text_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace details::boxes {

namespace {

QLabel* etiquetaNegrita(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Every amount box and the total use this: right-aligned, with paste refused for all gestures.
ui::TextBox* cajaLinea(QWidget* parent, const QString& name) {
    auto* box = new ui::TextBox(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    box->setPasteRefused(ui::kAllPasteGestures);
    return box;
}

} // namespace

LineRows construyeLineas(QWidget* parent, QGridLayout* grid, const std::vector<LineRow>& rows,
                         const QString& totalCaption, int totalAt) {
    LineRows out;
    // Below the headings the caller may have put in the grid.
    int fila = grid->count() == 0 ? 0 : grid->rowCount();
    auto total = [&] {
        out.Label1 = new QLabel(totalCaption, parent);
        out.Label1->setObjectName(QStringLiteral("Label1"));
        out.TxtTotal = cajaLinea(parent, QStringLiteral("TxtTotal"));
        // The total is only written by code, never typed.
        out.TxtTotal->setEnabled(false);
        grid->addWidget(out.Label1, fila, 1, Qt::AlignRight);
        grid->addWidget(out.TxtTotal, fila, 2);
        ++fila;
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (static_cast<int>(i) == totalAt)
            total();
        // An empty number leaves column 0 of that row blank.
        if (!rows[i].numero.isEmpty())
            grid->addWidget(etiquetaNegrita(rows[i].numero, parent), fila, 0);
        auto* caption = new QLabel(rows[i].caption, parent);
        // All captions share one object name; TxtMonto[i] and lbl117[i] always belong to rows[i],
        // wherever the total sits.
        caption->setObjectName(QStringLiteral("lbl117"));
        caption->setWordWrap(true);
        caption->setFrameStyle(QFrame::Box | QFrame::Plain);
        out.lbl117.push_back(caption);
        grid->addWidget(caption, fila, 1);
        out.TxtMonto.push_back(cajaLinea(parent, QStringLiteral("TxtMonto")));
        grid->addWidget(out.TxtMonto.back(), fila, 2);
        ++fila;
    }
    if (totalAt >= static_cast<int>(rows.size()))
        total();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    out.CmdGrabar = new QPushButton(QStringLiteral("&Aceptar"), parent);
    out.CmdGrabar->setObjectName(QStringLiteral("CmdGrabar"));
    out.cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), parent);
    out.cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    for (QPushButton* b : {out.CmdGrabar, out.cmdCancelar}) {
        // With auto-default off, a focused button does not become the dialog's default, so Enter
        // is left to the boxes' move-on.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // The button row spans all three columns, stretched to the right.
    grid->addLayout(buttons, fila, 0, 1, 3);
    return out;
}

void enlazaLinea(ui::TextBox& box) {
    // The unfocused limit leaves room for the separated display form; on focus the limit switches
    // to the plain-digit one before the text is rewritten.
    box.setMaxLength(kLargoSinFoco);
    box.setEnterMovesOn(true);
    box.setSelectOnEntry(true);
    // The length is set first: it limits typing only, yet the order keeps the reformatted text
    // within it.
    QObject::connect(&box, &ui::TextBox::gotFocus, &box, ui::guarded([&box] {
        box.setMaxLength(kLargoConFoco);
        box.setText(textoAlEntrar(box.text()));
    }));
    QObject::connect(&box, &ui::TextBox::lostFocus, &box, ui::guarded([&box] {
        box.setMaxLength(kLargoSinFoco);
        box.setText(textoAlSalir(box.text()));
    }));
    // Typed characters pass through teclaLinea, which may replace or drop them.
    box.setKeyPressFilter([](char16_t key) { return teclaLinea(key); });
}

void enlazaNorma(ui::TextBox& box, std::function<void()> abre) {
    // The norm box is never typed into: its text only changes through the focus reformatting or
    // what `abre` leads to.
    box.setMaxLength(kLargoNorma);
    box.setStyleSheet(QStringLiteral("background-color: #00FFFF;"));
    QObject::connect(&box, &ui::TextBox::gotFocus, &box,
                     ui::guarded([&box] { box.setText(textoAlEntrar(box.text())); }));
    QObject::connect(&box, &ui::TextBox::lostFocus, &box,
                     ui::guarded([&box] { box.setText(textoAlSalir(box.text())); }));
    // The key-down filter turns away Delete alone, and the press filter returns 0 for every
    // character, so no keystroke edits the text.
    box.setKeyDownFilter([](int key, Qt::KeyboardModifiers) { return key != Qt::Key_Delete; });
    box.setKeyPressFilter([abre](char16_t key) -> char16_t {
        // Enter or a digit calls `abre` before the key is dropped.
        if (key == ui::kKeyEnter || (key >= u'0' && key <= u'9'))
            abre();
        return 0;
    });
    QObject::connect(&box, &ui::TextBox::doubleClick, &box, ui::guarded([abre] { abre(); }));
}

// The window stays closable through the renamed cancel button, while saving is impossible.
void modoEnviada(LineRows& rows) {
    rows.CmdGrabar->setEnabled(false);
    rows.cmdCancelar->setText(QStringLiteral("&Salir"));
}

} // namespace details::boxes
