/*
 * Shows a report file page by page in a scrolling box, and prints it. MuestraReporte builds a
 * frmPreview, then either prints at once or calls pDesencripta, which reads the file with
 * leeReporte, lays out its pages with previewPass over the optional range and shows the first
 * page. PaginaPrevia paints the page it is handed, scaled to the view's width and placed on the
 * sheet as printing places it. frmPreview keeps the page list and the current index, which the
 * buttons move. Before reading or printing, esLaBase refuses a file that is the session's
 * database.
 */
#include "printing/windows/frm_preview.h"

#include "platform/ui/application.h"
#include "platform/ui/shell.h"
#include "platform/ui/twips.h"
#include "printing/render/page_painter.h"
#include "printing/render/page_placement.h"
#include "printing/render/report_pass.h"
#include "printing/windows/impresora.h"
#include "printing/windows/print_help.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace printing {
namespace {

// The page on screen at 15 twips a pixel.
constexpr double kScreenScale = 1.0 / 15.0;

} // namespace

PaginaPrevia::PaginaPrevia(QWidget* parent) : QWidget(parent) {
    setScale(kScreenScale);
}

// Returning early when the scale is unchanged skips a resize and a repaint on every resize event
// that leaves the width as it was.
void PaginaPrevia::setScale(double scale) {
    if (scale == scale_)
        return;
    scale_ = scale;
    // The box is the sheet in twips times the scale. For example, a sheet 12000 twips wide at 1/15
    // gives a box 800 pixels wide.
    setFixedSize((kSheetTwips * scale).toSize());
    update();
}

// Only a pointer to the page is kept. It points into the frmPreview's pages_, so it must be set
// again whenever pages_ is replaced.
void PaginaPrevia::setPage(const Page* page, std::uint32_t background, const QTransform& placement) {
    page_ = page;
    background_ = background;
    placement_ = placement;
    update();
}

void PaginaPrevia::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The background is filled even when there is no page, so an empty box still shows the
    // report's background colour.
    painter.fillRect(rect(), colorOf(background_));
    if (page_ == nullptr)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale_, scale_);
    // Combining the placement after the scale lets the placement and the page's drawing work in
    // twips while the widget receives pixels.
    painter.setTransform(placement_, true);
    paintPage(painter, *page_);
}

frmPreview::frmPreview(const db::Database& base, QString sRut, std::optional<PageRange> range, bool historico,
                       QWidget* parent)
    : ui::FormDialog(parent), base_(base), sRut_(std::move(sRut)), range_(range),
      scroll_(new QScrollArea(this)), page_(new PaginaPrevia),
      previous_(new QPushButton(QStringLiteral("Pag Anterior"), this)),
      next_(new QPushButton(QStringLiteral("Pag Sgt"), this)),
      print_(new QPushButton(QStringLiteral("Imprimir"), this)),
      exit_(new QPushButton(QStringLiteral("Salir"), this)) {
    setObjectName(QStringLiteral("frmPreview"));
    enlazaAyudaImpresion(*this, historico);
    setWindowTitle(QStringLiteral("Presentación Preliminar"));
    scroll_->setWidget(page_);
    scroll_->setBackgroundRole(QPalette::Light);
    auto* toolbar = new QHBoxLayout;
    for (QPushButton* button : {previous_, next_, print_, exit_}) {
        button->setAutoDefault(false);
        toolbar->addWidget(button);
    }
    toolbar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(toolbar);
    layout->addWidget(scroll_);
    // As large as the screen allows, the frame the desktop adds left outside.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableGeometry().size() - QSize(16, 48) : QSize();
    resize(std::max(room.width(), ui::twips(9510) + 80), std::max(room.height(), ui::twips(5760) + 160));
    connect(previous_, &QPushButton::clicked, this, ui::guarded([this] { pMostrar(-2); }));
    connect(next_, &QPushButton::clicked, this, ui::guarded([this] { pMostrar(-1); }));
    connect(print_, &QPushButton::clicked, this, ui::guarded([this] { imprime(); }));
    connect(exit_, &QPushButton::clicked, this, &QDialog::accept);
    setExitButton(exit_);
}

void frmPreview::resizeEvent(QResizeEvent* event) {
    ui::FormDialog::resizeEvent(event);
    ajustaAncho();
}

void frmPreview::ajustaAncho() {
    // One vertical scroll bar's width is taken off so the page still fits once that bar appears.
    // The scale is the width over the sheet's width, never below a quarter of the screen scale
    // (1/60). For example, 800 pixels and a sheet of 12000 twips give 1/15.
    const int width =
        scroll_->maximumViewportSize().width() - scroll_->verticalScrollBar()->sizeHint().width();
    if (width > 0)
        page_->setScale(std::max(kScreenScale / 4, width / kSheetTwips.width()));
}

bool frmPreview::esLaBase() const {
    // Returning true means "this is the database": the user has already been told, and the callers
    // skip reading or printing.
    if (!base_.isOwnFile(sRut_))
        return false;
    ui::showMessage(
        db::ownFileRefusal(sRut_, QStringLiteral("reporte"), QStringLiteral("Genere el reporte de nuevo.")),
        kTituloErrorImprimir, ui::Icon::Critical);
    return true;
}

bool frmPreview::pDesencripta() {
    const std::optional<std::vector<PrintCommand>> commands = esLaBase() ? std::nullopt : leeReporte(sRut_);
    // When the file is the database or cannot be read, a single empty page is put in, so
    // pMostrar(0) has index 0 to show. The false result keeps MuestraReporte from running the
    // dialog.
    if (!commands) {
        pages_ = PreviewPages{};
        pages_.boxes.emplace_back();
        pMostrar(0);
        return false;
    }
    pages_ = previewPass(*commands, range_);
    pMostrar(0);
    return true;
}

void frmPreview::pMostrar(int nroHoja) {
    // Any value other than 0, -2 or -1 leaves the index as it is and shows the page again. At the
    // ends the index stays put: for example, with 3 pages at index 2, -1 keeps 2.
    if (nroHoja == 0)
        iNroHoja_ = 0;
    else if (nroHoja == -2 && iNroHoja_ > 0)
        --iNroHoja_;
    else if (nroHoja == -1 && iNroHoja_ + 1 != cantidadPaginas())
        ++iNroHoja_;
    const Page& shown = pages_.boxes.at(static_cast<std::size_t>(iNroHoja_));
    // The pages of the report sit where the printer puts them: centred on the sheet together.
    page_->setPage(&shown, pages_.background,
                   pagePlacement(drawnArea(pages_.boxes, shown.landscape), sheetArea(shown.landscape)));
    // Each page shown starts scrolled to its top-left corner.
    scroll_->verticalScrollBar()->setValue(0);
    scroll_->horizontalScrollBar()->setValue(0);
}

bool frmPreview::imprime() {
    // The printer is asked for before the database check. A null printer or a refused file gives
    // false. Printing reads the file again with the chosen range; it does not use the preview's
    // pages.
    const std::unique_ptr<QPrinter> printer = impresoraElegida(base_);
    return printer && !esLaBase() && imprimeArchivo(sRut_, range_, *printer);
}

void MuestraReporte(const db::Database& base, const QString& archivo, const QString& modo,
                    std::optional<PageRange> range, bool historico, QWidget* parent) {
    // The dialog is built even when it only prints, because imprime and esLaBase are its members.
    frmPreview preview(base, archivo, range, historico, parent);
    if (modo != QStringLiteral("Vprevia")) {
        preview.imprime();
        return;
    }
    // A file that cannot be read is told and not shown.
    if (preview.pDesencripta())
        ui::shell().runModal(preview);
}

} // namespace printing
