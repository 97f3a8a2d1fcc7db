#pragma once

#include "details/boxes/return_boxes.h"

#include <QString>

// FrmAmazonia, box 117, as far as the return form relies on it: its total goes into box 117 on
// "&Salir" when it fits the box.
namespace details::boxes {

class Amazonia {
public:
    // The total starts as the box's value ("###,###,###,##0"; blank for a blank box): the box
    // shows it as a credit, in parentheses.
    explicit Amazonia(BoxFormContext context);

    static QString caption() { return QStringLiteral("Casilla 117"); }
    bool enviada() const { return context_.enviada; }
    const QString& total() const { return total_; }
    void setTotal(const QString& total) { total_ = total; }
    // The text box 117 takes: "(###,###,###,###)" (blank stays blank).
    QString textoCasilla() const;
    // "&Salir": writes box 117 when the total shown ("###,###,###,###") has at most 15
    // characters, else says it is too large and the form stays open (false). The sent view
    // writes nothing.
    bool Salir();

private:
    BoxFormContext context_;
    QString total_;
};

} // namespace details::boxes
