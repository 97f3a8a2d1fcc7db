/*
 * Tests the payment list and detail windows against a real ReturnEngine. Each window gets a list
 * or detail context whose box sink writes into that engine. Where a window opens another modally,
 * the test queues a handler on the fixture's shell for each form, and the handlers run in the
 * order the forms open. The tests then check what reached the engine's boxes, the payments table
 * and the shell's messages: saving, modifying, read-only views, slot failures, focus, help topics
 * and closing.
 */
#include "details/common/engine_sink.h"
#include "details/common/windows/list_window.h"
#include "details/payments/pagos.h"
#include "details/payments/param_lists.h"
#include "details/payments/windows/entry.h"
#include "details/payments/windows/fext_window.h"
#include "details/payments/windows/norma_window.h"
#include "details/payments/windows/pagcta_window.h"
#include "details/payments/windows/pagos_window.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/table_grid.h"
#include "tests/details/help_f1.h"
#include "tests/returnform/engine_fixture.h"
#include "tests/support/payments_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace details::payments {
namespace {

// The engine is declared before the sink because members are built in declaration order, and
// `boxes` is constructed from an already built `engine`. Every window these tests build shares
// that one engine.
class WindowsTest : public fixtures::PaymentsFixture {
protected:
    returnform::ReturnEngine engine{returnform::testing::context2009()};
    EngineBoxSink boxes{engine};

