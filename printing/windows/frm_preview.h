#pragma once

#include "platform/db/database.h"
#include "platform/ui/form_dialog.h"
#include "printing/render/reading_pass.h"
#include "printing/windows/impresora.h"

#include <QString>
#include <QTransform>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QPushButton;
class QScrollArea;

namespace printing {

// One page box: paints its page with the report's drawing code, scaled to the screen and placed on
// the sheet as the printer places it (page_placement.h).
class PaginaPrevia : public QWidget {
    Q_OBJECT

public:
    explicit PaginaPrevia(QWidget* parent = nullptr);
    void setPage(const Page* page, std::uint32_t background, const QTransform& placement);
    // Pixels per twip; the box is the sheet at that scale.
    void setScale(double scale);
    double scale() const { return scale_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Page* page_ = nullptr;
    std::uint32_t background_ = kPreviewBackground;
    QTransform placement_;
    double scale_ = 0;
};

// "Presentación Preliminar": the pages of a report file, one shown at a time.
class frmPreview : public ui::FormDialog {
    Q_OBJECT

public:
    // base: the session's database; sRut: the report file, its whole path; range: the pages chosen,
    // if any; historico: a report of a sent return.
    frmPreview(const db::Database& base, QString sRut, std::optional<PageRange> range, bool historico,
               QWidget* parent = nullptr);

    // Reads the file into the page boxes; false when it could not be read (the user was told).
    bool pDesencripta();
    // 0 the first page, -2 the previous, -1 the next.
    void pMostrar(int nroHoja);
    // Prints the file on a printer of impresoraElegida(); the page shown stays.
    bool imprime();

    int iNroHoja() const { return iNroHoja_; }
    int cantidadPaginas() const { return static_cast<int>(pages_.boxes.size()); }
    QPushButton& anterior() { return *previous_; }
    QPushButton& siguiente() { return *next_; }
    QPushButton& imprimir() { return *print_; }
    QPushButton& salir() { return *exit_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The page as wide as the view: its height scrolls.
    void ajustaAncho();
    // Whether the report's name leads to the database, which is then not opened: the user is told.
    bool esLaBase() const;

    const db::Database& base_;
    QString sRut_;
    std::optional<PageRange> range_;
    PreviewPages pages_;
    int iNroHoja_ = 0;
    QScrollArea* scroll_;
    PaginaPrevia* page_;
    QPushButton* previous_;
    QPushButton* next_;
    QPushButton* print_;
    QPushButton* exit_;
};

// Shows the report file (its whole path) modally ("Vprevia") or prints it at once (any other mode).
void MuestraReporte(const db::Database& base, const QString& archivo, const QString& modo,
                    std::optional<PageRange> range, bool historico, QWidget* parent = nullptr);

} // namespace printing
