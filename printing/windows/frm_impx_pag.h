#pragma once

#include "platform/db/database.h"
#include "platform/ui/form_dialog.h"

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class TextBox;
}

namespace printing {

// The page-range dialog shown before a preview: warns about large reports and previews the pages
// the user asks for, as often as asked, until "&Cancelar".
class frmImpxPag : public ui::FormDialog {
    Q_OBJECT

public:
    // base: the session's database; archivo: the report file (its Tag), its whole path; paginas: the
    // report's page count; historico: a report of a sent return.
    frmImpxPag(const db::Database& base, QString archivo, int paginas, bool historico,
               QWidget* parent = nullptr);

    ui::TextBox& txtPagDesde() { return *desde_; }
    ui::TextBox& txtPagHasta() { return *hasta_; }
    QLineEdit& txtTotPaginas() { return *total_; }
    QPushButton& preliminar() { return *preview_; }

private:
    void previsualiza();

    const db::Database& base_;
    QString archivo_;
    bool historico_;
    QPlainTextEdit* text1_;
    QLineEdit* total_;
    ui::TextBox* desde_;
    ui::TextBox* hasta_;
    QPushButton* preview_;
    QPushButton* cancel_;
};

} // namespace printing
