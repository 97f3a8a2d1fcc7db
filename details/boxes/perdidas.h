#pragma once

#include "details/boxes/lines.h"
#include "details/boxes/return_boxes.h"

#include <QString>
#include <QStringList>
#include <array>

// FrmPerdidas: the losses of the four previous years behind box 115 or 151, with the losses the
// personalized data file brought shown beside them.
namespace details::boxes {

class Perdidas {
public:
    // Loads the lines of the box in context.casilla ("115" or "151"; any other: blank lines).
    explicit Perdidas(BoxFormContext context);

    static QString caption() { return QStringLiteral("Pérdidas de Ejercicios anteriores"); }
    int box() const { return box_; }
    int helpContext() const { return box_ == 151 ? 1066 : 1064; }
    // The item boxes of lines 0 to 3 (also the box-number labels).
    std::array<int, 4> itemBoxes() const;
    // The year labels: "2005" to "2008".
    static QString anio(int line);
    bool enviada() const { return context_.enviada; }

    // The information line: shown only when the imported amount is above zero.
    bool muestraInformacion() const { return informacionVisible_; }
    static QString lblDes();
    const QString& lblCas152() const { return lblCas152_; }

    const QStringList& lines() const { return lines_; }
    void setLine(int i, const QString& text) { lines_[static_cast<qsizetype>(i)] = text; }
    QString TxtTotal() const { return totalLineas(lines_); }

    // "&Aceptar": the lines into the item boxes, then the total into the box (blank when
    // negative). Sent view or an unknown box: nothing is written.
    void Aceptar();

private:
    BoxFormContext context_;
    int box_ = 0;
    QStringList lines_{QString(), QString(), QString(), QString()};
    bool informacionVisible_ = false;
    QString lblCas152_;
};

} // namespace details::boxes
