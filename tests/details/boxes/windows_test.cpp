/*
 * Tests the box detail forms as real windows driven through the test shell. Each test queues
 * handlers, which the shell runs in opening order on the dialogs a form function opens. The
 * handlers type into lines, press buttons and check what the window shows. The engine sits on an
 * installed database so the norm list can open its own windows, and after the form function
 * returns the test checks the boxes written back.
 */
#include "details/boxes/windows/box_windows.h"
#include "details/boxes/windows/entry.h"
#include "details/common/windows/list_window.h"
#include "details/payments/param_lists.h"
#include "details/payments/windows/fext_window.h"
#include "details/payments/windows/norma_window.h"
#include "details/payments/windows/pagcta_window.h"
#include "platform/ui/text_box.h"
#include "tests/details/help_f1.h"
#include "tests/returnform/engine_fixture.h"
#include "tests/support/installed_database.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace details::boxes {
namespace {

// The return form's boxes behind the windows, on a family database for the norm list.
class BoxWindowsTest : public ::testing::Test {
protected:
    // Copies the 2009 context and points it at the installed database; installed is declared
    // before engine, so the database exists when the engine is built.
    static returnform::ReturnContext contextOn(db::Database& database) {
        returnform::ReturnContext context = returnform::testing::context2009();
        context.database = &database;
        return context;
    }

    InstalledDatabase installed;
    returnform::ReturnEngine engine{contextOn(installed.database())};

    ui::TestShell& shell() { return installed.shell(); }
    BoxEntryContext contexto(const QString& casilla, bool enviada = false) {
        return BoxEntryContext{&engine, casilla, enviada};
    }
    QString box(int n) const { return engine.boxes().text(n); }
};

// Box 200: a typed line and a norm added through the norm list, accepted; boxes 200 and 518
// follow.
TEST_F(BoxWindowsTest, Box200LineAndNormBackIntoTheReturn) {
    engine.setText(116, "1,000");
    shell().queueForm([&](QDialog& form) {
        auto& w = dynamic_cast<FixedLineWindow&>(form);
        EXPECT_EQ(w.windowTitle(), "Casilla 200 - Rentas exoneradas");
        EXPECT_EQ(w.TxtTotal()->text(), "");
        w.TxtMonto(0)->setText("1,500");
        EXPECT_EQ(w.TxtTotal()->text(), "1,500");
        emit w.TxtMonto(4)->doubleClick(); // the norm line opens the norm list
        EXPECT_EQ(w.TxtMonto(4)->text(), "250");
        EXPECT_EQ(w.TxtTotal()->text(), "1,750");
        w.CmdGrabar()->click();
        return w.result();
    });
    shell().queueForm([&](QDialog& form) {
        auto& list = dynamic_cast<details::ListWindow&>(form);
        list.CmdITF(0)->click();
        list.CmdITF(3)->click();
        return list.result();
    });
    shell().queueForm([&](QDialog& form) {
        auto& d = dynamic_cast<payments::NormaDetWindow&>(form);
        const auto& items = d.detalle().items();
        // Picks the item whose trimmed code is "1".
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].code.trimmed() == "1")
                d.detalle().eligeTipo(static_cast<int>(i));
        d.detalle().setNumero("27444");
        d.detalle().setMonto("250");
        d.CmdITF(0)->click();
        d.CmdITF(1)->click();
        return d.result();
    });
    EXPECT_EQ(abreFrmExoneradas(contexto("200")), QDialog::Accepted);
    // No handler left queued shows that all three windows opened.
    EXPECT_EQ(shell().pendingForms(), 0U);
    EXPECT_EQ(box(535), "1,500");
    EXPECT_EQ(box(539), "250");
    EXPECT_EQ(box(200), "1,750");
    // 200 is the typed 1,500 plus the 250 norm, and 518 adds the 1,000 of box 116.
    EXPECT_EQ(box(518), "2,750");
}

TEST_F(BoxWindowsTest, TypedLinesKeepDigitsOnlyAndReformatOnFocus) {
    shell().queueForm([&](QDialog& form) {
        auto& w = dynamic_cast<FixedLineWindow&>(form);
        ui::TextBox* line = w.TxtMonto(0);
        line->setText("1234567");
        emit line->lostFocus();
        EXPECT_EQ(line->text(), "1,234,567");
        emit line->gotFocus();
        EXPECT_EQ(line->text(), "1234567");
        // Ten characters hold the digits only; separators appear only while the line has no focus.
        EXPECT_EQ(line->maxLength(), 10);
        w.cmdCancelar()->click();
        return w.result();
    });
    abreFrmFicta(contexto("102"));
    // Cancelling the box-102 window writes nothing.
    EXPECT_EQ(box(102), "");
}

TEST_F(BoxWindowsTest, SentViewIsReadOnlyAndWritesNothing) {
    engine.loadText(535, "5");
    shell().queueForm([&](QDialog& form) {
        auto& w = dynamic_cast<FixedLineWindow&>(form);
        EXPECT_FALSE(w.TxtMonto(0)->isEnabled());
        // The norm line stays enabled in a sent return so the list can be opened, yet nothing is
        // written back.
        EXPECT_TRUE(w.TxtMonto(4)->isEnabled()); // the norm list can still be looked at
        EXPECT_FALSE(w.CmdGrabar()->isEnabled());
        EXPECT_EQ(w.cmdCancelar()->text(), "&Salir");
        w.cmdCancelar()->click();
        return w.result();
    });
    abreFrmExoneradas(contexto("200", true));
    EXPECT_EQ(box(200), "");
    EXPECT_EQ(box(539), "");
}

