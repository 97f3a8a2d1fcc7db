/*
 * Tests the two register windows, frmModFor and frmAbrirEnv, against the fixture's database and
 * shell, plus the recovery dialog they lead to and the entry functions that open them. Most tests
 * hand the window `anota`, so a request to open the return form is only recorded in `aperturas`
 * and, where needed, followed by code that loads or saves a return the way that form would. Other
 * tests pass an empty opener, so the real Frm7714 opens modally and a callback queued with
 * `shell().queueForm` inspects it while it is up. `barra` is a plain QObject whose properties the
 * windows write as the status bar.
 */
#include "app/check_digits.h"
#include "platform/ui/bound_grid.h"
#include "platform/ui/text_box.h"
#include "registers/sent_register.h"
#include "registers/windows/frm_abrir_env.h"
#include "registers/windows/frm_mod_for.h"
#include "registers/windows/frm_recuperar.h"
#include "registers/windows/open_registers.h"
#include "returnform/app_context.h"
#include "returnform/save/grabar_form.h"
#include "returnwindow/form_layout.h"
#include "returnwindow/frm7714.h"
#include "tests/registers/register_fixture.h"

#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <vector>

namespace registers::testing {
namespace {

using ui::Answer;

// What the return form was asked to open, and whether the register was usable meanwhile.
struct Apertura {
    // The request exactly as the window built it; registroHabilitado is read at the moment of the
    // call, not afterwards.
    returnform::ReturnToLoad ret;
    bool registroHabilitado;
};

// Fixture: each test builds its own window over the fixture's session; `aperturas` grows by one
// entry per recorded opening, in call order.
class RegisterWindowTest : public RegisterTest {
protected:
    // Opens nothing: notes what it was asked, then runs `alAbrir` as the return form would.
    AbreDeclaracion anota(std::function<void()> alAbrir = {}) {
        // The lambda keeps `alAbrir` by value, so a temporary callback passed in outlives this
        // call.
        return [this, alAbrir](QWidget* parent, const returnform::ReturnToLoad& ret) {
            // The entry is pushed before `alAbrir` runs, so a callback can read its own request as
            // `aperturas.back()`.
            aperturas.push_back(
                {ret,
                 parent != nullptr && parent->findChild<QGroupBox*>(QStringLiteral("Frame1"))->isEnabled()});
            // An empty std::function is skipped, since calling one would throw.
            if (alAbrir)
                alAbrir();
        };
    }

    // One flag per model column in column order, so a whole column layout compares against a
    // single vector literal.
    static std::vector<bool> hidden(const ui::BoundGrid& grid) {
        std::vector<bool> out;
        for (int i = 0; i < grid.model()->columnCount(); ++i)
            out.push_back(grid.isColumnHidden(i));
        return out;
    }

