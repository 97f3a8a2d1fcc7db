#pragma once

#include "details/boxes/lines.h"
#include "details/boxes/return_boxes.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The fixed-line pattern: a box shown as its item boxes, one line each, with their total;
// "&Aceptar" writes the lines back and the box, "&Cancelar" closes (per form).
namespace details::boxes {

enum class FixedLineKind { Exoneradas, Inafectas, Ficta };

struct FixedLine {
    int itemBox = 0;
    QString caption;
};

// A line's caption as it reads on the form. The captions space their words into a label of fixed
// width with runs of blanks; on a form that wraps its words, a run is one blank, or a line break
// before a dash that starts an item of a list.
QString captionAsRead(const QString& caption);

struct FixedLineDesign {
    FixedLineKind kind = FixedLineKind::Ficta;
    int box = 0;     // the visible box
    QString caption; // the window's caption
    int helpContext = 0;
    QString totalCaption;
    QString header;               // the bold heading over the captions ("" for none)
    std::vector<FixedLine> lines; // in index order
    std::optional<int> normaLine; // the line filled by the legal-norm list
};

const FixedLineDesign& disenoExoneradas(); // FrmExoneradas, box 200
const FixedLineDesign& disenoInafectas();  // FrmInafectas, box 201
const FixedLineDesign& disenoFicta();      // frmFicta, box 102

class FixedLineForm {
public:
    // Loads the lines from their item boxes.
    FixedLineForm(const FixedLineDesign& design, BoxFormContext context);

    const FixedLineDesign& design() const { return design_; }
    bool enviada() const { return context_.enviada; }
    const QStringList& lines() const { return lines_; }
    const QString& line(int i) const { return lines_[static_cast<qsizetype>(i)]; }
    void setLine(int i, const QString& text);
    QString TxtTotal() const { return totalLineas(lines_); }
    // The norm line's box (539 or 540), 0 for none.
    int cajaNorma() const;
    // After the legal-norm list closed: the norm line takes its box's text.
    void despuesDeNorma();

    // "&Aceptar": true when the form may close. Sent view: nothing is written.
    bool Aceptar();
    // "&Cancelar" / "&Salir": writes what the form writes on leaving (per form).
    void Cancelar();

private:
    void escribeLineas();

    const FixedLineDesign& design_;
    BoxFormContext context_;
    QStringList lines_;
    bool normaAbierta_ = false;
};

} // namespace details::boxes
