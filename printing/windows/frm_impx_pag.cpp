#include "printing/windows/frm_impx_pag.h"

#include "platform/ui/focus_move.h"
#include "platform/ui/shell.h"
#include "platform/ui/twips.h"
#include "printing/printed_return/print_request.h"
#include "printing/windows/print_help.h"
#include "printing/windows/frm_preview.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace printing {
namespace {

const QString kAviso = QStringLiteral("El   reporte   generado   contiene                  página(s).\r\n"
                                      "\r\n"
                                      "Si  su  consulta  contiene  más  de  10  páginas  puede\r\n"
                                      "ocasionar la caída del programa debido a la saturación\r\n"
                                      "de la memoria de la computadora.\r\n"
                                      "\r\n"
                                      "Se  recomienda  imprimir  en  rangos  no  mayores a 10\r\n"
                                      "páginas.\r\n");

QLineEdit* pageBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(QStringLiteral("1"), parent);
    box->setObjectName(QString::fromLatin1(name));
    // Digits, ".", and the blank: what a page number may hold.
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9. ]{0,5}")), box));
    return box;
}

} // namespace

frmImpxPag::frmImpxPag(QString archivo, int paginas, QWidget* parent)
    : QDialog(parent), archivo_(std::move(archivo)), text1_(new QPlainTextEdit(this)),
      total_(new QLineEdit(this)), desde_(pageBox(this, "txtPagDesde")), hasta_(pageBox(this, "txtPagHasta")),
      preview_(new QPushButton(QStringLiteral("&Preliminar"), this)),
      cancel_(new QPushButton(QStringLiteral("&Cancelar"), this)) {
    setObjectName(QStringLiteral("frmImpxPag"));
    enlazaAyudaImpresion(*this);
    setWindowTitle(QStringLiteral("Impresión de ") + QString::number(paginas) + QStringLiteral(" páginas"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    text1_->setPlainText(QString(kAviso).remove(u'\r'));
    text1_->setReadOnly(true);
    text1_->setFrameShape(QFrame::NoFrame);
    QFont bold = text1_->font();
    bold.setBold(true);
    text1_->setFont(bold);
    total_->setObjectName(QStringLiteral("txtTotPaginas"));
    total_->setText(QString::number(paginas));
    total_->setReadOnly(true);
    total_->setFrame(false);
    total_->setAlignment(Qt::AlignCenter);
    total_->setFont(bold);
    total_->setMaximumWidth(ui::twips(900));

    auto* frame = new QGroupBox(QStringLiteral("Imprimir"), this);
    auto* form = new QFormLayout(frame);
    form->addRow(QStringLiteral("&Desde :"), desde_);
    form->addRow(QStringLiteral("&Hasta :"), hasta_);
    // Enter in a page box moves on; on the button it previews.
    preview_->setAutoDefault(true);
    cancel_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(frame);
    auto* column = new QVBoxLayout;
    column->addWidget(preview_);
    column->addWidget(cancel_);
    buttons->addLayout(column);
    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel(QStringLiteral("Páginas del reporte:"), this));
    count->addWidget(total_);
    count->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text1_);
    layout->addLayout(count);
    layout->addLayout(buttons);
    setFixedSize(ui::twips(5445), ui::twips(3570) + 60);
    for (QLineEdit* box : {desde_, hasta_})
        connect(box, &QLineEdit::returnPressed, this, [] { ui::moveFocusOn(); });

    connect(preview_, &QPushButton::clicked, this, [this] { previsualiza(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void frmImpxPag::previsualiza() {
    const RevisionRango revision = revisaRango(desde_->text(), hasta_->text(), total_->text());
    if (revision.error) {
        ui::showMessage(*revision.error, windowTitle(), ui::Icon::Critical);
        return;
    }
    MuestraReporte(archivo_, QStringLiteral("Vprevia"), revision.range, this);
}

} // namespace printing
