#pragma once

#include "details/boxes/amazonia.h"
#include "details/boxes/ejercicio_ant.h"
#include "details/boxes/fixed_line_form.h"
#include "details/boxes/perdidas.h"
#include "details/boxes/windows/line_rows.h"
#include "details/common/windows/detail_form.h"

#include <functional>

class QFrame;
class QLabel;

namespace details::boxes {

// Opens the legal-norm list for box 539 or 540; the callback is the norm line (box 540 only).
using AbreNorma = std::function<void(int box, std::function<void(const QString&)> lineaNorma)>;

// A window of amount lines, a total and the two buttons; closed only by its buttons (Escape and
// the title-bar close press its cancel button).
class LineWindow : public details::DetailForm {
public:
    using DetailForm::DetailForm;
    ui::TextBox* TxtMonto(int i) const { return rows_.TxtMonto.at(static_cast<std::size_t>(i)); }
    ui::TextBox* TxtTotal() const { return rows_.TxtTotal; }
    QPushButton* CmdGrabar() const { return rows_.CmdGrabar; }
    QPushButton* cmdCancelar() const { return rows_.cmdCancelar; }

protected:
    LineRows rows_;
};

// FrmExoneradas, FrmInafectas and frmFicta: the window over FixedLineForm.
class FixedLineWindow : public LineWindow {
    Q_OBJECT

public:
    FixedLineWindow(const FixedLineDesign& design, BoxFormContext context, AbreNorma abreNorma,
                    QWidget* parent = nullptr);
    FixedLineForm& form() { return form_; }

private:
    void abreLista();
    void pull();

    FixedLineForm form_;
    AbreNorma abreNorma_;
    bool syncing_ = false;
};

// FrmPerdidas: the window over Perdidas.
class PerdidasWindow : public LineWindow {
    Q_OBJECT

public:
    explicit PerdidasWindow(BoxFormContext context, QWidget* parent = nullptr);
    Perdidas& form() { return form_; }
    QFrame* FraEtiqueta() const { return etiqueta_; }
    QLabel* lblCas152() const { return cas152_; }

private:
    Perdidas form_;
    QFrame* etiqueta_ = nullptr;
    QLabel* cas152_ = nullptr;
};

// frmEjercicioAnt: the window over EjercicioAnt.
class EjercicioAntWindow : public LineWindow {
    Q_OBJECT

public:
    explicit EjercicioAntWindow(BoxFormContext context, QWidget* parent = nullptr);
    EjercicioAnt& form() { return form_; }

private:
    EjercicioAnt form_;
};

// FrmAmazonia: the total of box 117 and "&Salir".
class AmazoniaWindow : public details::DetailForm {
    Q_OBJECT

public:
    explicit AmazoniaWindow(BoxFormContext context, QWidget* parent = nullptr);
    Amazonia& form() { return form_; }

private:
    Amazonia form_;
};

} // namespace details::boxes
