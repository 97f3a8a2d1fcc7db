#include "import/windows/frm_sombra_window.h"

#include "app/window_common/help.h"
#include "platform/ui/application.h"
#include "platform/ui/focus_move.h"
#include "platform/ui/form_dialog.h"
#include "platform/ui/text_box.h"
#include "platform/ui/twips.h"

#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <functional>

namespace custom_import {

namespace {

using ui::twips;

// The help topic F1 opens over the form.
constexpr int kAyudaImportacion = 1049;
// The instruction wraps to a second line; what stands below it moves down by this much (twips).
constexpr int kSegundaLinea = 540;
// The folder box and the archive list are wider than the design by this much (twips), so that an
// ordinary path and the archive's name read whole; what stands to their right moves over.
constexpr int kAnchoExtra = 2700;

void place(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(twips(left), twips(top), twips(width), twips(height));
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
              int height) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    place(l, left, top, width, height);
    return l;
}

// The folder list: a double click or the space key enters the chosen folder; Enter moves on to
// the next control.
class FolderList final : public QListWidget {
public:
    using QListWidget::QListWidget;
    std::function<void(const QString&)> enter;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            ui::moveFocusOn();
            return;
        }
        if (event->key() == Qt::Key_Space && currentItem() != nullptr && enter) {
            ui::guarded([this] { enter(currentItem()->text()); })();
            return;
        }
        QListWidget::keyPressEvent(event);
    }
};

} // namespace

FrmSombraWindow::FrmSombraWindow(FrmSombra& model, QWidget* parent) : ui::FormDialog(parent), model_(model) {
    setObjectName(QStringLiteral("frmSombra"));
    setWindowTitle(QString::fromUtf16(kCaption));
    // Taller than the design by the second line the instruction takes in this font.
    setFixedSize(twips(6090 + kAnchoExtra), twips(4305 + kSegundaLinea));
    app::EnlazaAyudaF1(*this, kAyudaImportacion);
    build();
    model_.setListener([this] { refresh(); });
    showFolder();
    refresh();
}

void FrmSombraWindow::build() {
    auto* frame1 = new QGroupBox(QStringLiteral("Archivo personalizado"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    constexpr int d = kSegundaLinea;
    constexpr int w = kAnchoExtra;
    place(frame1, 120, 120, 5895 + w, 2580 + d);
    label(frame1, QStringLiteral("Label1_3"),
          QStringLiteral("Seleccione la unidad y el directorio desde el que desea importar la información"),
          240, 240, 5535 + w, 450 + d / 2);
    label(frame1, QStringLiteral("Label1_4"), QStringLiteral("Carpeta :"), 240, 480 + d, 1455, 270);
    auto* carpeta = new ui::TextBox(frame1);
    txtCarpeta_ = carpeta;
    txtCarpeta_->setObjectName(QStringLiteral("txtCarpeta"));
    place(txtCarpeta_, 240, 780 + d, 2055 + w, 315);
    // Enter enters the typed folder and moves on, as on the folder list; it stops here, so the
    // form's "&Aceptar" is not pressed.
    carpeta->setKeyPressFilter([this](char16_t key) -> char16_t {
        if (key != ui::kKeyEnter)
            return key;
        ui::guarded([this] { enterFolder(txtCarpeta_->text()); })();
        ui::moveFocusOn();
        return 0;
    });
    label(frame1, QStringLiteral("Label1_5"), QStringLiteral("Directorios :"), 2520 + w, 480 + d, 1815, 270);
    auto* folders = new FolderList(frame1);
    folders->enter = [this](const QString& name) { enterFolder(QDir(model_.folder()).filePath(name)); };
    DirList_ = folders;
    DirList_->setObjectName(QStringLiteral("DirList"));
    place(DirList_, 2520 + w, 780 + d, 3135, 1605);
    connect(DirList_, &QListWidget::itemDoubleClicked, this,
            [folders](QListWidgetItem* item) { ui::guarded([&] { folders->enter(item->text()); })(); });
    label(frame1, QStringLiteral("Label1_0"), QStringLiteral("Archivos a Importar :"), 240, 1170 + d,
          2055 + w, 270);
    flListaFiles_ = new QListWidget(frame1);
    flListaFiles_->setObjectName(QStringLiteral("flListaFiles"));
    flListaFiles_->setEnabled(false);
    place(flListaFiles_, 240, 1470 + d, 2055 + w, 915);

    Frame3_ = new QGroupBox(this);
    Frame3_->setObjectName(QStringLiteral("Frame3"));
    place(Frame3_, 120, 2760 + d, 5895 + w, 975);
    lblbar1_ = label(Frame3_, QStringLiteral("lblbar1"), {}, 240, 240, 5415 + w, 255);
    pbar1_ = new QProgressBar(Frame3_);
    pbar1_->setObjectName(QStringLiteral("pbar1"));
    pbar1_->setRange(0, 28);
    pbar1_->setTextVisible(false);
    place(pbar1_, 240, 480, 5460 + w, 255);

    CmdGrabar_ = new QPushButton(QStringLiteral("&Aceptar"), this);
    CmdGrabar_->setObjectName(QStringLiteral("CmdGrabar"));
    place(CmdGrabar_, 840 + w / 2, 3840 + d, 1575, 375);
    connect(CmdGrabar_, &QPushButton::clicked, this, ui::guarded([this] { model_.CmdGrabar_Click(); }));
    CmdCancelar_ = new QPushButton(QStringLiteral("&Salir"), this);
    CmdCancelar_->setObjectName(QStringLiteral("CmdCancelar"));
    place(CmdCancelar_, 3720 + w / 2, 3840 + d, 1575, 375);
    // Escape and the title-bar close press "&Salir", which is disabled while an import runs.
    connect(CmdCancelar_, &QPushButton::clicked, this, [this] {
        if (model_.salirEnabled())
            done(QDialog::Rejected);
    });
    setExitButton(CmdCancelar_);
}

void FrmSombraWindow::enterFolder(const QString& folder) {
    const QDir dir(folder);
    if (!dir.exists())
        return;
    model_.setFolder(dir.canonicalPath());
    showFolder();
}

void FrmSombraWindow::showFolder() {
    txtCarpeta_->setText(QDir::toNativeSeparators(model_.folder()));
    // A path longer than the box shows its start, where the drive and the first folders are.
    txtCarpeta_->setCursorPosition(0);
    DirList_->clear();
    const QDir dir(model_.folder());
    if (!dir.isRoot())
        DirList_->addItem(QStringLiteral(".."));
    DirList_->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name));
    refresh();
}

void FrmSombraWindow::refresh() {
    flListaFiles_->clear();
    if (model_.archiveFound())
        flListaFiles_->addItem(model_.archiveName());
    Frame3_->setVisible(model_.waitFrameVisible());
    Frame3_->setTitle(model_.waitFrameCaption());
    lblbar1_->setText(model_.stepLabel());
    pbar1_->setValue(model_.progress());
    CmdGrabar_->setEnabled(model_.aceptarEnabled());
    CmdCancelar_->setEnabled(model_.salirEnabled());
    // The import runs without returning to the event loop: show each step now.
    if (isVisible())
        repaint();
}

} // namespace custom_import