    QObject barra;
    std::vector<Apertura> aperturas;
};

TEST_F(RegisterWindowTest, ModifyOpensTheChosenReturnAndComesBackToTheSameRow) {
    savedReturn(kAna);
    savedReturn(kBeto);
    // The callback changes Beto's stored state while the return form counts as open, so the test
    // can tell whether the list is reread afterwards.
    frmModFor form(session(), {false, false}, &barra, anota([this] {
                       db().execute(QStringLiteral("UPDATE [CAB] SET [estado] = 9 WHERE [DOC_ID_D] = ?"),
                                    {kBeto});
                   }));
    form.show();
    EXPECT_EQ(form.windowTitle(), "Modificar Formulario");
    EXPECT_EQ(form.Frame1().title(), "Declaraciones Registradas");
    EXPECT_EQ(form.Label1().text(), "Seleccione la Declaración  que desea modificar :");
    EXPECT_EQ(form.CmdOpciones(0).text(), "&Modificar");
    EXPECT_EQ(form.CmdOpciones(1).text(), "&Salir");
    // Its own height; across, at least its own width, and more where its columns ask for it.
    EXPECT_EQ(form.height(), 4455 / 15);
    EXPECT_GE(form.width(), 8475 / 15);
    // Twelve columns: 0–4 shown, 5–10 hidden, 11 shown.
    EXPECT_EQ(hidden(form.grdContrib()), (std::vector<bool>{false, false, false, false, false, true, true,
                                                            true, true, true, true, false}));
    ui::BoundGrid& grid = form.grdContrib();
    ASSERT_EQ(grid.rowCount(), 2);

    // Row 1 is the second saved return; moving onto it writes its four values into `barra`.
    grid.setCurrentRow(1);
    EXPECT_EQ(barra.property("numdoc").toString(), kBeto);
    EXPECT_EQ(barra.property("razonsocial").toString(), "BETO SAC");
    EXPECT_EQ(barra.property("formulario").toString(), "7724");
    EXPECT_EQ(barra.property("periodo_ejercicio").toString(), "2009");

    // Modificar opens the chosen return once, in the saved-return mode.
    form.CmdOpciones(0).click();
    ASSERT_EQ(aperturas.size(), 1u);
    const Apertura& a = aperturas[0];
    EXPECT_EQ(a.ret.mode, returnform::LoadMode::Saved);
    EXPECT_EQ(a.ret.ruc, kBeto);
    EXPECT_FALSE(a.registroHabilitado) << "the register is unusable while the return form is open";
    EXPECT_TRUE(form.habilitado());
    // After the return form closes, the grid is reloaded yet stays on the row that was opened.
    EXPECT_EQ(grid.currentRow(), 1);
    // "9" is the state the callback stored while the form was open.
    EXPECT_EQ(grid.text(modfor::Estado), "9") << "the list shows the rows as stored now";
    // Stored states show as pictures that say what they mean.
    const QModelIndex estado = grid.model()->index(1, modfor::Estado);
    EXPECT_EQ(estado.data(Qt::DisplayRole).toString(), "");
    EXPECT_FALSE(estado.data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(estado.data(Qt::ToolTipRole).toString(), "Con inconsistencias");
    EXPECT_EQ(grid.model()->index(0, modfor::Estado).data(Qt::ToolTipRole).toString(), "Sin inconsistencias");

    // Enter in the grid and a double click act as the first button.
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Return);
    emit grid.doubleClick();
    // One opening from the button, one from Return and one from the double click: 3 in all.
    EXPECT_EQ(aperturas.size(), 3u);
}

// The register hands the return form the chosen row's return, which the load opens whole.
TEST_F(RegisterWindowTest, TheChosenReturnOpensWithItsWholeKey) {
    savedReturn(kAna);
    savedReturn(kBeto);
    // Every stored box of Beto's return becomes 77, so box 100 can only read 77 if the load really
    // took Beto's rows.
    db().execute(QStringLiteral("UPDATE [DET] SET [I_VALOR] = '77' WHERE [DOC_ID_D] = ?"), {kBeto});
    // Declared outside the callback so the loaded engine survives it and can be inspected after
    // the click.
    std::unique_ptr<returnform::ReturnEngine> engine;
    frmModFor form(session(), {false, false}, &barra, anota([&] {
                       engine = std::make_unique<returnform::ReturnEngine>(
                           returnform::ReturnContextOn(session()),
                           std::make_shared<returnform::ShellPrompts>(QString()));
                       // Loads exactly the request the window just sent, taken from the entry
                       // `anota` pushed.
                       returnform::CargaDeclaracion(*engine, aperturas.back().ret);
                   }));
    form.show();
    form.grdContrib().setCurrentRow(1);
    form.CmdOpciones(0).click();
    ASSERT_TRUE(engine);
    const returnform::ReturnContext& c = engine->context();
    EXPECT_EQ(c.ruc, kBeto);
    EXPECT_EQ(c.periodo, "2009");
    // A saved return opened for modification: week 0, operation 2, not sent, not recovered, no
    // order change and no sending number.
    EXPECT_EQ(c.semana, 0);
    EXPECT_EQ(c.operacion, 2);
    EXPECT_FALSE(c.enviada);
    EXPECT_FALSE(c.recupera);
    EXPECT_FALSE(c.cambioOrden);
    EXPECT_EQ(c.correl, "");
    EXPECT_EQ(engine->boxes().text(100), "77");
}

TEST_F(RegisterWindowTest, WithoutAStandInTheReturnFormOpensOnTheChosenReturn) {
    savedReturn(kAna);
    // No opener: the window opens the real return form itself, through the shell.
    frmModFor form(session(), {false, false}, &barra, {});
    form.show();
    QString opened;
    // Runs while the return form is open; the register must be disabled then and the form must
    // hold Ana's return.
    shell().queueForm([&](QDialog& dialog) {
        opened = QString::fromLatin1(dialog.metaObject()->className());
        EXPECT_FALSE(form.habilitado());
        EXPECT_EQ(dynamic_cast<returnform::window::Frm7714&>(dialog).engine().context().ruc, kAna);
        // Closes the dialog with result 0.
        return 0;
    });
    form.CmdOpciones(0).click();
    EXPECT_EQ(opened, "returnform::window::Frm7714");
    EXPECT_TRUE(form.habilitado());
    // With one row the grid stays on row 0 after the form closes.
    EXPECT_EQ(form.grdContrib().currentRow(), 0);
}

// The week is part of the return's key: a return kept under week 1 opens with its own boxes and
// details and is saved back under week 1, without a copy under week 0.
TEST_F(RegisterWindowTest, AReturnOfAnotherWeekOpensAndIsSavedUnderItsWeek) {
    // Key columns shared by the header, the detail rows and the payer row below.
    const std::map<QString, QVariant> key = {
        {"tip_doc_d", 6}, {"DOC_ID_D", kAna}, {"PERIODO", "2009"}, {"FORMULARIO", "7724"}};
    auto header = key;
    // Adds the week and the remaining header columns to the copied key.
    header.insert({{"SEMANA", 1}, {"estado", 0}, {"rectifica", "0"}, {"cNumero", "000000"}});
    insert("CAB", header);
    // Both income types; no personalized file; not a rectification.
    for (const auto& [casilla, valor] : std::map<QString, QString>{
             {"100", "1500"}, {"107", "800"}, {"171", "3"}, {"554", "0"}, {"871", "0"}}) {
        auto box = key;
        box.insert({{"SEMANA", 1},
                    {"Casilla", casilla},
                    {"I_VALOR", valor},
                    {"idcasilla", "01"},
                    {"estado", 0},
                    {"cNumero", "0"}});
        insert("DET", box);
    }
    auto payer = key;
    payer.insert({{"casilla", "107"},
                  {"tip_doc_ret", 6},
                  {"num_doc_ret", kBeto},
                  {"des_razon", "BETO SAC"},
                  {"mto_total", "800.00"},
                  {"fec_donacion", QDate(1899, 1, 1)},
                  {"cnumero", "000000"}});
    // One payer row tied to box 107, so loading must carry it too.
    insert("F7718RETCAB", payer);

    frmModFor form(session(), {false, false}, &barra, {});
    form.show();
    ASSERT_EQ(form.grdContrib().rowCount(), 1);
    // The week is shown in the list, as stored.
    EXPECT_EQ(form.grdContrib().text(modfor::Semana), "1");
    bool opened = false;
    shell().queueForm([&](QDialog& dialog) {
        auto& frm = dynamic_cast<returnform::window::Frm7714&>(dialog);
        opened = true;
        EXPECT_EQ(frm.engine().context().semana, 1);
        // The box shows 1500 with a thousands separator.
        EXPECT_EQ(frm.TxtValor(100).text(), "1,500");
        EXPECT_EQ(frm.TxtValor(107).text(), "800");
        // Opening the return copies the payer row into its working table.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT [des_razon] FROM [TMP_F7718RETCAB] WHERE "
                                             "[casilla] = '107' AND [num_doc_ret] = ?"),
                              {kBeto})
                      .toString(),
                  "BETO SAC");
        // Changes box 100 and saves through the form's second general button; the confirmation
        // message shows the save went through.
        frm.TxtValor(100).setText(QStringLiteral("2000"));
        frm.Cmdgeneral(1).click();
        EXPECT_FALSE(shell().messages().empty());
        if (!shell().messages().empty()) {
            EXPECT_TRUE(
                shell().messages().back().text.startsWith("La información del formulario fue grabada"))
                << shell().messages().back().text.toStdString();
        }
        return 0;
    });
    form.CmdOpciones(0).click();
    ASSERT_TRUE(opened);
    // Still one header, and it is the week-1 one: the save wrote back under the same key.
    EXPECT_EQ(count("CAB", kAna), 1);
    EXPECT_EQ(count("CAB", kAna, QStringLiteral(" AND [SEMANA] = 1")), 1);
    EXPECT_EQ(count("DET", kAna, QStringLiteral(" AND [SEMANA] <> 1")), 0) << "no copy under week 0";
    // The new value 2000 landed on the week-1 detail row.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT [I_VALOR] FROM [DET] WHERE [DOC_ID_D] = ? AND [SEMANA] = 1 "
                                         "AND [CASILLA] = '100'"),
                          {kAna})
                  .toString(),
              "2000");
    // Saving did not duplicate the payer row.
    EXPECT_EQ(count("F7718RETCAB", kAna), 1);
}

