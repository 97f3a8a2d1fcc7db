/*
 * Opens the list of retention payers for one box. FrmRet is a ListWindow fed by descripcionRet and
 * laid out by aspectoRet. When the list asks for an entry, apertura turns the request into an
 * Apertura, and abre shows it as a modal FrmRetCab or FrmOtrasdet. The constructor also adds the
 * bold box number under the totals and a note whose visibility muestraLeyendaItf decides from the
 * box.
 */
#include "details/income/windows/frm_ret.h"

#include "details/common/amounts.h"
#include "details/common/windows/amount_edit.h"
#include "details/common/windows/detail_widgets.h"
#include "details/income/entry_rules.h"
#include "details/income/windows/entry.h"
#include "details/income/windows/frm_otrasdet.h"
#include "details/income/windows/frm_ret_cab.h"
#include "details/income/windows/income_widgets.h"
#include "platform/ui/application.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/focus_move.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/shell.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/text_box.h"
#include "platform/ui/twips.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace details::income {

namespace {

// Object names for the list's grid, buttons, count and total labels, and the size, that ListWindow
// builds the window with.
details::ListLook aspectoRet() {
    details::ListLook look;
    look.grid = QStringLiteral("Grid_Dividendos");
    look.buttons = QStringLiteral("CmdDividendos");
    look.count = QStringLiteral("LblCtd_Retenciones");
    look.total = QStringLiteral("LblTotal_Retencion");
    look.totalCaption = QStringLiteral("lbIng");
    look.width = 8880;
    look.height = 4425;
    return look;
}

} // namespace

FrmRet::FrmRet(const ListaContexto& context, QWidget* parent)
    : ListWindow(
          descripcionRet(context), context,
          [this](details::DetailContext pedido) { abre(apertura(list(), pedido)); }, parent, aspectoRet()) {
    auto* numero = ui::borderedLabel(this, QStringLiteral("lblNum"));
    numero->setText(context.casilla);
    numero->setAlignment(Qt::AlignCenter);
    QFont bold = numero->font();
    bold.setBold(true);
    numero->setFont(bold);
    totalsLayout()->addWidget(numero, 1, 0);
    auto* leyenda =
        new QLabel(QStringLiteral("Considerar los importes de la Constancia de Retención Bancaria"), this);
    leyenda->setObjectName(QStringLiteral("Label1"));
    leyenda->setVisible(muestraLeyendaItf(context.casilla));
    // Index 1 places the note second in the frame's layout.
    frameLayout()->insertWidget(1, leyenda);
}

void FrmRet::abre(const Apertura& apertura) {
    // An Apertura with neither a header nor another context opens nothing.
    if (apertura.cabecera) {
        FrmRetCab form(*apertura.cabecera, this);
        ui::shell().runModal(form);
    } else if (apertura.otra) {
        FrmOtrasdet form(*apertura.otra, this);
        ui::shell().runModal(form);
    }
}

int abreFrmRet(const ListaContexto& context) {
    FrmRet form(context);
    return ui::shell().runModal(form);
}

} // namespace details::income
