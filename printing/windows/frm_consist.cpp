/*
 * Shows the faults a validation left in a file as a read-only, fixed-width list, and prints them
 * straight on a chosen printer. The constructor reads the file, unless the path is the session's
 * database under another name. It fills the text with a refusal, a read error, the no-faults text
 * or the faults. Only a successful read keeps the faults in messages_ and enables printing.
 * fitToLines then sizes the form to what it shows, and RepInconsist builds pages from messages_
 * and the clock's current time.
 */
#include "printing/windows/frm_consist.h"

#include "app/window_common/placement.h"
#include "platform/ui/application.h"
#include "platform/ui/shell.h"
#include "platform/ui/wait_cursor.h"
#include "printing/render/inconsistency_pages.h"
#include "printing/render/page_painter.h"
#include "printing/render/report_pass.h"
#include "printing/windows/impresora.h"
#include "returnform/validation/mens_file.h"
#include "returnform/validation/valida_todo.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

namespace printing {

namespace {

const QString kCaption = QStringLiteral("Inconsistencias detectadas");

// Not auto-default: a button with focus does not take Enter, which stays with the default button
// (Aceptar).
QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// One fault a line, without the file's line ends.
QString displayed(QString contents) {
    // CRLF becomes LF and one trailing LF is dropped, so splitting into faults leaves no empty
    // last entry: "A\r\nB\r\n" gives "A\nB", two faults.
    contents.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (contents.endsWith(u'\n'))
        contents.chop(1);
    return contents;
}

} // namespace

FrmConsist::FrmConsist(const db::Database& base, const QString& path, vb::Clock reloj, QWidget* parent)
    : ui::FormDialog(parent), base_(base), reloj_(std::move(reloj)) {
    setObjectName(QStringLiteral("FrmConsist"));
    setWindowTitle(kCaption);

    heading_ = new QLabel(
        QStringLiteral("En su declaración se han detectado las siguientes inconsistencias :"), this);
    heading_->setObjectName(QStringLiteral("Label1"));

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("TxtPreliminar"));
    text_->setReadOnly(true);
    text_->setFrameShape(QFrame::NoFrame);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Every character has one width here. fitToLines measures with this same font, so changing it
    // changes the form's width.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(8.25);
    text_->setFont(font);

    print_ = button(this, "cmdImprimir", QStringLiteral("&Imprimir"));
    print_->setEnabled(false);
    connect(print_, &QPushButton::clicked, this, ui::guarded([this] { RepInconsist(); }));
    accept_ = button(this, "CmdGrabar", QStringLiteral("&Aceptar"));
    accept_->setDefault(true);
    connect(accept_, &QPushButton::clicked, this, &QDialog::accept);
    setExitButton(accept_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print_);
    buttons->addWidget(accept_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(text_, 1);
    layout->addLayout(buttons);

    // A name that leads to the database is not opened: the form says so instead.
    const bool esLaBase = base_.isOwnFile(path);
    // For the database path the file is never read, and contents and error both stay empty. That
    // is why the branches below test esLaBase before error and contents.
    QString error;
    const QString contents = esLaBase ? QString() : returnform::validation::leeMens(path, &error);
    if (esLaBase)
        text_->setPlainText(db::ownFileRefusal(path, QStringLiteral("lista de inconsistencias"),
                                               QStringLiteral("Valide la declaración de nuevo.")));
    else if (!error.isEmpty())
        text_->setPlainText(QStringLiteral("No se pudo leer la lista de inconsistencias ") + path +
                            QStringLiteral(": ") + error);
    else if (contents.isEmpty())
        text_->setPlainText(returnform::validation::kSinInconsistencias);
    else
        text_->setPlainText(displayed(contents));
    // A file that was read but holds no faults still enables printing, with messages_ left empty.
    if (!esLaBase && error.isEmpty()) {
        if (!contents.isEmpty())
            messages_ = displayed(contents).split(u'\n');
        print_->setEnabled(true);
    }
    fitToLines();
    accept_->setFocus();
}

// A fault reads whole on one line: the form widens to the longest line, up to the screen's width;
// the scroll bar stays for what is longer still.
void FrmConsist::fitToLines() {
    // The width is the longest shown line in pixels, plus the layout margins, the vertical scroll
    // bar, the document margin on both sides and two average characters. It is at least
    // twips(8250) and capped at nine tenths of the primary screen's available width, but the cap
    // never drops below twips(8250). A screen 1000 pixels wide caps it at 900.
    const QFontMetrics metrics(text_->font());
    int longest = 0;
    for (const QString& line : text_->toPlainText().split(u'\n'))
        longest = std::max(longest, metrics.horizontalAdvance(line));
    const QMargins margins = layout()->contentsMargins();
    const int around = margins.left() + margins.right() + text_->verticalScrollBar()->sizeHint().width() +
                       2 * static_cast<int>(text_->document()->documentMargin()) +
                       2 * metrics.averageCharWidth();
    int width = std::max(app::twips(8250), longest + around);
    if (const QScreen* screen = QApplication::primaryScreen())
        width = std::min(width, std::max(app::twips(8250), screen->availableGeometry().width() * 9 / 10));
    // The size is then fixed, so the user cannot resize the form.
    setGeometry(app::twips(375), app::twips(1935), width, app::twips(4125));
    setFixedSize(width, app::twips(4125));
}

bool FrmConsist::RepInconsist() {
    const std::unique_ptr<QPrinter> printer = impresoraElegida(base_);
    // With no printer nothing is printed, and false is returned without any message from this
    // method.
    if (!printer)
        return false;
    PrintOutcome outcome;
    {
        // The wait cursor lasts only while pages are built and printed, so it is gone before
        // avisaSiNoImprimio shows a message.
        const ui::WaitCursor wait;
        outcome = printSheets(*printer, paginasInconsistencias(messages_, reloj_()));
    }
    return avisaSiNoImprimio(outcome);
}

void MuestraInconsistencias(const db::Database& base, const QString& path, vb::Clock reloj, QWidget* owner) {
    // The form lives on the stack and is destroyed when runModal returns.
    FrmConsist form(base, path, std::move(reloj), owner);
    ui::shell().runModal(form);
}

} // namespace printing