TEST_F(RegisterWindowTest, AnEmptyListDisablesTheGridAndSalirStillCloses) {
    // A taxpayer preset in the bar, to show that an empty list clears it.
    barra.setProperty("numdoc", kAna);
    frmModFor form(session(), {false, false}, &barra, anota());
    form.show();
    EXPECT_FALSE(form.grdContrib().isEnabled());
    // With no rows the first button opens nothing.
    form.CmdOpciones(0).click();
    EXPECT_TRUE(aperturas.empty());
    form.CmdOpciones(1).click();
    // Salir closes the dialog as accepted.
    EXPECT_EQ(form.result(), QDialog::Accepted);
    for (const char* property : {"numdoc", "razonsocial", "formulario", "periodo_ejercicio"})
        EXPECT_EQ(barra.property(property).toString(), QString()) << property;
}

TEST_F(RegisterWindowTest, DeletingASendingFromItsRegister) {
    sending(kAna, "001");
    sending(kBeto, "001");
    sending(kBeto, "002");
    // Constructed with both flags set, this window lists sent returns for deletion.
    frmModFor form(session(), {true, true}, &barra, anota());
    form.show();
    EXPECT_EQ(form.windowTitle(), "Eliminar Formularios");
    EXPECT_EQ(form.Frame1().title(), "Declaraciones Enviadas");
    EXPECT_EQ(form.CmdOpciones(0).text(), "&Eliminar");
    // Its own height; across, at least its own width, and more where its columns ask for it.
    EXPECT_EQ(form.height(), 4530 / 15);
    EXPECT_GE(form.width(), 8800 / 15);
    // Twelve columns: 4 and 10 hidden, the rest shown.
    EXPECT_EQ(hidden(form.grdContrib()), (std::vector<bool>{false, false, false, false, true, false, false,
                                                            false, false, false, true, false}));
    ui::BoundGrid& grid = form.grdContrib();
    ASSERT_EQ(grid.rowCount(), 3);
    grid.setCurrentRow(2);
    // The sending number is read from the grid, so the check below does not depend on row order.
    const QString correl = grid.text(modfor::Correl);
    EXPECT_EQ(grid.displayText(modfor::Rectifica), "SI");
    EXPECT_EQ(grid.displayText(modfor::FecEnv), "02/03/2010");

    // Two answers per click: the first is Ok and the second decides; No keeps all three rows.
    shell().queueAnswers({Answer::Ok, Answer::No});
    form.CmdOpciones(0).click();
    EXPECT_EQ(grid.rowCount(), 3);
    // Yes deletes the chosen sending, leaving two rows.
    shell().queueAnswers({Answer::Ok, Answer::Yes});
    form.CmdOpciones(0).click();
    EXPECT_EQ(grid.rowCount(), 2);
    // Only the chosen sending is gone; Beto's other sending remains.
    EXPECT_EQ(count("HCAB", kBeto, QStringLiteral(" AND [CORREL] = '%1'").arg(correl)), 0);
    EXPECT_EQ(count("HCAB", kBeto), 1);
    EXPECT_TRUE(aperturas.empty());
}

