#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace printing {

// The inconsistency report: the faults of the last listing validation as "Mens.txt" holds them,
// one a line and in order, in a read-only scrollable text. It never writes or deletes the file.
// Printing the list comes with the report writer; until then its button is disabled.
class FrmConsist : public QDialog {
    Q_OBJECT

public:
    // Reads the file named by path (gsRutaArchivo) whole.
    explicit FrmConsist(const QString& path, QWidget* parent = nullptr);

    QPlainTextEdit& TxtPreliminar() { return *text_; }
    QPushButton& cmdImprimir() { return *print_; }
    QPushButton& CmdGrabar() { return *accept_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QLabel* heading_;
    QPlainTextEdit* text_;
    QPushButton* print_;
    QPushButton* accept_;
};

// Shows the report on the file modally through the shell.
void MuestraInconsistencias(const QString& path, QWidget* owner = nullptr);

} // namespace printing
