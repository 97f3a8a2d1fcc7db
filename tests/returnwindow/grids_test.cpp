/*
 * Drives the return form's dividend, trust and co-owner grids through its buttons and double
 * clicks, with each detail dialog filled in by a callback queued on the test shell. A callback
 * types into the dialog's fields, clicks save and then close, and returns the dialog's result. The
 * test then checks the form's grid rows, its count and total labels, and box 118. GridsTest adds a
 * fixed clock, helpers to read labels and find buttons, and addDividends, which the two dividend
 * tests share.
 */
#include "details/income/grids/windows/grid_dialogs.h"
#include "platform/ui/bound_grid.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/option_group.h"
#include "tests/returnwindow/window_fixture.h"

#include <QLabel>
#include <QPushButton>

// The dividend, trust and co-owner grids of the return form, driven through its buttons and
// double clicks with the dialogs answered by the test shell.
namespace returnform::window {
namespace {

using details::income::grids::frmCondominio;
using details::income::grids::FrmFide7716;
using details::income::grids::FrmRetenciones;
using testing::rucDe;

// Fixture for the grid tests: two RUCs, label and button lookups, and a list search by prefix.
class GridsTest : public testing::Frm7714Test {
protected:
    void SetUp() override {
        Frm7714Test::SetUp();
        // The engine's clock is replaced with one that testkit::relojFijo builds from a fixed
        // moment, so the dialogs do not depend on when the test runs.
        engine().context().reloj = testkit::relojFijo(QDateTime(QDate(2009, 6, 30), QTime(10, 0)));
    }

    QString label(const char* name) { return child<QLabel>(name)->text(); }
    QPushButton* button(Control c) { return qobject_cast<QPushButton*>(form().control(c)); }

    // Returns the first item whose full text (List, hidden columns included) starts with prefix.
    // With no match it records a non-fatal failure and returns -1, which the caller then passes to
    // setListIndex.
    static int itemOf(const ui::ComboBox* combo, const QString& prefix) {
        for (int i = 0; i < combo->ListCount(); ++i)
            if (combo->List(i).startsWith(prefix))
                return i;
        ADD_FAILURE() << "no item " << prefix.toStdString();
        return -1;
    }

    // retencion is not typed: it is the withholding the dialog is expected to propose for the
    // typed amount.
    struct Dividend {
        QString ruc, fecha, monto, retencion;
    };
    // Two dividends typed one after the other in the dialog "&Nuevo" opens.
    void addDividends(const std::vector<Dividend>& dividends) {
        shell().queueForm([&](QDialog& dialog) {
            auto& d = dynamic_cast<FrmRetenciones&>(dialog);
            for (const Dividend& f : dividends) {
                d.TxtNumRUC()->setText(f.ruc);
                d.TxtEntidad()->setText(QStringLiteral("EMPRESA SA"));
                d.MskFec_Retencion()->setText(f.fecha);
                d.TxtMontoDistribuido()->setText(f.monto);
                // With the test's amounts, 1000 proposes 41 and 2500 proposes 103.
                EXPECT_EQ(d.TxtMontoRetenido()->text(), f.retencion) << "proposed at the rate in force";
                d.CmdRetenciones(0)->click();
                EXPECT_EQ(lastMessage(), "La información fue grabada satisfactoriamente. ");
            }
            // The form's grid already shows the saved rows while the dialog stays open.
            EXPECT_EQ(form().Grid_Dividendos().rowCount(), static_cast<int>(dividends.size()));
            // Button 1 closes the dialog after the rows are saved; its result is handed back to
            // the shell.
            d.CmdRetenciones(1)->click();
            return d.result();
        });
        button(Control::CmdDividendos0)->click();
        // No form is left pending, so the "&Nuevo" click did open the dialog and the callback ran.
        EXPECT_EQ(shell().pendingForms(), 0U);
    }

