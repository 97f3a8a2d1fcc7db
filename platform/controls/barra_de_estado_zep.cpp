/*
 * Builds a fixed-height bar of five sunken panels showing document, company name, form, period and
 * week. Each setter goes through update(), which ignores an unchanged value; otherwise it stores
 * the value, rewrites every label through refresh() and emits valuesChanged. refresh() also
 * chooses the document caption from esruc_ and hides the week panel while its text is empty.
 * Because refresh() uses the stored label pointers, it runs only after the constructor has set
 * them all.
 */
#include "platform/controls/barra_de_estado_zep.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace controls {

namespace {

// Holds the pointers addSection returns, so the constructor can keep the labels that refresh()
// later rewrites.
struct Section {
    QFrame* frame;
    QLabel* caption;
    QLabel* value;
};

// A sunken panel "Caption: value"; the value label carries the property's name.
Section addSection(QWidget* bar, QHBoxLayout* layout, const QString& caption, const QString& property,
                   int stretch) {
    auto* frame = new QFrame(bar);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(4);
    auto* captionLabel = new QLabel(caption, frame);
    // Object names are the property name, plus "Caption" for the caption label, so each label can
    // be found by name.
    captionLabel->setObjectName(property + QStringLiteral("Caption"));
    auto* valueLabel = new QLabel(frame);
    valueLabel->setObjectName(property);
    // Plain text format makes values such as "<b>" appear literally instead of as markup.
    valueLabel->setTextFormat(Qt::PlainText);
    row->addWidget(captionLabel);
    row->addWidget(valueLabel, 1);
    // The stretch factors 2, 5, 1, 1, 1 share the bar's spare width, so the company name panel
    // gets about 5/10 of it and the document panel 2/10.
    layout->addWidget(frame, stretch);
    return {frame, captionLabel, valueLabel};
}

} // namespace

BarradeEstadoZEP::BarradeEstadoZEP(QWidget* parent) : QWidget(parent) {
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(2);

    // The caption starts empty because refresh() sets it to "RUC:" or "Documento:".
    const Section numdoc = addSection(this, layout, QString(), QStringLiteral("numdoc"), 2);
    numdocCaption_ = numdoc.caption;
    numdocValue_ = numdoc.value;
    razonsocialValue_ =
        addSection(this, layout, QStringLiteral("Razón Social:"), QStringLiteral("razonsocial"), 5).value;
    formularioValue_ =
        addSection(this, layout, QStringLiteral("Formulario:"), QStringLiteral("formulario"), 1).value;
    periodoValue_ =
        addSection(this, layout, QStringLiteral("Periodo:"), QStringLiteral("periodo_ejercicio"), 1).value;
    const Section semana = addSection(this, layout, QStringLiteral("Semana:"), QStringLiteral("semana"), 1);
    semanaSection_ = semana.frame;
    semanaValue_ = semana.value;
    // Fills the labels from the current field values so the bar is consistent before any setter
    // runs.
    refresh();
}

// Skipping equal values avoids a needless refresh and stops valuesChanged from firing when nothing
// changed.
template <typename T> void BarradeEstadoZEP::update(T& field, const T& value) {
    if (field == value) {
        return;
    }
    field = value;
    refresh();
    emit valuesChanged();
}

void BarradeEstadoZEP::setNumdoc(const QString& value) {
    update(numdoc_, value);
}

void BarradeEstadoZEP::setRazonsocial(const QString& value) {
    update(razonsocial_, value);
}

void BarradeEstadoZEP::setFormulario(const QString& value) {
    update(formulario_, value);
}

void BarradeEstadoZEP::setPeriodo_ejercicio(const QString& value) {
    update(periodo_ejercicio_, value);
}

// Any nonzero value, 2 for example, switches the caption to "RUC:".
void BarradeEstadoZEP::setEsruc(qint16 value) {
    update(esruc_, value);
}

void BarradeEstadoZEP::setSemana(const QString& value) {
    update(semana_, value);
}

void BarradeEstadoZEP::refresh() {
    numdocCaption_->setText(esruc_ != 0 ? QStringLiteral("RUC:") : QStringLiteral("Documento:"));
    numdocValue_->setText(numdoc_);
    razonsocialValue_->setText(razonsocial_);
    formularioValue_->setText(formulario_);
    periodoValue_->setText(periodo_ejercicio_);
    semanaValue_->setText(semana_);
    // An empty week hides the whole panel, caption included, and the other panels take its width.
    semanaSection_->setVisible(!semana_.isEmpty());
}

} // namespace controls
