#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace controls {

// The family's status bar along the bottom of the main window. The program sets its values by
// property name at run time: numdoc, razonsocial, formulario, periodo_ejercicio, esruc, semana.
// Each value shows in its own labelled section; the value labels are named after the property.
class BarradeEstadoZEP : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString numdoc READ numdoc WRITE setNumdoc NOTIFY valuesChanged)
    Q_PROPERTY(QString razonsocial READ razonsocial WRITE setRazonsocial NOTIFY valuesChanged)
    Q_PROPERTY(QString formulario READ formulario WRITE setFormulario NOTIFY valuesChanged)
    Q_PROPERTY(
        QString periodo_ejercicio READ periodo_ejercicio WRITE setPeriodo_ejercicio NOTIFY valuesChanged)
    Q_PROPERTY(qint16 esruc READ esruc WRITE setEsruc NOTIFY valuesChanged)
    Q_PROPERTY(QString semana READ semana WRITE setSemana NOTIFY valuesChanged)

public:
    // 360 twips at 15 twips a pixel.
    static constexpr int kHeight = 24;

    explicit BarradeEstadoZEP(QWidget* parent = nullptr);

    QString numdoc() const { return numdoc_; }
    void setNumdoc(const QString& value);
    QString razonsocial() const { return razonsocial_; }
    void setRazonsocial(const QString& value);
    QString formulario() const { return formulario_; }
    void setFormulario(const QString& value);
    QString periodo_ejercicio() const { return periodo_ejercicio_; }
    void setPeriodo_ejercicio(const QString& value);
    // Non-zero: the document number is a taxpayer number (RUC), and its section says so.
    qint16 esruc() const { return esruc_; }
    void setEsruc(qint16 value);
    // Shown only when it holds a value.
    QString semana() const { return semana_; }
    void setSemana(const QString& value);

signals:
    void valuesChanged();

private:
    template <typename T> void update(T& field, const T& value);
    void refresh();

    QString numdoc_;
    QString razonsocial_;
    QString formulario_;
    QString periodo_ejercicio_;
    qint16 esruc_ = 1;
    QString semana_;

    QLabel* numdocCaption_;
    QLabel* numdocValue_;
    QLabel* razonsocialValue_;
    QLabel* formularioValue_;
    QLabel* periodoValue_;
    QWidget* semanaSection_;
    QLabel* semanaValue_;
};

} // namespace controls
