#pragma once

#include "platform/db/database.h"
#include "platform/text/vb_clock.h"
#include "platform/ui/form_dialog.h"

#include <QString>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace printing {

// The inconsistency report: the faults of the last listing validation as "Mens.txt" holds them,
// one a line and in order, in a read-only scrollable text. It never writes or deletes the file.
// "&Imprimir" prints the list straight on a printer (no report file); it is disabled when the file
// could not be read.
class FrmConsist : public ui::FormDialog {
    Q_OBJECT

public:
    // Reads the file named by path whole, unless it is the session's database `base` under another
    // name; `reloj` dates the printed list.
    FrmConsist(const db::Database& base, const QString& path, vb::Clock reloj, QWidget* parent = nullptr);

    QPlainTextEdit& TxtPreliminar() { return *text_; }
    QPushButton& cmdImprimir() { return *print_; }
    QPushButton& CmdGrabar() { return *accept_; }

    // Prints the list; what went wrong is told the user ("Impresión"). True when printed.
    bool RepInconsist();

private:
    void fitToLines();
    QLabel* heading_;
    QPlainTextEdit* text_;
    QPushButton* print_;
    QPushButton* accept_;
    const db::Database& base_;
    QStringList messages_;
    vb::Clock reloj_;
};

// Shows the report on the file modally through the shell.
void MuestraInconsistencias(const db::Database& base, const QString& path, vb::Clock reloj,
                            QWidget* owner = nullptr);

} // namespace printing
