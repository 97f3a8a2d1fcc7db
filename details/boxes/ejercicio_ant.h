#pragma once

#include "details/boxes/lines.h"
#include "details/boxes/return_boxes.h"

#include <QString>
#include <QStringList>

// frmEjercicioAnt: the previous year's credit balance, its sub-total, and how much of it goes to
// capital income (line 566, box 156) and to work income (line 567, box 125).
namespace details::boxes {

class EjercicioAnt {
public:
    static constexpr int kLineas = 5;
    static constexpr int kItemBoxes[kLineas] = {563, 564, 565, 566, 567};

    // Loads the lines; context.casilla is "125" or "156" (only shown in the caption).
    explicit EjercicioAnt(BoxFormContext context);

    QString caption() const { return QStringLiteral("Detalle de la casilla ") + context_.casilla; }
    static int helpContext() { return 1042; }
    static QString lbl117(int line);
    bool enviada() const { return context_.enviada; }

    // Whether a line takes input: none in the sent view; 566 needs capital income (or both), 567
    // work income (or both), so with no income type chosen neither takes an amount.
    bool lineaHabilitada(int line) const;

    const QStringList& lines() const { return lines_; }
    void setLine(int i, const QString& text) { lines_[static_cast<qsizetype>(i)] = text; }
    // Lines 0 less 1 and 2: blank when all three are empty; negative in parentheses.
    QString TxtTotal() const;
    // The value of a line: 0 when blank, else the absolute whole number.
    vb::Decimal Vale1(int index) const;

    // "&Aceptar": runs the four checks (the first failing one shows its message and writes
    // nothing), then writes the boxes the income type allows. True when the form may close.
    bool Aceptar();

private:
    bool capital() const;
    bool trabajo() const;

    BoxFormContext context_;
    std::optional<int> tipoRenta_;
    QStringList lines_;
};

} // namespace details::boxes
