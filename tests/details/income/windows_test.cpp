#include "details/income/windows/entry.h"
#include "details/income/windows/windows.h"
#include "details/payments/engine_sink.h"
#include "income_fixture.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/text_box.h"
#include "tests/returnform/engine_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace details::income {
namespace {

using fixtures::hoy;
using fixtures::ruc;

class WindowsTest : public fixtures::IncomeFixture {
protected:
    returnform::ReturnEngine engine{returnform::testing::context2009()};
    payments::EngineBoxSink boxes{engine};

    ListaContexto contexto(const QString& casilla) {
        ListaContexto c;
        c.boxes = &boxes;
        c.casilla = casilla;
        c.today = hoy;
        return c;
    }
    static int indiceDe(ui::ComboBox* combo, int tipo) {
        for (int i = 0; i < combo->ListCount(); ++i)
            if (combo->ItemCode(i).toInt() == tipo)
                return i;
        return -1;
    }
    // One receipt typed into the open voucher form and accepted; the form stays for the next.
    void recibo(FrmRetDet& d, const QString& numero, const QString& importe) {
        d.MkePeriodo()->setText("03/2009");
        d.CmbRetencion()->setListIndex(indiceDe(d.CmbRetencion(), kRecibo));
        d.TxtSerOri()->setText("1");
        d.txtNumOri()->setText(numero);
        d.mskFecEmiOri()->setText("10/03/2009");
        d.txtImporte()->setText(importe);
        d.cmddetalle(0)->click();
        EXPECT_EQ(ultimo(), "La información fue grabada satisfactoriamente. ");
        EXPECT_EQ(d.txtImporte()->text(), "");
        EXPECT_EQ(d.MkePeriodo()->text(), "__/2009");
    }
};

// From box 107: the list, a new payer with two receipts, accepted; the box and the boxes computed
// from it follow.
TEST_F(WindowsTest, Box107NewPayerWithTwoReceipts) {
    shell().queueForm([&](QDialog& form) {
        auto& list = dynamic_cast<FrmRet&>(form);
        EXPECT_EQ(list.windowTitle(), "Casilla 107 - Renta bruta obtenida por el ejercicio individual "
                                      "(Profesión,arte,ciencia u oficio)");
        EXPECT_EQ(list.Grid_Dividendos()->rowCount(), 0);
        list.CmdDividendos(0)->click();
        EXPECT_EQ(list.Grid_Dividendos()->rowCount(), 1);
        EXPECT_EQ(list.LblCtd_Retenciones()->text(), "Cantidad de registros: 1");
        EXPECT_EQ(list.LblTotal_Retencion()->text(), "1,500");
        list.CmdDividendos(3)->click();
        return list.result();
    });
    shell().queueForm([&](QDialog& form) {
        auto& cab = dynamic_cast<FrmRetCab&>(form);
        EXPECT_EQ(cab.windowTitle(), "Comprobantes de Pago");
        cab.CboTipo()->setListIndex(indiceDe(cab.CboTipo(), kRuc));
        cab.txtrucdes()->setText(ruc("2010006660"));
        emit cab.txtrucdes()->textEdited(cab.txtrucdes()->text());
        cab.txtNombre(3)->setText("ACME SAC");
        emit cab.txtNombre(3)->textEdited("ACME SAC");
        cab.cmdDetalle(0)->click();
        EXPECT_EQ(cab.gridRet()->rowCount(), 2);
        EXPECT_EQ(cab.lblnumcom()->text(), "Cantidad de registros : 2");
        EXPECT_FALSE(cab.txtrucdes()->isEnabled());
        cab.cmdDetalle(3)->click();
        return cab.result();
    });
    shell().queueForm([&](QDialog& form) {
        auto& d = dynamic_cast<FrmRetDet&>(form);
        EXPECT_EQ(d.windowTitle(), "Casilla 107 - Detalle del Comprobante");
        recibo(d, "1", "1000");
        recibo(d, "2", "500");
        d.cmddetalle(1)->click();
        return d.result();
    });
    abreFrmRet(contexto("107"));
    EXPECT_EQ(filas(kComprobantes), 2);
    EXPECT_EQ(valor("SELECT [mto_total] FROM [TMP_F7718RETCAB]").toString(), "1500.00");
    EXPECT_EQ(engine.Vale(107), vb::Decimal(1500));
    EXPECT_EQ(engine.Vale(507), vb::Decimal(300));
    EXPECT_EQ(engine.Vale(508), vb::Decimal(1200));
}

// Leaving a payer without rows asks to delete it.
TEST_F(WindowsTest, SalirWithoutRowsAsksToDeleteThePayer) {
    CabeceraContexto c;
    c.casilla = "107";
    c.today = hoy;
    FrmRetCab cab(c);
    cab.CboTipo()->setListIndex(indiceDe(cab.CboTipo(), kRuc));
    cab.txtrucdes()->setText(ruc("2010006660"));
    emit cab.txtrucdes()->textEdited(cab.txtrucdes()->text());
    shell().queueAnswer(ui::Answer::No);
    cab.cmdDetalle(4)->click();
    EXPECT_EQ(ultimo(),
              "No ha ingresado detalle de la casilla, Si sale se borrará este registro. ¿Esta seguro?");
    EXPECT_EQ(shell().messages().back().buttons, ui::Buttons::YesNo);
    EXPECT_NE(cab.result(), QDialog::Accepted);
    shell().queueAnswer(ui::Answer::Yes);
    cab.cmdDetalle(4)->click();
    EXPECT_EQ(cab.result(), QDialog::Accepted);
    EXPECT_EQ(filas(kCabecera), 0);
}

// A bank of box 522 through its entry form: the movement follows the amount.
TEST_F(WindowsTest, BankMovementFollowsTheAmount) {
    DetalleContexto d;
    d.casilla = "522";
    d.today = hoy;
    FrmOtrasdet form(d);
    form.TxtMtoRetenido()->setText("1.50");
    EXPECT_EQ(form.txtTotItf()->text(), "2,500.00");
    form.TxtMtoRetenido()->setText("");
    EXPECT_EQ(form.txtTotItf()->text(), "");
}

} // namespace
} // namespace details::income
