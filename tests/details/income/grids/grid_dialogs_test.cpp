/*
 * Drives the income grid dialogs through their widgets. Each test queues a handler on the test
 * shell and opens a dialog with its abre… function; the handler runs while that dialog is up,
 * types into its fields, clicks its buttons and returns the dialog's result. Checks inside a
 * handler see the dialog's own state, and checks after the opening call see what it left in the
 * database, in the engine's boxes and in the fixture's refresh counter. The dividend tests rely on
 * the fixture engine's 0.041 rate, and the trust tests load the trust types before opening.
 */
#include "details/income/grids/grid_totals.h"
#include "details/income/grids/windows/entry.h"
#include "details/income/grids/windows/grid_dialogs.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/text_box.h"
#include "tests/details/income/grids/grids_fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTest>

namespace details::income::grids {
namespace {

using fixtures::GridsFixture;
using fixtures::ruc;

class Dialogs : public GridsFixture {
protected:
    const QString pagadora = ruc(QStringLiteral("2050000001"));

    // Returns the index of the first combo item whose text starts with the prefix; a miss records
    // a failure and returns -1.
    static int indice(const ui::ComboBox* combo, const QString& prefijo) {
        for (int i = 0; i < combo->count(); ++i) {
            if (combo->itemText(i).startsWith(prefijo))
                return i;
        }
        ADD_FAILURE() << "no item " << prefijo.toStdString();
        return -1;
    }
    // A trust of 1500.5 typed into a new-mode dialog.
    void llenaFideicomiso(FrmFide7716& d) {
        using L = Fide7716Detalle::Lista;
        // Fills the same valid trust as the detail tests, but through setListIndex and setText on
        // the widgets, so the dialog's own change handlers run as they would for a user.
        d.combo(L::Fiduciario)->setListIndex(indice(d.combo(L::Fiduciario), QStringLiteral("06")));
        d.TxtNumDoc()->setText(pagadora);
        d.combo(L::Fideicomitente)->setListIndex(indice(d.combo(L::Fideicomitente), QStringLiteral("01")));
        d.TxtNumDoc1()->setText(QStringLiteral("12345678"));
        d.combo(L::Patrimonio)->setListIndex(indice(d.combo(L::Patrimonio), QStringLiteral("1")));
        d.combo(L::Fideicomiso)->setListIndex(indice(d.combo(L::Fideicomiso), QStringLiteral("2")));
        d.TxtMtoSaldo()->setText(QStringLiteral("1500.5"));
    }
};

// Two dividends entered one after the other in a new-mode dialog, then box 118 at its close.
TEST_F(Dialogs, TwoDividendsReachTheLabelsAndBox118) {
    // Runs while the dividends dialog is open; everything typed and clicked here happens before
    // abreFrmRetenciones returns.
    shell().queueForm([&](QDialog& form) {
        auto& d = dynamic_cast<FrmRetenciones&>(form);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Dividendos Percibidos"));
        const struct {
            QString ruc, fecha, monto, retencion;
        } filas[] = {{pagadora, "15/03/2009", "1000", "41"},
                     {ruc("2060000001"), "20/04/2009", "2500", "103"}};
        // Each row's withholding is computed when the amount is typed: 1000 × 0.041 = 41, and 2500
        // × 0.041 = 102.5, shown as 103. Saving clears the fields and keeps the dialog open for
        // the next row.
        for (const auto& f : filas) {
            d.TxtNumRUC()->setText(f.ruc);
            d.TxtEntidad()->setText(QStringLiteral("EMPRESA SA"));
            d.MskFec_Retencion()->setText(f.fecha);
            d.TxtMontoDistribuido()->setText(f.monto);
            EXPECT_EQ(d.TxtMontoRetenido()->text(), f.retencion);
            d.CmdRetenciones(0)->click();
            EXPECT_EQ(ultimo(), QStringLiteral("La información fue grabada satisfactoriamente. "));
            EXPECT_EQ(d.TxtNumRUC()->text(), QString());
            EXPECT_TRUE(d.isVisible());
        }
        EXPECT_EQ(Cuenta_y_Suma_Dividendos(installed.database()).cantidad,
                  QStringLiteral("Cantidad de Retenciones: 2"));
        d.CmdRetenciones(1)->click(); // nothing typed since: closes without asking
        return d.result();
    });
    // Once the dialog is closed, one refresh per save makes refrescos 2. Box 118 holds 1000 + 2500
    // = 3500, the withholdings add up to 41 + 103 = 144, and the engine is marked modified.
    abreFrmRetenciones(contexto());
    EXPECT_EQ(refrescos, 2);
    EXPECT_EQ(engine->boxes().text(118), QStringLiteral("3500"));
    EXPECT_EQ(Cuenta_y_Suma_Dividendos(installed.database()).distribuido, QStringLiteral("3,500"));
    EXPECT_EQ(Cuenta_y_Suma_Dividendos(installed.database()).retencion, QStringLiteral("144"));
    EXPECT_TRUE(engine->modificado());
}

// A modify-mode dividend whose withholding was typed by hand keeps it when the dividend box is
// only passed through.
TEST_F(Dialogs, ModifyKeepsTheTypedWithholding) {
    // The row is inserted straight into the dividends table, so the dialog opens it to modify with
    // a withholding of 500. That differs from the roughly 506 that 12345 × 0.041 would give, so a
    // recomputation would show.
    installed.database().execute(
        QStringLiteral("INSERT INTO TMP_F7712DIVID (num_RUC, des_entpagadora, fec_retenida, mto_distribuido, "
                       "mto_retenido) VALUES (?, 'EMPRESA SA', '2009-03-15', '12345', '500')"),
        {pagadora});
    shell().queueForm([&](QDialog& form) {
        auto& d = dynamic_cast<FrmRetenciones&>(form);
        // RUC and date are key fields and stay disabled in modify mode; the stored ISO date is
        // shown as dd/MM/yyyy.
        EXPECT_FALSE(d.TxtNumRUC()->isEnabled());
        EXPECT_FALSE(d.MskFec_Retencion()->isEnabled());
        EXPECT_EQ(d.MskFec_Retencion()->text(), QStringLiteral("15/03/2009"));
        EXPECT_EQ(d.TxtMontoRetenido()->text(), QStringLiteral("500"));
        // Gaining focus shows the bare amount for editing, and losing it reformats it with
        // thousands separators. Passing through the field this way leaves the withholding at 500;
        // accepting stores it unchanged, and box 118 takes 12345.
        emit d.TxtMontoDistribuido()->gotFocus();
        EXPECT_EQ(d.TxtMontoDistribuido()->text(), QStringLiteral("12345"));
        emit d.TxtMontoDistribuido()->lostFocus();
        EXPECT_EQ(d.TxtMontoDistribuido()->text(), QStringLiteral("12,345"));
        EXPECT_EQ(d.TxtMontoRetenido()->text(), QStringLiteral("500"));
        d.CmdRetenciones(0)->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        return d.result();
    });
    abreFrmRetenciones(contexto(Modo::Modifica, primeraFila(kTablaDividendos)));
    EXPECT_EQ(
        installed.database().scalar(QStringLiteral("SELECT mto_retenido FROM TMP_F7712DIVID")).toString(),
        QStringLiteral("500"));
    EXPECT_EQ(engine->boxes().text(118), QStringLiteral("12345"));
}

// "Yes" to saving on leaving with a failing check keeps the dialog and what was typed.
TEST_F(Dialogs, LeavingWithAFailingSaveKeepsTheDialog) {
    // With only the RUC typed, answering Yes to saving on leaving runs the checks, which fail on
    // the missing company name, so the dialog stays open with the RUC kept. Leaving again and
    // answering No closes it without saving, so no row is stored and box 118 stays empty.
    shell().queueForm([&](QDialog& form) {
        auto& d = dynamic_cast<FrmRetenciones&>(form);
        d.TxtNumRUC()->setText(pagadora);
        shell().queueAnswer(ui::Answer::Yes);
        d.CmdRetenciones(1)->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(ultimo(), QStringLiteral("Debe registrar la razón social"));
        EXPECT_EQ(d.TxtNumRUC()->text(), pagadora);
        shell().queueAnswer(ui::Answer::No);
        d.CmdRetenciones(1)->click();
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    abreFrmRetenciones(contexto());
    EXPECT_EQ(filas(kTablaDividendos), 0);
    EXPECT_EQ(engine->boxes().text(118), QString());
}

// Typing into the trust dialog marks it, so leaving asks; Yes saves.
TEST_F(Dialogs, TrustDialogAsksOnLeavingAndSaves) {
    // The types must be loaded before the dialog opens, or its combos have nothing to pick.
    cargaTiposFideicomiso();
    shell().queueForm([&](QDialog& form) {
        auto& d = dynamic_cast<FrmFide7716&>(form);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Inversiones en Fideicomisos"));
        llenaFideicomiso(d);
        // The answer is queued before the click, so the question raised by leaving gets it. Yes
        // saves the entry, stores 1,500.50 and refreshes the grid once.
        shell().queueAnswer(ui::Answer::Yes);
        d.CmdFideicomiso(1)->click();
        return d.result();
    });
    abreFrmFide7716(contexto());
    EXPECT_EQ(filas(kTablaFideicomisos), 1);
    EXPECT_EQ(Cuenta_y_Suma_Fideicomiso7716(installed.database()).total, QStringLiteral("1,500.50"));
    EXPECT_EQ(refrescos, 1);
}

// A trust opened to modify, as a user meets it: the balance has the focus selected, so what is
// typed at once replaces 1,500.50 and "&Aceptar" stores it.
TEST_F(Dialogs, TrustOpenedToModifyTakesTheTypedBalance) {
    // The first opening saves 1500.5 with "&Aceptar", stored as 1500.50, and then leaves; the
    // second opening reopens that row to modify.
    cargaTiposFideicomiso();
    shell().queueForm([&](QDialog& form) {
        auto& d = dynamic_cast<FrmFide7716&>(form);
        llenaFideicomiso(d);
        d.CmdFideicomiso(0)->click();
        d.CmdFideicomiso(1)->click();
        return d.result();
    });
    abreFrmFide7716(contexto());
    const QString saldo = QStringLiteral("SELECT mto_saldo FROM [%1]").arg(kTablaFideicomisos);
    ASSERT_EQ(installed.database().scalar(saldo).toString(), QStringLiteral("1500.50"));
    shell().queueForm([&](QDialog& form) {
        auto& d = dynamic_cast<FrmFide7716&>(form);
        // The dialog must be the active window before typed keys reach the focused balance. The
        // balance then holds the focus with its text selected, so typing 2000 gives exactly
        // "2000", and accepting stores 2000.00.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d, 5000));
        EXPECT_TRUE(d.TxtMtoSaldo()->hasFocus());
        QTest::keyClicks(d.TxtMtoSaldo(), QStringLiteral("2000"));
        EXPECT_EQ(d.TxtMtoSaldo()->text(), QStringLiteral("2000"));
        d.CmdFideicomiso(0)->click();
        EXPECT_EQ(ultimo(), QStringLiteral("La información fue grabada satisfactoriamente. "));
        return d.result();
    });
    abreFrmFide7716(contexto(Modo::Modifica, primeraFila(kTablaFideicomisos)));
    EXPECT_EQ(installed.database().scalar(saldo).toString(), QStringLiteral("2000.00"));
}

// The co-owner dialog shows every document type whole in its closed combo, and choosing one keeps
// the dialog's size: the type's name below the combo fits the same width.
TEST_F(Dialogs, CoOwnerDialogShowsWholeTypesAndKeepsItsSize) {
    shell().queueForm([&](QDialog& form) {
        auto& d = dynamic_cast<frmCondominio&>(form);
        // The dialog is shown and its events processed so the layout settles before its size is
        // taken.
        d.show();
        QApplication::processEvents();
        const QSize before = d.size();
        ui::ComboBox* tipo = d.CboTipo();
        QStyleOptionComboBox option;
        option.initFrom(tipo);
        // This is the width of the closed combo's text area under the current style. Each item's
        // text, measured in the combo's font, must fit within it.
        const int field =
            tipo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, tipo).width();
        for (int i = 0; i < tipo->count(); ++i)
            EXPECT_GE(field, tipo->fontMetrics().horizontalAdvance(tipo->itemText(i)))
                << tipo->itemText(i).toStdString();
        // Choosing each type in turn must leave the dialog at the size measured before any choice.
        for (int i = 0; i < tipo->count(); ++i) {
            tipo->setListIndex(i);
            QApplication::processEvents();
            EXPECT_EQ(d.size(), before) << tipo->itemText(i).toStdString();
        }
        d.cmddetalle(1)->click();
        return d.result();
    });
    abrefrmCondominio(contexto(), QStringLiteral("Formulario 7724"));
}

// A co-owner added through the dialog: the count label, the changed return; the 51st refused.
TEST_F(Dialogs, CoOwnerDialogAddsAndTheLimitRefusesTheOpening) {
    shell().queueForm([&](QDialog& form) {
        auto& d = dynamic_cast<frmCondominio&>(form);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Condóminos y/o Sociedad Conyugal"));
        // Type 01 with the number 12345678 is added with cmddetalle(0), which clears the number.
        // Closing then sets the count label on the return form and marks the engine modified.
        d.CboTipo()->setListIndex(indice(d.CboTipo(), QStringLiteral("01")));
        d.TxtNumRUC()->setText(QStringLiteral("12345678"));
        d.cmddetalle(0)->click();
        EXPECT_EQ(d.TxtNumRUC()->text(), QString());
        d.cmddetalle(1)->click();
        return d.result();
    });
    abrefrmCondominio(contexto(), QStringLiteral("Formulario 7724"));
    EXPECT_EQ(filas(kTablaCondominios), 1);
    EXPECT_EQ(engine->controls().text(returnform::Control::lblNumSum), QStringLiteral("1 Registro(s)"));
    EXPECT_TRUE(engine->modificado());

    // 49 more rows, numbered "40000000" to "40000048" (a 4 followed by i padded to seven digits),
    // bring the table to 50. The next opening is refused before any dialog shows: it returns -1
    // with the limit message.
    for (int i = 0; i < 49; ++i)
        installed.database().execute(QStringLiteral("INSERT INTO TMP_F7716CONDOMI VALUES (1, ?)"),
                                     {QStringLiteral("4%1").arg(i, 7, 10, QLatin1Char('0'))});
    EXPECT_EQ(abrefrmCondominio(contexto(), QStringLiteral("Formulario 7724")), -1);
    EXPECT_EQ(ultimo(), QStringLiteral("¡No puede ingresar más condóminos!"));
    EXPECT_EQ(shell().pendingForms(), 0U);
}

} // namespace
} // namespace details::income::grids