    // Two different RUCs built by rucDe, so the two rows differ in their key.
    const QString primera = rucDe(QStringLiteral("2050000001"));
    const QString segunda = rucDe(QStringLiteral("2060000001"));
};

TEST_F(GridsTest, TwoDividendsReachTheLabelsAndBox118ThenDeletingEmptiesThem) {
    const std::size_t forms = shell().forms().size();
    addDividends({{primera, "15/03/2009", "1000", "41"}, {segunda, "20/04/2009", "2500", "103"}});
    // The totals add the rows: distributed 1000 + 2500 = 3,500, withheld 41 + 103 = 144.
    EXPECT_EQ(label("LblCtd_Retenciones"), "Cantidad de Retenciones: 2");
    EXPECT_EQ(label("lblTotal_Distribuido"), "3,500");
    EXPECT_EQ(label("LblTotal_Retencion"), "144");
    // Box 118 holds "3500" without a separator, while box 518, which it recalculates, shows
    // "3,500".
    EXPECT_EQ(engine().boxes().text(118), "3500");
    EXPECT_EQ(form().TxtValor(118).text(), "3500");
    EXPECT_EQ(form().TxtValor(518).text(), "3,500") << "box 118 recalculates the total income";
    EXPECT_TRUE(engine().modificado());

    // Deleting asks first; No keeps the row.
    shell().queueAnswer(ui::Answer::No);
    button(Control::CmdDividendos2)->click();
    EXPECT_EQ(lastMessage(), "¿Esta seguro de Eliminar?. Esta información no podrá ser recuperada");
    EXPECT_EQ(shell().messages().back().title, "Eliminar Registro");
    EXPECT_EQ(form().Grid_Dividendos().rowCount(), 2);

    engine().setModificado(false);
    // Each Yes deletes one row, leaving 1 and then 0.
    for (int left : {1, 0}) {
        shell().queueAnswer(ui::Answer::Yes);
        button(Control::CmdDividendos2)->click();
        EXPECT_EQ(form().Grid_Dividendos().rowCount(), left);
    }
    EXPECT_TRUE(engine().modificado());
    for (const char* name : {"LblCtd_Retenciones", "lblTotal_Distribuido", "LblTotal_Retencion"})
        EXPECT_EQ(label(name), "") << name;
    EXPECT_EQ(engine().boxes().text(118), "");
    EXPECT_EQ(form().TxtValor(518).text(), "");

    // Nothing left to change or delete.
    for (const auto& [c, text] : {std::pair{Control::CmdDividendos1, "No existen registros para modificar"},
                                  std::pair{Control::CmdDividendos2, "No existen registros para eliminar"}}) {
        button(c)->click();
        EXPECT_EQ(lastMessage(), QString::fromUtf8(text));
        EXPECT_EQ(shell().messages().back().icon, ui::Icon::Critical);
        EXPECT_EQ(shell().messages().back().title, captionFrm7714());
    }
    // Only the "&Nuevo" dialog was opened; clicking modify or delete with no rows shows a message
    // and opens nothing.
    EXPECT_EQ(shell().forms().size(), forms + 1);
}

// A double click opens the chosen row from its stored values; a withholding typed by hand
// survives a pass through the dividend box, and the grid keeps the chosen row.
TEST_F(GridsTest, ModifyingTheChosenDividendKeepsAHandTypedWithholding) {
    addDividends({{primera, "15/03/2009", "1000", "41"}, {segunda, "20/04/2009", "2500", "103"}});
    ui::BoundGrid& grid = form().Grid_Dividendos();
    // The row chosen is taken from the grid, since which dividend sits in row 1 depends on the
    // grid's order.
    grid.setCurrentRow(1);
    const QString chosen = grid.text(0);
    shell().queueForm([&](QDialog& dialog) {
        auto& d = dynamic_cast<FrmRetenciones&>(dialog);
        EXPECT_EQ(d.TxtNumRUC()->text(), chosen);
        // The RUC and the date of a stored row are locked when modifying.
        EXPECT_FALSE(d.TxtNumRUC()->isEnabled());
        EXPECT_FALSE(d.MskFec_Retencion()->isEnabled());
        d.TxtMontoRetenido()->setText(QStringLiteral("100"));
        // Focus moving through the distributed-amount field would recompute the withholding; the
        // hand-typed 100 must survive that pass.
        emit d.TxtMontoDistribuido()->gotFocus();
        emit d.TxtMontoDistribuido()->lostFocus();
        EXPECT_EQ(d.TxtMontoRetenido()->text(), "100");
        d.CmdRetenciones(0)->click();
        return d.result();
    });
    emit grid.doubleClick();
    EXPECT_EQ(shell().pendingForms(), 0U);
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(grid.text(0), chosen);
    // The expected withholding follows the chosen row: 100 if it is the second RUC, otherwise 41
    // for the row left unchanged.
    const int retenido = grid.text(0) == segunda ? 100 : 41;
    EXPECT_EQ(grid.text(4), QString::number(retenido));
    EXPECT_EQ(grid.displayText(2), chosen == segunda ? "20/04/2009" : "15/03/2009") << "the date as typed";
    // Totals follow the same branch: 41 + 100 = 141, or 103 + 100 = 203.
    EXPECT_EQ(label("LblTotal_Retencion"), chosen == segunda ? "141" : "203");
    // Box 118 stays at 3500 because no distributed amount changed.
    EXPECT_EQ(engine().boxes().text(118), "3500");
}

// A trust added through the form shows in its grid, its codes translated; modifying it hands the
// dialog the stored codes.
TEST_F(GridsTest, ATrustAddedThroughTheFormShowsInItsGrid) {
    installed_->deleteParam(QStringLiteral("678"));
    installed_->deleteParam(QStringLiteral("679"));
    // The item's text is padded to 69 characters before the trailing column, so the grid shows a
    // trimmed "DINERO".
    installed_->insertParam(QStringLiteral("678"), QStringLiteral("1"),
                            QStringLiteral("DINERO").leftJustified(69) + QStringLiteral("1"));
    installed_->insertParam(QStringLiteral("679"), QStringLiteral("2"), QStringLiteral("DE GARANTIA"));
    reopen(); // the translations are read when the return opens
    // reopen() built a new return, so the clock from SetUp is set again.
    engine().context().reloj = testkit::relojFijo(QDateTime(QDate(2009, 6, 30), QTime(10, 0)));
    using L = details::income::grids::Fide7716Detalle::Lista;
    shell().queueForm([&](QDialog& dialog) {
        auto& d = dynamic_cast<FrmFide7716&>(dialog);
        d.combo(L::Fiduciario)->setListIndex(itemOf(d.combo(L::Fiduciario), QStringLiteral("06")));
        d.TxtNumDoc()->setText(primera);
        d.combo(L::Fideicomitente)->setListIndex(itemOf(d.combo(L::Fideicomitente), QStringLiteral("01")));
        d.TxtNumDoc1()->setText(QStringLiteral("12345678"));
        d.combo(L::Patrimonio)->setListIndex(itemOf(d.combo(L::Patrimonio), QStringLiteral("1")));
        d.combo(L::Fideicomiso)->setListIndex(itemOf(d.combo(L::Fideicomiso), QStringLiteral("2")));
        // A typed 1500.5 is totalled and shown as "1,500.50".
        d.TxtMtoSaldo()->setText(QStringLiteral("1500.5"));
        d.CmdFideicomiso(0)->click();
        EXPECT_EQ(form().TDBGrid1().rowCount(), 1) << "the grid follows each save";
        d.CmdFideicomiso(1)->click();
        return d.result();
    });
    button(Control::cmdFideicomisos3)->click();
    ui::BoundGrid& grid = form().TDBGrid1();
    ASSERT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.text(1), primera);
    // The type column stores the numeric code taken from the "06" item, while the grid displays
    // its name.
    EXPECT_EQ(grid.value(0).toInt(), 6);
    EXPECT_NE(grid.displayText(0), grid.text(0)) << "the type shows its name";
    EXPECT_EQ(grid.displayText(4).trimmed(), "DINERO");
    EXPECT_EQ(label("label18"), "Cantidad de registros: 1");
    EXPECT_EQ(label("LblTotalFid"), "1,500.50");
    EXPECT_TRUE(engine().modificado());