    // Takes the fixture's list context for the box and points its box sink at `boxes`, so leaving
    // a list writes into `engine` and does not stop at the context.
    ListContext contexto(const QString& casilla) {
        ListContext c = lista(casilla);
        c.boxes = &boxes;
        return c;
    }
};

// The box-133 list writes its credit and box 100 into the engine, whose recalculation follows.
TEST_F(WindowsTest, Box133WritesBackIntoTheEngine) {
    // One box-133 row with 30.00 tax and 600.00 taxable: leaving the list is expected to show box
    // 133 as "(30)", in parentheses as a credit, and box 100 as "600".
    database().execute(
        "INSERT INTO TMP_F7716PAGOS (casilla, per_tri, num_for, num_ord, mto_trib, mto_gravado, "
        "ind_importa) VALUES ('133', '200903', '7744', '1', '30.00', '600.00', '0')");
    ListForm list(descripcionPagos("133"), contexto("133"));
    // Salir is the list's exit path, and the box writes above happen there, not when the list is
    // built.
    EXPECT_TRUE(list.Salir());
    EXPECT_EQ(engine.boxes().text(133), "(30)");
    EXPECT_EQ(engine.boxes().text(100), "600");
    EXPECT_EQ(engine.Vale(133), vb::Decimal(30));
    EXPECT_TRUE(engine.modificado());
}

// Box 128 from its entry: the list, a new payment accepted in the detail window, the list
// following it, and box 128 following the list when it is left.
TEST_F(WindowsTest, Box128EndToEnd) {
    // This handler takes the list when abreFrmPagos shows it. The second handler is consumed while
    // CmdITF(0) is inside its click, so the row count checked after that click already includes
    // the saved detail.
    shell().queueForm([&](QDialog& form) {
        auto& list = dynamic_cast<ListWindow&>(form);
        EXPECT_EQ(list.windowTitle(), "Casilla 128 - Pagos Directos de Impto a la Rta de 5ta Categoría");
        EXPECT_TRUE(list.Grid_ITF()->isColumnHidden(7));
        EXPECT_FALSE(list.lblTotal_trib()->isVisible());
        // Opens a new detail modally; the queued detail handler below runs and closes it before
        // this click returns.
        list.CmdITF(0)->click();
        EXPECT_EQ(list.Grid_ITF()->rowCount(), 1);
        EXPECT_EQ(list.Grid_ITF()->text(0, 0), "03/2009");
        EXPECT_EQ(list.LblCtd_ITF()->text(), "Cantidad de registros: 1");
        EXPECT_EQ(list.lblTotal_ITF()->text(), "1,500");
        // Leaves the list, and leaving is what writes 1,500 into box 128.
        list.CmdITF(3)->click();
        return list.result();
    });
    shell().queueForm([&](QDialog& form) {
        auto& d = dynamic_cast<PagosDetWindow&>(form);
        EXPECT_EQ(d.windowTitle(),
                  "Detalle de la Casilla 128 - Pagos Directos de Impto a la Rta de 5ta Categoría");
        EXPECT_EQ(d.CboFormulario()->ListCount(), 11);
        EXPECT_EQ(d.MkePeriodo()->text(), "__/2009");
        d.MkePeriodo()->setText("03/2009");
        d.CboFormulario()->setListIndex(0);
        d.txtOrden()->setText("123");
        d.MskFecPag()->setText("15/04/2009");
        // TxtMonto(2) follows TxtMonto(0) and shows it with a thousands separator: 1500.40 becomes
        // "1,500.40".
        d.TxtMonto(0)->setText("1500.40");
        EXPECT_EQ(d.TxtMonto(2)->text(), "1,500.40");
        // Accepting saves the row and clears the window for another entry. The period keeps only
        // its year, and the window stays open, so only CmdITF(1) closes it.
        d.CmdITF(0)->click();
        EXPECT_EQ(ultimo(), "La información fue grabada satisfactoriamente. ");
        EXPECT_EQ(d.TxtMonto(0)->text(), "");
        EXPECT_EQ(d.MkePeriodo()->text(), "__/2009");
        EXPECT_TRUE(d.isVisible());
        d.CmdITF(1)->click();
        return d.result();
    });
    abreFrmPagos(contexto("128"));
    // Zero left means the list and the detail both opened and each consumed its handler.
    EXPECT_EQ(shell().pendingForms(), 0u);
    EXPECT_EQ(engine.boxes().text(128), "1,500");
    EXPECT_EQ(filas(kTablaPagos), 1);
}

TEST_F(WindowsTest, ModifyComesBackToTheSameRowAndTheSentViewIsReadOnly) {
    // Three rows of 10.00 each. Changing the third to 12 makes the expected total 10 + 10 + 12 =
    // 32.
    for (const char* orden : {"1", "2", "3"})
        database().execute(
            "INSERT INTO TMP_F7716PAGOS (casilla, per_tri, num_for, num_ord, fec_pago, mto_trib, "
            "mto_tot_pag, "
            "ind_importa) VALUES ('128', '200903', '7744', ?, '2009-04-15', '10.00', '10.00', '0')",
            {QString::fromLatin1(orden)});
    int abiertos = 0;
    // The last argument is what the list calls to open a detail. Here it counts the openings and
    // edits the row it is given.
    ListWindow list(descripcionPagos("128"), contexto("128"), [&](DetailContext c) {
        ++abiertos;
        PagosDetWindow d(std::move(c));
        // The period is disabled when an existing row is modified.
        EXPECT_FALSE(d.MkePeriodo()->isEnabled());
        d.TxtMonto(0)->setText("12");
        d.CmdITF(0)->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    // Row 2 is the third row. After the modification, the list is expected to come back to that
    // same row.
    list.Grid_ITF()->setCurrentRow(2);
    list.CmdITF(1)->click();
    EXPECT_EQ(abiertos, 1);
    EXPECT_EQ(list.Grid_ITF()->currentRow(), 2);
    EXPECT_EQ(list.lblTotal_ITF()->text(), "32");

    // A sent context gives a read-only list. Buttons 0 to 2 are disabled, a double click opens no
    // detail, and exit still accepts but leaves box 128 empty.
    ListContext enviada = contexto("128");
    enviada.enviada = true;
    ListWindow vista(descripcionPagos("128"), enviada, [&](DetailContext) { ++abiertos; });
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(vista.CmdITF(i)->isEnabled()) << i;
    emit vista.Grid_ITF()->doubleClick();
    EXPECT_EQ(abiertos, 1);
    vista.CmdITF(3)->click();
    EXPECT_EQ(vista.result(), QDialog::Accepted);
    EXPECT_EQ(engine.boxes().text(128), "");
}

// An exception in a slot never crosses Qt's signal dispatch: the user is told what failed and the
// list stays open and usable.
TEST_F(WindowsTest, AFailingSlotIsToldAndTheFormGoesOn) {
    int abiertos = 0;
    // Only the first opening throws. The second click proves the list still works, and the message
    // count staying at 1 proves no new message was added.
    ListWindow list(descripcionPagos("128"), contexto("128"), [&](DetailContext) {
        if (++abiertos == 1)
            throw std::runtime_error("sin detalle");
    });
    list.show();
    list.CmdITF(0)->click();
    ASSERT_EQ(shell().messages().size(), 1u);
    EXPECT_EQ(shell().messages()[0].text, QStringLiteral("Error inesperado: sin detalle"));
    EXPECT_EQ(shell().messages()[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(list.isVisible());
    list.CmdITF(0)->click();
    EXPECT_EQ(abiertos, 2);
    EXPECT_EQ(shell().messages().size(), 1u);
}

// Box 133 starts on a form whose income is not above the payments; choosing "7746" moves it up.
TEST_F(WindowsTest, IncomeFirstFormsPutTheIncomeAboveThePayments) {
    PagosDetWindow d(nuevo("133"));
    EXPECT_FALSE(d.ingresosArriba());
    d.CboFormulario()->setListIndex(d.CboFormulario()->findText("7746"));
    EXPECT_TRUE(d.ingresosArriba());
    EXPECT_EQ(d.TxtMonto(0)->text(), "0.00");
    // With the income above, 20000 typed in TxtMonto(3) derives 1,000.00 in TxtMonto(0), a
    // twentieth of it.
    d.TxtMonto(3)->setText("20000");
    EXPECT_EQ(d.TxtMonto(0)->text(), "1,000.00");
    d.CboFormulario()->setListIndex(d.CboFormulario()->findText("7744"));
    EXPECT_FALSE(d.ingresosArriba());
    EXPECT_TRUE(PagosDetWindow(nuevo("128")).findChild<QWidget*>("ingresos")->isHidden());
}

TEST_F(WindowsTest, TheForeignCreditDetailAsksBeforeClosing) {
    // Two countries are inserted, yet the combo lists one entry, "ALEMANIA" at index 0.
    installed.insertParam("976", "9023", "ALEMANIA");
    installed.insertParam("976", "9589", "PERU");
    FextDetWindow d(nuevo("122"));
    auto* pais = d.findChild<ui::ComboBox*>("cboPais");
    ASSERT_NE(pais, nullptr);
    EXPECT_EQ(pais->ListCount(), 1);
    pais->setListIndex(0);
    EXPECT_EQ(d.findChild<QLabel*>("lblPais")->text(), "ALEMANIA");
    d.show();
    // Choosing a country marks the detail as changed, so closing asks first. Cancel keeps it open;
    // No closes it and saves nothing, so the table has zero rows.
    shell().queueAnswer(ui::Answer::Cancel);
    d.CmdExtranjero(1)->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(ultimo(), "La información ha sido modificada. ¿Desea guardar los cambios?");
    shell().queueAnswer(ui::Answer::No);
    d.CmdExtranjero(1)->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(filas(kTablaFext), 0);
}

// Enter in the drop-down lists of the detail forms moves on to the next field.
TEST_F(WindowsTest, EnterInTheListsMovesOn) {
    installed.insertParam("976", "9023", "ALEMANIA");
    // Each case builds one kind of detail window and picks out its drop-down, so the same key
    // check runs over all four forms.
    struct Caso {
        const char* nombre;
        std::function<std::unique_ptr<DetailForm>()> forma;
        std::function<ui::ComboBox*(DetailForm&)> lista;
    };
    const Caso casos[] = {
        {"frmPagosDet", [&] { return std::make_unique<PagosDetWindow>(nuevo("133")); },
         [](DetailForm& f) { return dynamic_cast<PagosDetWindow&>(f).CboFormulario(); }},
        {"frmPagCtaDet", [&] { return std::make_unique<PagCtaDetWindow>(nuevo("127")); },
         [](DetailForm& f) { return dynamic_cast<PagCtaDetWindow&>(f).CboFormulario(); }},
        {"frmFextdet", [&] { return std::make_unique<FextDetWindow>(nuevo("122")); },
         [](DetailForm& f) { return dynamic_cast<FextDetWindow&>(f).cboPais(); }},
        {"frmNormaDet", [&] { return std::make_unique<NormaDetWindow>(nuevo("124")); },
         [](DetailForm& f) { return dynamic_cast<NormaDetWindow&>(f).cboNorma(); }},
    };
    for (const Caso& c : casos) {
        const std::unique_ptr<DetailForm> form = c.forma();
        form->show();
        // Focus only lands on a widget of an active window once events are processed. Without
        // these steps the hasFocus assertion below would fail before Return is tested.
        QApplication::setActiveWindow(form.get());
        ui::ComboBox* combo = c.lista(*form);
        combo->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(combo->hasFocus()) << c.nombre;
        // Return must move focus to another field of the same form, without accepting or closing
        // it.
        QTest::keyClick(combo, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(combo->hasFocus()) << c.nombre;
        EXPECT_NE(form->focusWidget(), nullptr) << c.nombre;
        EXPECT_TRUE(form->isVisible()) << c.nombre;
    }
}

// F1 over a list or detail form opens the help at the form's topic.
TEST_F(WindowsTest, F1OpensTheFormsHelpTopic) {
    // HelpFile reports the topic opened over a form through the shell. The expected topic is set
    // per form, one shared by the payment forms and one by the norm forms.
    testkit::HelpFile help;
    const auto sinDetalle = [](DetailContext) {};
    struct Caso {
        const char* nombre;
        std::function<std::unique_ptr<DetailForm>()> forma;
        int tema;
    };
    const Caso casos[] = {
        {"frmPagos",
         [&]() -> std::unique_ptr<DetailForm> {
             return std::make_unique<ListWindow>(descripcionPagos("128"), contexto("128"), sinDetalle);
         },
         1042},
        {"frmNorma 540",
         [&]() -> std::unique_ptr<DetailForm> {
             // The norm list for box 540 is built from the values listed under "833" in the
             // database.
             return std::make_unique<ListWindow>(descripcionNorma("540", listaValores(database(), "833")),
                                                 contexto("540"), sinDetalle);
         },
         1059},
        {"frmPagosDet", [&] { return std::make_unique<PagosDetWindow>(nuevo("128")); }, 1042},
        {"frmPagCtaDet", [&] { return std::make_unique<PagCtaDetWindow>(nuevo("127")); }, 1042},
        {"frmNormaDet 539", [&] { return std::make_unique<NormaDetWindow>(nuevo("539")); }, 1059},
        {"frmFextdet", [&] { return std::make_unique<FextDetWindow>(nuevo("122")); }, 1042},
    };
    for (const Caso& c : casos) {
        const std::unique_ptr<DetailForm> form = c.forma();
        EXPECT_EQ(testkit::HelpFile::topic(*form, shell()), c.tema) << c.nombre;
    }
}

// Escape and the title-bar close take the path of the form's exit button.
TEST_F(WindowsTest, EscapeAndCloseGoThroughSalir) {
    // A single 40.00 row, so every exit is expected to write "40" into box 128.
    database().execute(
        "INSERT INTO TMP_F7716PAGOS (casilla, per_tri, num_for, num_ord, mto_trib, ind_importa) "
        "VALUES ('128', '200903', '7744', '1', '40.00', '0')");
    // Escape and the title-bar close are each run against a list and a detail window.
    const std::function<void(QDialog&)> gestos[] = {
        [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](QDialog& d) { d.close(); },
    };
    for (const auto& gesto : gestos) {
        // Box 128 is cleared on each pass so that the "40" checked below can only come from this
        // pass's exit.
        engine.setText(128, "");
        ListWindow list(descripcionPagos("128"), contexto("128"), [](DetailContext) {});
        list.show();
        gesto(list);
        EXPECT_FALSE(list.isVisible());
        EXPECT_EQ(list.result(), QDialog::Accepted);
        EXPECT_EQ(engine.boxes().text(128), "40");

        // The country is added on each pass and removed at the end, so the combo has exactly one
        // entry at index 0 every time.
        installed.insertParam("976", "9023", "ALEMANIA");
        FextDetWindow d(nuevo("122"));
        d.cboPais()->setListIndex(0);
        d.show();
        shell().queueAnswer(ui::Answer::Cancel);
        gesto(d);
        EXPECT_EQ(ultimo(), "La información ha sido modificada. ¿Desea guardar los cambios?");
        EXPECT_TRUE(d.isVisible());
        shell().queueAnswer(ui::Answer::No);
        gesto(d);
        EXPECT_FALSE(d.isVisible());
        installed.deleteParam("976");
    }
}

} // namespace
} // namespace details::payments
