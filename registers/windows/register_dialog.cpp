/*
 * Builds the frame both registers share: a fixed size, a frame holding the label and the grid, the
 * button row, and the exit button picked by Forma::salir. Subclasses bind rows through abreFilas
 * and disable the contents with habilita while a child form is open. They receive Activate on each
 * window activation while the contents are enabled.
 */
#include "registers/windows/register_dialog.h"

#include "platform/ui/application.h"
#include "platform/ui/bound_grid.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/window_room.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace registers {

// session_ is declared before base_, so it is set first and base_ can be taken from it. An empty
// `abre` is replaced by the default that opens the return window.
RegisterDialog::RegisterDialog(const Forma& forma, const app::Session& session, QObject* barra,
                               AbreDeclaracion abre, QWidget* parent)
    : ui::FormDialog(parent), session_(session), base_(session_.database), barra_(barra),
      abre_(abreDeclaracionPorDefecto(std::move(abre), session_)), frame_(new QGroupBox(forma.frame, this)),
      label_(new QLabel(forma.label, frame_)), grid_(new ui::BoundGrid(frame_)) {
    dialogoFijo(*this, forma.objectName, forma.caption, forma.width, forma.height);
    frame_->setObjectName(QStringLiteral("Frame1"));
    label_->setObjectName(QStringLiteral("Label1"));
    label_->setWordWrap(true);
    grid_->setObjectName(QStringLiteral("grdContrib"));
    auto* frameLayout = new QVBoxLayout(frame_);
    frameLayout->addWidget(label_);
    frameLayout->addWidget(grid_);
    auto* buttonRow = new QHBoxLayout;
    buttons_ = ui::buttonRow(this, buttonRow, QStringLiteral("CmdOpciones"), forma.buttons, true);
    // at() throws std::out_of_range if salir is past the last button.
    setExitButton(buttons_.at(static_cast<std::size_t>(forma.salir)));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_);
    layout->addLayout(buttonRow);
}

void RegisterDialog::abreFilas(const QString& sql, const QVariantList& params) {
    grid_->bind(base_, sql, params);
    // As wide as the register's columns: no date or number of a return is read by scrolling.
    ui::widenToColumns(*this, *grid_);
    // A disabled grid makes frmModFor::Activate return early, so an empty list is not requeried on
    // activation.
    if (grid_->rowCount() == 0)
        grid_->setEnabled(false);
}

// habilitado reads the frame's state, so disabling the frame here is also what turns activation
// handling off.
void RegisterDialog::habilita(bool on) {
    frame_->setEnabled(on);
    for (QPushButton* button : buttons_)
        button->setEnabled(on);
}

bool RegisterDialog::habilitado() const {
    return frame_->isEnabled();
}

// Activate runs through ui::guarded before the base class sees the event; the event always goes on
// to ui::FormDialog::event.
bool RegisterDialog::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && habilitado())
        ui::guarded([this] { Activate(); })();
    return ui::FormDialog::event(e);
}

} // namespace registers