    shell().queueForm([&](QDialog& dialog) {
        auto& d = dynamic_cast<FrmFide7716&>(dialog);
        // Modifying preselects the stored fiduciary code and locks that list.
        EXPECT_TRUE(d.combo(L::Fiduciario)->List(d.combo(L::Fiduciario)->ListIndex()).startsWith("06"));
        EXPECT_FALSE(d.combo(L::Fiduciario)->isEnabled());
        EXPECT_EQ(d.TxtNumDoc()->text(), primera);
        d.TxtMtoSaldo()->setText(QStringLiteral("2000"));
        d.CmdFideicomiso(0)->click();
        return d.result();
    });
    emit grid.doubleClick();
    EXPECT_EQ(label("LblTotalFid"), "2,000.00");

    // Answer Yes to the delete confirmation; the grid and both labels are then empty.
    shell().queueAnswer(ui::Answer::Yes);
    button(Control::cmdFideicomisos5)->click();
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_EQ(label("LblTotalFid"), "");
    EXPECT_EQ(label("label18"), "");
}

// The co-owner that makes fifty closes the dialog; the fifty-first is refused by the form.
TEST_F(GridsTest, TheFiftyFirstCoOwnerIsRefusedByTheForm) {
    // Box 102 gets an amount and is left; that opens the co-owner question, so choose(1) can
    // enable the add button.
    engine().setText(102, QStringLiteral("6000"));
    engine().leaveBox(102);
    form().option(OptionGroup::optCondomino).choose(1);
    ASSERT_TRUE(form().control(Control::cmdCondominio0)->isEnabled());
    const std::size_t forms = shell().forms().size();
    // 49 rows go straight into the table. Each document is "4" followed by i padded to seven
    // digits; for example, i = 3 gives "40000003".
    for (int i = 0; i < 49; ++i)
        database().execute(QStringLiteral("INSERT INTO TMP_F7716CONDOMI VALUES (1, ?)"),
                           {QStringLiteral("4%1").arg(i, 7, 10, QLatin1Char('0'))});
    // The form reads the rows only through Get_Condominos, which also sets the count label.
    form().Get_Condominos();
    EXPECT_EQ(label("lblNumSum"), "49 Registro(s)");

    shell().queueForm([&](QDialog& dialog) {
        auto& d = dynamic_cast<frmCondominio&>(dialog);
        d.CboTipo()->setListIndex(itemOf(d.CboTipo(), QStringLiteral("01")));
        d.TxtNumRUC()->setText(QStringLiteral("12345678"));
        d.cmddetalle(0)->click();
        // Saving the fiftieth co-owner shows the limit message and closes the dialog.
        EXPECT_EQ(lastMessage(), "Solo puede ingresar hasta 50 condóminos y/o Sociedades Conyugales");
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    button(Control::cmdCondominio0)->click();
    EXPECT_EQ(form().dbGridCon().rowCount(), 50);
    EXPECT_EQ(label("lblNumSum"), "50 Registro(s)");
    // Column 0 stores the code "1" but displays the type's name.
    EXPECT_EQ(form().dbGridCon().text(0), "1");
    EXPECT_TRUE(form().dbGridCon().displayText(0).startsWith("DOC")) << "the type shows its name";

    // The fifty-first is refused by the form itself: a message, no dialog, so the form count grows
    // by one only and the grid stays at 50 rows.
    button(Control::cmdCondominio0)->click();
    EXPECT_EQ(lastMessage(), "¡No puede ingresar más condóminos!");
    EXPECT_EQ(shell().messages().back().title, captionFrm7714());
    EXPECT_EQ(shell().forms().size(), forms + 1);
    EXPECT_EQ(form().dbGridCon().rowCount(), 50);
}

} // namespace
} // namespace returnform::window
