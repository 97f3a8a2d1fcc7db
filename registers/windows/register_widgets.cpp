#include "registers/windows/register_widgets.h"

#include "platform/ui/bound_grid.h"
#include "platform/ui/twips.h"
#include "returnwindow/open_return.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace registers {

AbreDeclaracion abreDeclaracionPorDefecto(AbreDeclaracion abre) {
    // The register itself shows the chosen return on the status bar.
    return abre ? std::move(abre) : AbreDeclaracion([](QWidget* parent, const returnform::ReturnToLoad& ret) {
        returnform::window::abreDeclaracion(parent, ret);
    });
}

Fila filaDe(const ui::BoundGrid& grid) {
    return [&grid](int column) { return grid.text(column); };
}

void dialogoFijo(QDialog& form, const QString& objectName, const QString& caption, int width, int height) {
    form.setObjectName(objectName);
    form.setWindowTitle(caption);
    form.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    form.setFixedSize(ui::twips(width), ui::twips(height));
}

std::vector<QPushButton*> botones(QWidget* parent, QBoxLayout* layout, const QString& prefix,
                                  const QStringList& captions) {
    std::vector<QPushButton*> result;
    layout->addStretch();
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QPushButton(captions.at(i), parent);
        button->setObjectName(QStringLiteral("%1(%2)").arg(prefix).arg(i));
        button->setAutoDefault(false);
        layout->addWidget(button);
        result.push_back(button);
    }
    return result;
}

WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
    QApplication::restoreOverrideCursor();
}

} // namespace registers