TEST_F(BoxWindowsTest, PerdidasShowsTheImportedLossesAndWritesBack) {
    engine.loadText(152, "987654");
    engine.loadText(147, "10");
    shell().queueForm([&](QDialog& form) {
        auto& w = dynamic_cast<PerdidasWindow&>(form);
        EXPECT_EQ(w.windowTitle(), "Pérdidas de Ejercicios anteriores");
        EXPECT_EQ(w.helpTopic(), 1066);
        EXPECT_FALSE(w.FraEtiqueta()->isHidden());
        // The information frame shows the 987,654 loaded into 152, since box 151 was opened and
        // the amount is positive.
        EXPECT_EQ(w.lblCas152()->text(), "987,654");
        EXPECT_EQ(w.TxtTotal()->text(), "10");
        w.TxtMonto(3)->setText("5");
        w.CmdGrabar()->click();
        return w.result();
    });
    abreFrmPerdidas(contexto("151"));
    EXPECT_EQ(box(150), "5");
    EXPECT_EQ(box(151), "15");
    shell().queueForm([&](QDialog& form) {
        auto& w = dynamic_cast<PerdidasWindow&>(form);
        // Box 115 reads 169, which is blank here, so the frame is hidden.
        EXPECT_TRUE(w.FraEtiqueta()->isHidden());
        w.cmdCancelar()->click();
        return w.result();
    });
    abreFrmPerdidas(contexto("115"));
}

TEST_F(BoxWindowsTest, EjercicioAntClosesTheLinesOfUndeclaredIncome) {
    struct Case {
        std::optional<int> tipo;
        bool open566;
        bool open567;
    };
    for (const Case& c : {Case{1, true, false}, Case{2, false, true}, Case{3, true, true},
                          Case{std::nullopt, false, false}}) {
        if (c.tipo)
            engine.choose(returnform::OptionGroup::optTipoRenta, *c.tipo);
        else
            engine.clearOption(returnform::OptionGroup::optTipoRenta);
        // The handler captures c by reference; it runs inside abreFrmEjercicioAnt, before the loop
        // moves on.
        shell().queueForm([&](QDialog& form) {
            auto& w = dynamic_cast<EjercicioAntWindow&>(form);
            EXPECT_EQ(w.windowTitle(), "Detalle de la casilla 156");
            EXPECT_EQ(w.TxtMonto(3)->isEnabled(), c.open566);
            EXPECT_EQ(w.TxtMonto(4)->isEnabled(), c.open567);
            w.TxtMonto(0)->setText("1,000");
            w.TxtMonto(1)->setText("1,200");
            // 1,000 less 1,200 gives the negative subtotal "(200)". Accept refuses it with the
            // first check's message, and cancel then leaves 563 blank.
            EXPECT_EQ(w.TxtTotal()->text(), "(200)");
            w.CmdGrabar()->click();
            EXPECT_EQ(shell().messages().back().text, "El subtotal no puede ser menor a cero.");
            w.cmdCancelar()->click();
            return w.result();
        });
        abreFrmEjercicioAnt(contexto("156"));
        EXPECT_EQ(box(563), "");
    }
}

// F1 over each box form opens its help topic; Escape and the title-bar close press its cancel or
// exit button.
TEST_F(BoxWindowsTest, F1HelpAndTheExitOfEveryBoxForm) {
    testkit::HelpFile help;
    // Box 117 has topic 0, and the two loss boxes share a form function but not a topic.
    const std::map<QString, int> temas = {{"102", 1066}, {"115", 1064}, {"151", 1066}, {"156", 1042},
                                          {"117", 0},    {"200", 1059}, {"201", 1059}};
    const std::map<QString, int (*)(const BoxEntryContext&)> formas = {
        {"102", abreFrmFicta},        {"115", abreFrmPerdidas}, {"151", abreFrmPerdidas},
        {"156", abreFrmEjercicioAnt}, {"117", abreFrmAmazonia}, {"200", abreFrmExoneradas},
        {"201", abreFrmInafectas}};
    const std::function<void(QDialog&)> gestos[] = {
        [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](QDialog& d) { d.close(); },
    };
    for (const auto& gesto : gestos) {
        std::map<QString, int> vistos;
        for (const auto& [casilla, tema] : temas) {
            // The init-capture gives each handler its own copy of the box name.
            shell().queueForm([&, casilla = casilla](QDialog& form) {
                auto& w = dynamic_cast<details::DetailForm&>(form);
                vistos[casilla] = testkit::HelpFile::topic(w, shell());
                gesto(w);
                // Each gesture must close the window.
                EXPECT_FALSE(w.isVisible()) << casilla.toStdString();
                return w.result();
            });
            formas.at(casilla)(contexto(casilla));
        }
        // Every box is visited under both gestures, and each topic seen must match its entry in
        // temas.
        EXPECT_EQ(vistos, temas);
    }
}

} // namespace
} // namespace details::boxes
