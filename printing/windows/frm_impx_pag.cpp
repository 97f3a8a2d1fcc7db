/*
 * Builds the page-range dialog shown before a preview. Its first part is a bold, read-only
 * warning, with the report's page count in a borderless box laid over the blanks of the warning's
 * first line. Below it are two page boxes and the "&Preliminar" and "&Cancelar" buttons.
 * "&Preliminar" checks the boxes against the count with revisaRango and, when they pass, hands the
 * file, the range and historico_ to MuestraReporte in "Vprevia" mode. The dialog stays open
 * afterwards, so other ranges can be previewed until "&Cancelar" rejects it.
 */
#include "printing/windows/frm_impx_pag.h"

#include "platform/ui/application.h"
#include "platform/ui/shell.h"
#include "platform/ui/text_box.h"
#include "platform/ui/twips.h"
#include "printing/printed_return/print_request.h"
#include "printing/windows/frm_preview.h"
#include "printing/windows/print_help.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

namespace printing {
namespace {

// The warning is stored with "\r\n" line ends, which are stripped before it is shown. The run of
// blanks between "contiene " and "página(s)" leaves room for the page count box placed over it.
const QString kAviso = QStringLiteral("El   reporte   generado   contiene                  página(s).\r\n"
                                      "\r\n"
                                      "Si  su  consulta  contiene  más  de  10  páginas  puede\r\n"
                                      "ocasionar la caída del programa debido a la saturación\r\n"
                                      "de la memoria de la computadora.\r\n"
                                      "\r\n"
                                      "Se  recomienda  imprimir  en  rangos  no  mayores a 10\r\n"
                                      "páginas.\r\n");

// A page box: Enter moves on to the next control (it never starts the preview); digits, ".", the
// blank and Backspace are taken, every other key is dropped.
ui::TextBox* pageBox(QWidget* parent, const char* name) {
    auto* box = new ui::TextBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setText(QStringLiteral("1"));
    // Five characters allow page numbers up to 99999.
    box->setMaxLength(5);
    box->setEnterMovesOn(true);
    // Returning the key keeps it and returning 0 drops it. This only filters keystrokes, so the
    // text can still be any mix of digits, dots and blanks; revisaRango judges it when the preview
    // is asked for.
    box->setKeyPressFilter([](char16_t key) -> char16_t {
        const bool kept =
            (key >= u'0' && key <= u'9') || key == u'.' || key == u' ' || key == ui::kKeyBackspace;
        return kept ? key : char16_t{0};
    });
    return box;
}

} // namespace

frmImpxPag::frmImpxPag(const db::Database& base, QString archivo, int paginas, bool historico,
                       QWidget* parent)
    : ui::FormDialog(parent), base_(base), archivo_(std::move(archivo)), historico_(historico),
      text1_(new QPlainTextEdit(this)), total_(new QLineEdit(this)), desde_(pageBox(this, "txtPagDesde")),
      hasta_(pageBox(this, "txtPagHasta")), preview_(new QPushButton(QStringLiteral("&Preliminar"), this)),
      cancel_(new QPushButton(QStringLiteral("&Cancelar"), this)) {
    setObjectName(QStringLiteral("frmImpxPag"));
    enlazaAyudaImpresion(*this, historico_);
    setWindowTitle(QStringLiteral("Impresión de ") + QString::number(paginas) + QStringLiteral(" páginas"));
    // Removing "\r" lets the split on "\n" below give clean lines to measure. The text ends in a
    // line break, so the split gives eight lines and one empty last piece.
    const QString aviso = QString(kAviso).remove(u'\r');
    text1_->setPlainText(aviso);
    text1_->setReadOnly(true);
    text1_->setFrameShape(QFrame::NoFrame);
    text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text1_->setTextInteractionFlags(Qt::NoTextInteraction);
    text1_->setFocusPolicy(Qt::NoFocus);
    QFont bold = text1_->font();
    bold.setBold(true);
    text1_->setFont(bold);
    // The warning is read whole: its box takes the size of its eight lines in this font.
    const QFontMetrics metrics(bold);
    const QStringList lines = aviso.split(u'\n');
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int margin = static_cast<int>(text1_->document()->documentMargin());
    // The height counts lines.size() - 1 lines because the piece after the final "\n" is empty.
    // For example, nine pieces give 8 × lineSpacing, plus the document margin on both sides and 4
    // pixels of slack. The width is the widest measured line plus the same margins and slack.
    text1_->setFixedSize(widest + 2 * margin + 4,
                         static_cast<int>(lines.size() - 1) * metrics.lineSpacing() + 2 * margin + 4);

    // The page count stands over the run of blanks in the first line.
    const QString first = lines.front();
    // gapStart is the index just past "contiene " (9 characters), where the blanks begin, and
    // gapEnd is where "página" begins. The box spans the measured width of the text between them.
    const qsizetype gapStart = first.indexOf(QStringLiteral("contiene ")) + 9;
    const qsizetype gapEnd = first.indexOf(QStringLiteral("página"));
    // Parenting the box to the text's viewport puts its geometry in the same coordinates as the
    // text, offset by the document margin like the first line.
    total_->setParent(text1_->viewport());
    total_->setObjectName(QStringLiteral("txtTotPaginas"));
    total_->setText(QString::number(paginas));
    total_->setReadOnly(true);
    total_->setFrame(false);
    total_->setAlignment(Qt::AlignCenter);
    total_->setFont(bold);
    total_->setFocusPolicy(Qt::NoFocus);
    // x is the margin plus the width of the first line's text before the gap, y is the margin (the
    // first line), and the height is one line.
    total_->setGeometry(margin + metrics.horizontalAdvance(first.left(gapStart)), margin,
                        metrics.horizontalAdvance(first.mid(gapStart, gapEnd - gapStart)),
                        metrics.lineSpacing());

    auto* frame = new QGroupBox(QStringLiteral("Imprimir"), this);
    auto* form = new QFormLayout(frame);
    form->addRow(QStringLiteral("&Desde :"), desde_);
    form->addRow(QStringLiteral("&Hasta :"), hasta_);
    // Enter on the button previews.
    preview_->setAutoDefault(true);
    cancel_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(frame);
    auto* column = new QVBoxLayout;
    column->addWidget(preview_);
    column->addWidget(cancel_);
    column->addStretch();
    buttons->addLayout(column);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text1_);
    layout->addLayout(buttons);
    // The dialog takes its natural size but never less than 5445 × 3570 twips converted to pixels,
    // and it is fixed so the user cannot resize it.
    setFixedSize(sizeHint().expandedTo(QSize(ui::twips(5445), ui::twips(3570))));

    connect(preview_, &QPushButton::clicked, this, ui::guarded([this] { previsualiza(); }));
    connect(cancel_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    setExitButton(cancel_);
}

void frmImpxPag::previsualiza() {
    // The total compared against is the text of the count box, that is, the paginas given to the
    // constructor. On error the message is shown under this dialog's title and nothing is
    // previewed.
    const RevisionRango revision = revisaRango(desde_->text(), hasta_->text(), total_->text());
    if (revision.error) {
        ui::showMessage(*revision.error, windowTitle(), ui::Icon::Critical);
        return;
    }
    // The preview runs over this dialog. When it returns, this dialog is still open for another
    // range.
    MuestraReporte(base_, archivo_, QStringLiteral("Vprevia"), revision.range, historico_, this);
}

} // namespace printing