TEST_F(RegisterWindowTest, RegisteringTheOrderNumberOfASending) {
    // The last argument is the sending's control number, which reaches the request as
    // `ret.control`.
    sending(kAna, "001", 1, "0", "", "12345678");
    sending(kBeto, "001", 1, "0", "", "12345678");
    const QString orden = QStringLiteral("87654321");
    // `false` opens the window without recovery; compare the `true` passed in the recovery test.
    frmAbrirEnv form(
        session(), false, &barra, anota([&] {
            // What the return form does on "&Grabar" in the sent-return mode.
            returnform::ReturnEngine engine(
                returnform::ReturnContextOn(session()),
                std::make_shared<returnform::ShellPrompts>(returnform::window::captionFrm7714()));
            returnform::CargaDeclaracion(engine, aperturas.back().ret);
            engine.controls().setText(returnform::Control::txtOrden, orden);
            // The check field gets the digit CalculaVerificador derives from the control number
            // and the new order number, as the form would need for the save.
            engine.controls().setText(returnform::Control::txtVerifica,
                                      app::CalculaVerificador(aperturas.back().ret.control, orden));
            returnform::save::EntornoGrabar entorno{&engine.prompts()};
            returnform::save::GrabarForm(engine, entorno);
        }));
    form.show();
    EXPECT_EQ(form.windowTitle(), "Registrar número de orden");
    EXPECT_EQ(form.Frame1().title(), "Declaraciones Enviadas");
    EXPECT_EQ(form.CmdOpciones(0).text(), "&Registrar");
    // The third button stays hidden outside recovery mode.
    EXPECT_FALSE(form.CmdOpciones(2).isVisible());
    // Its own height; across, at least its own width, and more where its columns ask for it.
    EXPECT_EQ(form.height(), 4530 / 15);
    EXPECT_GE(form.width(), 9195 / 15);
    ui::BoundGrid& grid = form.grdContrib();
    ASSERT_EQ(grid.rowCount(), 2);
    grid.setCurrentRow(1);
    EXPECT_EQ(barra.property("numdoc").toString(), kBeto);
    EXPECT_EQ(barra.property("formulario").toString(), "7724");
    EXPECT_EQ(barra.property("periodo_ejercicio").toString(), "2009");
    EXPECT_EQ(grid.displayText(abrirenv::FecEnv), "02/03/2010");

    form.CmdOpciones(0).click();
    ASSERT_EQ(aperturas.size(), 1u);
    const Apertura& a = aperturas[0];
    EXPECT_EQ(a.ret.mode, returnform::LoadMode::Sent);
    EXPECT_EQ(a.ret.ruc, kBeto);
    EXPECT_EQ(a.ret.correl, "001");
    EXPECT_EQ(a.ret.control, "12345678");
    EXPECT_FALSE(a.ret.recupera);
    ASSERT_FALSE(shell().messages().empty());
    EXPECT_EQ(shell().messages().back().text, QString::fromUtf16(returnform::save::kOrdenGrabado));
    EXPECT_EQ(grid.currentRow(), 1);
    // The list is reread after the form closes, so the order number just saved shows on the same
    // row.
    EXPECT_EQ(grid.text(abrirenv::NOrden), orden) << "the recorded order number shows in the list";

    form.CmdOpciones(1).click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// A list of one sending names it in the status bar at once: no change of row is needed, and the
// taxpayer the bar showed before is gone from it.
TEST_F(RegisterWindowTest, ASingleSendingNamesItsTaxpayerInTheStatusBar) {
    sending(kBeto, "001", 1, "0", "", "12345678");
    barra.setProperty("numdoc", kAna);
    barra.setProperty("razonsocial", QStringLiteral("ANA"));
    frmAbrirEnv form(session(), false, &barra, anota());
    form.show();
    ASSERT_EQ(form.grdContrib().rowCount(), 1);
    // Only showing the window writes Beto into the bar, replacing Ana.
    EXPECT_EQ(barra.property("numdoc").toString(), kBeto);
    EXPECT_EQ(barra.property("razonsocial").toString(), "BETO SAC");
    EXPECT_EQ(barra.property("periodo_ejercicio").toString(), "2009");
}

TEST_F(RegisterWindowTest, RecoveryModeBringsTheSendingBackThroughItsForm) {
    // "87654321" is the order number the recovery dialog later shows.
    sending(kAna, "001", 1, "1", "87654321");
    frmAbrirEnv form(session(), true, &barra, anota());
    form.show();
    EXPECT_EQ(form.CmdOpciones(0).text(), "Recuperar");
    EXPECT_TRUE(form.CmdOpciones(2).isVisible());
    EXPECT_EQ(form.CmdOpciones(2).text(), "&Visualizar");

    // The database contents after the first recovery, to compare with the second.
    std::string once;
    shell().queueForm([&](QDialog& dialog) {
        auto* recuperar = qobject_cast<FrmRecuperar*>(&dialog);
        EXPECT_NE(recuperar, nullptr);
        if (!recuperar)
            return 0;
        EXPECT_FALSE(form.habilitado());
        EXPECT_EQ(recuperar->windowTitle(), "Recuperar Declaración");
        EXPECT_EQ(recuperar->size(), QSize(6750 / 15, 3930 / 15));
        EXPECT_EQ(recuperar->TxtRuc().text(), kAna);
        EXPECT_EQ(recuperar->TxtRazon().text(), "ANA QUISPE");
        EXPECT_EQ(recuperar->TxtNOrden().text(), "87654321");
        EXPECT_EQ(recuperar->TxtFechaE().text(), "02/03/2010");
        EXPECT_FALSE(recuperar->TxtRuc().isEnabled());
        // First Grabar recovers; the second asks first (answered Yes) and must leave the same
        // rows.
        recuperar->CmdGrabar().click();
        once = contents();
        shell().queueAnswer(Answer::Yes);
        recuperar->CmdGrabar().click();
        EXPECT_EQ(contents(), once) << "recovering twice gives the same rows";
        recuperar->CmdCancelar().click();
        // Returns whatever result Cancelar left on the dialog.
        return dialog.result();
    });
    form.grdContrib().setCurrentRow(0);
    // In recovery mode a double click opens FrmRecuperar instead of calling the opener.
    emit form.grdContrib().doubleClick();
    EXPECT_TRUE(aperturas.empty())
        << "in recovery mode a double click starts the recovery, not the return form";
    EXPECT_TRUE(form.habilitado());
    // One dialog was shown and three messages appeared during the two recoveries.
    ASSERT_EQ(shell().forms().size(), 1u);
    ASSERT_EQ(shell().messages().size(), 3u);
    EXPECT_EQ(shell().messages()[0].text, "Se termino de recuperar la información satisfactoriamente.");
    EXPECT_EQ(shell().messages()[1].title, "Recuperar");
    // The recovered return has exactly one header and one import row for Ana.
    EXPECT_EQ(count("CAB", kAna), 1);
    EXPECT_EQ(count("F7716IMPORTA", kAna), 1);

    // Visualizar calls the opener in the sent mode with recovery marked.
    form.CmdOpciones(2).click();
    ASSERT_EQ(aperturas.size(), 1u);
    EXPECT_EQ(aperturas[0].ret.mode, returnform::LoadMode::Sent);
    EXPECT_TRUE(aperturas[0].ret.recupera);
}

// Each entry opens its register in the mode of the command: the captions and buttons follow it.
TEST_F(RegisterWindowTest, TheEntriesShowTheirRegisterModallyInTheCommandsMode) {
    // Each case pairs an entry function and mode with the caption and buttons its window must
    // show.
    const struct {
        void (*abre)(QWidget*, const app::Session&, QObject*, const app::ModoRegistro&);
        app::ModoRegistro modo;
        const char* form;
        const char* caption;
        const char* primerBoton;
        bool visualizar;
    } cases[] = {
        {&abreFrmModFor, {.operacion = 2}, "frmModFor", "Modificar Formulario", "&Modificar", false},
        {&abreFrmModFor,
         {.operacion = 3, .historico = true},
         "frmModFor",
         "Eliminar Formularios",
         "&Eliminar",
         false},
        {&abreFrmAbrirEnv,
         {.operacion = 2, .enviada = true},
         "frmAbrirEnv",
         "Registrar número de orden",
         "&Registrar",
         false},
        {&abreFrmAbrirEnv,
         {.operacion = 2, .enviada = true, .recupera = true},
         "frmAbrirEnv",
         "Registrar número de orden",
         "Recuperar",
         true},
    };
    for (const auto& c : cases) {
        // Runs when the entry shows its window modally; it checks the buttons, then closes with
        // the second one.
        shell().queueForm([&c](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.caption)) << c.caption;
            auto* first = dialog.findChild<QPushButton*>(QStringLiteral("CmdOpciones(0)"));
            EXPECT_EQ(first->text(), QString::fromUtf8(c.primerBoton)) << c.primerBoton;
            auto* third = dialog.findChild<QPushButton*>(QStringLiteral("CmdOpciones(2)"));
            // A missing third button counts as no Visualizar, like a hidden one.
            EXPECT_EQ(third != nullptr && third->isVisibleTo(&dialog), c.visualizar) << c.primerBoton;
            dialog.findChild<QPushButton*>(QStringLiteral("CmdOpciones(1)"))->click();
            return dialog.result();
        });
        // No parent window; each entry must still show exactly one dialog.
        c.abre(nullptr, session(), &barra, c.modo);
    }
    // One shown form per case, in order, each with the expected object name.
    ASSERT_EQ(shell().forms().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(shell().forms()[i].objectName, QString::fromLatin1(cases[i].form));
}

} // namespace
} // namespace registers::testing
