/*
 * Builds and shows the about box. The constructor paints a grey background and stacks the widgets
 * in one column: the style's information icon, two bold names in their own sizes and colours, a
 * sunken rule, the version label, the update label, and a centred accept button. The box is then
 * fixed at its size hint. MostrarAcercaDe builds the box on the stack and runs it modally over the
 * owner.
 */
#include "app/windows/frm_acercade.h"

#include "app/version.h"
#include "platform/text/vb_string.h"
#include "platform/ui/shell.h"
#include "schema/return_key.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace app {
namespace {

// Plain text format keeps any markup-like characters in a label's text from being read as rich
// text. The object name lets the label be found by name.
QLabel* centredLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Starts from the label's own font and palette, so only boldness, point size and text colour
// change and everything else is inherited.
void setLook(QLabel& label, qreal points, const QColor& colour) {
    QFont font = label.font();
    font.setBold(true);
    font.setPointSizeF(points);
    label.setFont(font);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, colour);
    label.setPalette(palette);
}

} // namespace

frmAcercade::frmAcercade(const db::Database& base, QWidget* parent) : ui::FormDialog(parent) {
    setObjectName(QStringLiteral("frmAcercade"));
    setWindowTitle(QStringLiteral("Acerca de Velunta "));
    setAutoFillBackground(true);
    // The colour reaches the screen because autoFillBackground, set above, makes the dialog paint
    // its Window role.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(palette);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setAlignment(Qt::AlignCenter);
    // Uses the style's stock information icon, drawn at 32 by 32 pixels, rather than an image
    // file.
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));

    QLabel* family = centredLabel(this, "lblFamilia", QStringLiteral("Velunta"));
    setLook(*family, 12.0, QColor(64, 64, 64));
    QLabel* product = centredLabel(this, "lblProducto", QStringLiteral("Morvena"));
    setLook(*product, 9.75, QColor(128, 0, 0));

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    // The version text is fixed: it does not follow the version the main window shows.
    QLabel* version = centredLabel(this, "lblVersion", QStringLiteral("Versión ") + schema::version());
    // Takes ten characters from position 5 of the form's version row. When there is no row,
    // value_or gives an empty text to cut, and the label reads only its prefix.
    QLabel* update =
        centredLabel(this, "lblActualizado",
                     QStringLiteral("Actualizado al ") +
                         vb::Mid(FuncionVersion(base, schema::formulario()).value_or(QString()), 5, 10));

    auto* accept = new QPushButton(QStringLiteral("&Aceptar"), this);
    accept->setObjectName(QStringLiteral("cmdAceptar"));
    accept->setDefault(true);
    connect(accept, &QPushButton::clicked, this, &QDialog::accept);
    setExitButton(accept);

    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{picture, family, product, line, version, update})
        layout->addWidget(w);
    layout->addWidget(accept, 0, Qt::AlignHCenter);
    // Runs after every widget is in the layout, so the hint covers them all. The box then cannot
    // be resized.
    setFixedSize(sizeHint());
}

void MostrarAcercaDe(QWidget* owner, const db::Database& base) {
    // The form lives on the stack: runModal returns once the box closes, and the form is destroyed
    // at the end of this scope.
    frmAcercade form(base, owner);
    ui::shell().runModal(form);
}

} // namespace app
