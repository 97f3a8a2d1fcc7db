/*
 * Tests that drive the return form through the Frm7714Test fixture. Most start with
 * chooseDeclarant and one or more option-group choices, then type into boxes, click the general
 * buttons or switch tabs. They then check the widgets, the engine's box store and what the test
 * shell recorded. The shell stands in for the user: answers and dialog callbacks are queued before
 * the action that asks for them, and messages and opened forms are read back afterwards. Order
 * matters: an income type must be chosen before the boxes it opens are used, and a queued answer
 * must be in place before the question it answers.
 */
#include "platform/controls/barra_de_estado_zep.h"
#include "platform/ui/bound_grid.h"
#include "platform/ui/option_group.h"
#include "platform/ui/program_style.h"
#include "platform/ui/tab_control.h"
#include "returnform/validation/ident_checks.h"
#include "tests/returnwindow/window_fixture.h"
#include "tests/support/painted_contrast.h"

#include <QFile>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <functional>

namespace returnform::window {
namespace {

using testing::Frm7714Test;
using testing::kRuc;

// Income type 3 draws a warning that the choice is final and opens tabs 1 and 2. Engine writes to
// boxes 100 and 102 must reach every dependent box widget, and a typed box switches between its
// display and editing forms.
TEST_F(Frm7714Test, NewReturnTypedAmountsShowTheirCascade) {
    chooseDeclarant();
    // Choosing the declarant fills box 801 with the surname of the declarant that chooseDeclarant
    // picks.
    EXPECT_EQ(form().TxtValor(801).text(), "QUISPE");
    form().option(OptionGroup::optTipoRenta).choose(3);
    // Asserted rather than expected, because calling back() on an empty message list would be
    // undefined.
    ASSERT_FALSE(shell().messages().empty());
    EXPECT_EQ(
        shell().messages().back().text,
        "El Tipo de Renta seleccionado no podrá ser cambiado posteriormente en esta declaración, verifique");
    EXPECT_EQ(shell().messages().back().title, captionFrm7714());
    EXPECT_TRUE(form().tab7736().isTabEnabled(1));
    EXPECT_TRUE(form().tab7736().isTabEnabled(2));

    // Box 100 and 102 come from their detail forms; their writes show the cascade in the widgets.
    engine().setText(100, QStringLiteral("24000"));
    // With no focus on these boxes, engine writes are the only way the values change.
    engine().setText(102, QStringLiteral("6000"));
    for (int n : {501, 502, 503, 515, 153, 155, 159, 161, 164})
        EXPECT_EQ(form().TxtValor(n).text(), engine().boxes().text(n)) << n;
    EXPECT_FALSE(form().TxtValor(501).text().isEmpty());

    // An entered box: typed digits, its editing form while focused, its display form after.
    typeInto(116, QStringLiteral("5000"));
    // The typed "5000" is stored with a thousands separator, "5,000", in both the engine and the
    // widget.
    EXPECT_EQ(engine().boxes().text(116), "5,000");
    EXPECT_EQ(form().TxtValor(116).text(), "5,000");
    // These boxes follow box 116 through the cascade; box 517 is checked for non-empty for the
    // same reason as box 501.
    for (int n : {517, 120, 158, 141, 142, 146})
        EXPECT_EQ(form().TxtValor(n).text(), engine().boxes().text(n)) << n;
    EXPECT_FALSE(form().TxtValor(517).text().isEmpty());
    // Typing into a box marks the return as changed.
    EXPECT_TRUE(engine().modificado());

    // Focus turns the box into its editing form, so the separator goes away: "5,000" becomes
    // "5000".
    form().TxtValor(116).setFocus();
    EXPECT_EQ(form().TxtValor(116).text(), "5000");
}

// A tab closed by the income type reads like a closed choice: its caption readable (4.5 to 1) yet
// plainly lighter than the same tab's enabled caption.
TEST_F(Frm7714Test, ATabClosedByTheIncomeTypeReadsLikeAClosedChoice) {
    chooseDeclarant();
    form().option(OptionGroup::optTipoRenta).choose(2);
    QTabBar& bar = *form().tab7736().tabBar();
    // The program's own style, which the program's application installs.
    ui::ProgramStyle style;
    bar.setStyle(&style);
    int closedTabs = 0;
    for (int i = 0; i < bar.count(); ++i) {
        if (bar.isTabEnabled(i))
            continue;
        ++closedTabs;
        SCOPED_TRACE(bar.tabText(i).toStdString());
        // Inside the tab's frame, where only its caption is drawn.
        const QRect caption = bar.tabRect(i).adjusted(6, 5, -6, -4);
        const double closed = testkit::paintedContrast(bar, caption);
        // The tab is enabled only long enough to measure its open caption, then closed again, so
        // later iterations and checks see the state income type 2 set.
        bar.setTabEnabled(i, true);
        const double open = testkit::paintedContrast(bar, caption);
        bar.setTabEnabled(i, false);
        EXPECT_GE(closed, 4.5);
        // As an example, a closed caption at 4.5 to 1 needs its open caption at 6.75 to 1 or more.
        EXPECT_GE(open, 1.5 * closed) << "closed " << closed << ", open " << open;
    }
    bar.setStyle(nullptr);
    // Without this check, a loop that met no closed tab would pass without testing anything.
    EXPECT_GT(closedTabs, 0);
}

TEST_F(Frm7714Test, KeyFiltersRefuseWhatABoxCannotTake) {
    chooseDeclarant();
    form().option(OptionGroup::optTipoRenta).choose(3);
    // Of "3a2", box 140 keeps only "2", so its filter refuses more than the letter.
    typeInto(140, QStringLiteral("3a2"));
    EXPECT_EQ(form().TxtValor(140).text(), "2");
    // Box 144 drops the "x" and shows the digits it kept in parentheses, "(123)".
    typeInto(144, QStringLiteral("12x3"));
    EXPECT_EQ(form().TxtValor(144).text(), "(123)");
}

TEST_F(Frm7714Test, AssistedBoxOpensItsDetailFormAndTakesNoTyping) {
    chooseDeclarant();
    form().option(OptionGroup::optTipoRenta).choose(3);
    int opened = 0;
    // The callback runs when the assisted box opens its dialog; its return value becomes the
    // dialog's result.
    shell().queueForm([&](QDialog& dialog) {
        ++opened;
        EXPECT_TRUE(dialog.windowTitle().contains(QStringLiteral("133")))
            << dialog.windowTitle().toStdString();
        return 0;
    });
    ui::TextBox& box = form().TxtValor(133);
    box.setFocus();
    // A single key press is enough to open the detail form, and the key itself never reaches the
    // box text.
    QTest::keyClicks(&box, QStringLiteral("5"));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(box.text(), "");

    // Every assisted box opens its own form: 102 its lines, 107 its payers.
    for (const int n : {102, 107}) {
        QString title;
        shell().queueForm([&](QDialog& dialog) {
            title = dialog.windowTitle();
            return 0;
        });
        form().TxtValor(n).setFocus();
        QTest::keyClicks(&form().TxtValor(n), QStringLiteral("7"));
        EXPECT_TRUE(title.contains(QString::number(n))) << n << ": " << title.toStdString();
        EXPECT_EQ(form().TxtValor(n).text(), "") << n;
    }
    // Three forms in all (one each for boxes 133, 102 and 107), so nothing else in the test opened
    // a form.
    EXPECT_EQ(shell().forms().size(), 3U);
}

// What a detail form wrote into an assisted box stays: no key, cut or undo erases it; box 156 is
// the one whose Delete is allowed.
TEST_F(Frm7714Test, AssistedBoxesKeepTheirTotalAgainstEditingKeys) {
    chooseDeclarant();
    form().option(OptionGroup::optTipoRenta).choose(1);
    // Boxes 102 and 133 are filled through the engine, as a detail form would fill them. The
    // focused keystrokes below are then the only edits attempted.
    engine().setText(102, QStringLiteral("1,000"));
    engine().setText(133, QStringLiteral("(200)"));
    engine().setText(156, QStringLiteral("(300)"));
    for (int n : {102, 133}) {
        ui::TextBox& box = form().TxtValor(n);
        ASSERT_TRUE(box.isEnabled()) << n;
        box.setFocus();
        const QString before = box.text();
        // Every key is pressed on a fully selected box, so any key that deletes or replaces text
        // would act on the whole total.
        for (const auto& [key, modifiers] : testing::editingKeys()) {
            box.selectAll();
            QTest::keyClick(&box, key, modifiers);
            EXPECT_EQ(box.text(), before) << n << " key " << key;
        }
    }
    // Box 156 is the exception: a fully selected Delete empties it in the engine's store.
    form().TxtValor(156).selectAll();
    QTest::keyClick(&form().TxtValor(156), Qt::Key_Delete);
    EXPECT_EQ(engine().boxes().text(156), "");
}

TEST_F(Frm7714Test, ExemptIncomeQuestionWithYesAndNo) {
    chooseDeclarant();
    ui::OptionGroup& exonera = form().option(OptionGroup::optExonera);
    exonera.choose(1);
    EXPECT_TRUE(form().TxtValor(200).isEnabled());
    // loadText puts an amount behind option 1, which makes leaving that option ask the question.
    engine().loadText(200, QStringLiteral("1,000"));

    // The answer is queued first, because choose(0) asks the question right away.
    shell().queueAnswer(ui::Answer::No);
    exonera.choose(0);
    EXPECT_EQ(
        shell().messages().back().text,
        "Ya ha registrado datos en el asistente de la casilla 200. Si cambia se borrará esta información. "
        "¿Esta seguro?");
    // No refuses the change: the group stays on 1 and box 200 keeps its amount.
    EXPECT_EQ(exonera.chosen(), 1);
    EXPECT_EQ(form().TxtValor(200).text(), "1,000");

    shell().queueAnswer(ui::Answer::Yes);
    exonera.choose(0);
    EXPECT_EQ(exonera.chosen(), 0);
    EXPECT_EQ(form().TxtValor(200).text(), "");
    // Yes clears box 200 and also disables it, since option 0 closes the box.
    EXPECT_FALSE(form().TxtValor(200).isEnabled());
}

// The questions of the answers that delete what was recorded behind them: No keeps everything
// and "Si" chosen, Yes clears it.
TEST_F(Frm7714Test, OptionQuestionsWithYesAndNo) {
    // Each case sets up data behind one group's option 1 ("Si"), then answers No and Yes to the
    // question raised by choosing option 0.
    struct Case {
        OptionGroup group;
        const char* question;
        std::function<void()> record;       // with "Si" chosen
        std::function<bool()> recorded;     // what the question protects is there
        std::function<void()> afterCleared; // what Yes leaves
    };
    // Counts the co-owner rows stored in TMP_F7716CONDOMI, the data the co-owner question
    // protects.
    const auto coOwners = [this] {
        return database().scalar(QStringLiteral("SELECT COUNT(*) FROM TMP_F7716CONDOMI")).toInt();
    };
    const std::vector<Case> cases = {
        {OptionGroup::optExonera,
         "Ya ha registrado datos en el asistente de la casilla 200. Si cambia se borrará esta información. "
         "¿Esta seguro?",
         [this] { engine().setText(535, QStringLiteral("1,000")); },
         [this] { return form().TxtValor(200).text() == "1,000"; },
         [this] {
             EXPECT_EQ(engine().boxes().text(535), "");
             EXPECT_EQ(form().TxtValor(200).text(), "");
             EXPECT_FALSE(form().TxtValor(200).isEnabled());
             EXPECT_EQ(form().option(OptionGroup::optExonera).chosen(), 0);
         }},
        {OptionGroup::optInafecta,
         "Ya ha registrado datos en el asistente de la casilla 201. Si cambia se borrará esta información. "
         "¿Esta seguro?",
         [this] { engine().setText(530, QStringLiteral("500")); },
         [this] { return form().TxtValor(201).text() == "500"; },
         [this] {
             EXPECT_EQ(engine().boxes().text(530), "");
             EXPECT_EQ(form().TxtValor(201).text(), "");
             EXPECT_FALSE(form().TxtValor(201).isEnabled());
             EXPECT_EQ(form().option(OptionGroup::optInafecta).chosen(), 0);
         }},
        {OptionGroup::optCondomino,
         "Ya ha registrado condóminos. Si cambia se borrará esta información. ¿Esta seguro?",
         [this] {
             // The row is written straight to the table, and Get_Condominos reloads the grid from
             // it. That enables the co-owner button the recorded check looks at.
             database().execute(QStringLiteral("INSERT INTO TMP_F7716CONDOMI VALUES (1, '44556677')"), {});
             form().Get_Condominos();
         },
         [&] { return coOwners() == 1 && form().control(Control::cmdCondominio0)->isEnabled(); },
         [&] {
             EXPECT_EQ(coOwners(), 0);
             EXPECT_EQ(form().dbGridCon().rowCount(), 0);
             EXPECT_EQ(engine().controls().text(Control::lblNumSum), "0 Registro(s)");
             // Box 102 holds an amount: "No" stays the answer.
             EXPECT_EQ(form().option(OptionGroup::optCondomino).chosen(), 0);
             EXPECT_FALSE(form().control(Control::cmdCondominio0)->isEnabled());
         }},
    };
    chooseDeclarant();
    form().option(OptionGroup::optTipoRenta).choose(1);
    // Box 102 gets an amount and is left before the cases run, as in the co-owner grid test; the
    // co-owner case's final check depends on that amount.
    engine().setText(102, QStringLiteral("6,000"));
    engine().leaveBox(102);
    for (const Case& c : cases) {
        ui::OptionGroup& group = form().option(c.group);
        group.choose(1);
        c.record();
        // Asserted, so a case whose setup failed stops the test before the answers are checked
        // against missing data.
        ASSERT_TRUE(c.recorded()) << static_cast<int>(c.group);

        shell().queueAnswer(ui::Answer::No);
        group.choose(0);
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.question));
        EXPECT_EQ(shell().messages().back().icon, ui::Icon::Critical);
        EXPECT_EQ(shell().messages().back().title, captionFrm7714());
        // After No, the group is back on 1 and the recorded data is untouched.
        EXPECT_EQ(group.chosen(), 1) << static_cast<int>(c.group);
        EXPECT_TRUE(c.recorded()) << static_cast<int>(c.group);

        shell().queueAnswer(ui::Answer::Yes);
        group.choose(0);
        // Nothing is left in the queue, which shows the second choice asked again and took the
        // Yes.
        EXPECT_EQ(shell().pendingAnswers(), 0U);
        c.afterCleared();
    }
}

TEST_F(Frm7714Test, CustomFileAnswerBeforeAnIncomeType) {
    chooseDeclarant();
    struct Case {
        int answer;
        bool buttonEnabled;
    };
    // Both answers are tried before any income type is chosen.
    for (const Case c : {Case{1, false}, Case{0, true}}) {
        form().option(OptionGroup::optSom).choose(c.answer);
        EXPECT_EQ(shell().messages().back().text,
                  "Indique el tipo de renta (s) a declarar (dato ubicado en el rubro Identificación)");
        // The custom-file answer is refused while no income type is chosen: the message asks for
        // one and the group goes back to -1.
        EXPECT_EQ(form().option(OptionGroup::optSom).chosen(), -1) << c.answer;
        // The two answers leave the custom-file button in different states.
        EXPECT_EQ(form().Cmdgeneral(3).isEnabled(), c.buttonEnabled) << c.answer;
    }
}

// Leaving the identification tab runs the interactive identification checks: the first fault is
// shown and the tab comes back; a passing identification fixes the declarant.
TEST_F(Frm7714Test, LeavingIdentificationChecksIt) {
    // Switching tabs with no declarant chosen fails the identification checks. A critical message
    // is shown and the form returns to tab 0.
    form().tab7736().setCurrentIndex(3);
    ASSERT_FALSE(shell().messages().empty());
    EXPECT_EQ(shell().messages().back().icon, ui::Icon::Critical);
    EXPECT_EQ(form().tab7736().currentIndex(), 0);
    // The declarant list stays open and the help context stays on the identification page's value,
    // 1049.
    EXPECT_TRUE(form().control(Control::CmbRuc)->isEnabled());
    EXPECT_EQ(form().helpContextId(), 1049);

    chooseDeclarant();
    form().option(OptionGroup::OptRectifica).choose(0);
    form().option(OptionGroup::optTipoRenta).choose(1);
    form().option(OptionGroup::optSom).choose(0);
    shell().clearMessages();
    form().tab7736().setCurrentIndex(1);
    // The streamed front() is evaluated only when the assertion fails, that is, only when the list
    // is not empty.
    EXPECT_TRUE(shell().messages().empty()) << shell().messages().front().text.toStdString();
    EXPECT_EQ(form().tab7736().currentIndex(), 1);
    // A passing identification locks the declarant list and the income-type frame, and the help
    // context changes to 1066.
    EXPECT_FALSE(form().control(Control::CmbRuc)->isEnabled());
    EXPECT_FALSE(form().control(Control::fraTipoRenta)->isEnabled());
    EXPECT_EQ(form().helpContextId(), 1066);
}

// "V&alidar" lists the identification faults in the inconsistency report.
TEST_F(Frm7714Test, ValidarListsIdentificationFaults) {
    QString report;
    // The report dialog is identified by its object name, since the callback sees it only as a
    // QDialog.
    shell().queueForm([&](QDialog& dialog) {
        report = dialog.objectName();
        return 0;
    });
    form().Cmdgeneral(0).click();
    EXPECT_EQ(report, "FrmConsist");
    const QString lines = [] {
        // The faults are read from Mens.txt in the session's system folder and decoded as Latin-1.
        QFile file(installed_->session().sysPath + QStringLiteral("Mens.txt"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }();
    // Matching "Identificaci" leaves out the accented letter, so the check does not depend on how
    // that letter is encoded.
    EXPECT_TRUE(lines.contains(QStringLiteral("Identificaci"))) << lines.toStdString();
}

TEST_F(Frm7714Test, SalirAsksAboutAChangedReturn) {
    engine().setModificado(true);
    // Cancel leaves the form open; No, on the second click, closes it without saving.
    shell().queueAnswer(ui::Answer::Cancel);
    form().Cmdgeneral(2).click();
    EXPECT_EQ(shell().messages().back().text,
              "¿El formulario ha sido modificado, desea guardar los cambios?");
    EXPECT_TRUE(form().isVisible());
    shell().queueAnswer(ui::Answer::No);
    form().Cmdgeneral(2).click();
    EXPECT_FALSE(form().isVisible());
}

// Escape and the title bar's close leave as "&Salir" does: a changed return asks the save question.
TEST_F(Frm7714Test, EscapeAndTheTitleBarLeaveThroughSalir) {
    const std::pair<const char*, std::function<void()>> gestures[] = {
        {"Escape", [&] { QTest::keyClick(&form().TxtValor(100), Qt::Key_Escape); }},
        {"title bar", [&] { form().close(); }},
    };
    // Each gesture starts with reopen(), because the previous pass closed the form.
    for (const auto& [gesture, leave] : gestures) {
        SCOPED_TRACE(gesture);
        reopen();
        chooseDeclarant();
        form().option(OptionGroup::optTipoRenta).choose(3);
        // Typing a box marks the return as changed, so leaving has to ask the save question.
        typeInto(116, QStringLiteral("1000"));
        ASSERT_TRUE(engine().modificado());
        shell().clearMessages();
        shell().queueAnswer(ui::Answer::Cancel);
        leave();
        // Exactly one message, so the gesture asked once and did not also run a second exit path.
        ASSERT_EQ(shell().messages().size(), 1U);
        EXPECT_EQ(shell().messages().back().text,
                  "¿El formulario ha sido modificado, desea guardar los cambios?");
        EXPECT_TRUE(form().isVisible());
        // After Cancel, the typed amount is still stored.
        EXPECT_EQ(engine().boxes().text(116), "1,000");
        shell().queueAnswer(ui::Answer::No);
        leave();
        EXPECT_FALSE(form().isVisible());
        // Leaving with No still ends the dialog as Accepted.
        EXPECT_EQ(form().result(), QDialog::Accepted);
    }
}

// "&Salir" answered Yes saves; when the save's checks refuse, the form stays open and the next
// save that runs to its end closes it and clears the period.
TEST_F(Frm7714Test, ASaveRefusedOnLeavingClosesTheFormAtTheNextSave) {
    chooseDeclarant();
    // The return is marked changed without any income type chosen, so the save triggered by Yes
    // fails its checks.
    engine().setModificado(true);
    shell().queueAnswer(ui::Answer::Yes);
    form().Cmdgeneral(2).click();
    EXPECT_EQ(lastMessage(),
              "Indique el tipo de renta (s) a declarar (dato ubicado en el rubro Identificación)");
    EXPECT_TRUE(form().isVisible());
    // Both leave-flags stay set after the refused save; the next save is what closes the form.
    EXPECT_TRUE(form().bSalir());
    EXPECT_TRUE(form().bCerrarAlGrabar());
    EXPECT_EQ(engine().context().periodo, "2009");

    form().option(OptionGroup::optTipoRenta).choose(3);
    form().option(OptionGroup::optSom).choose(0);
    form().option(OptionGroup::OptRectifica).choose(0);
    // The general button 1 save now has an income type, a custom-file answer and a rectification
    // answer, so it runs to its end.
    form().Cmdgeneral(1).click();
    EXPECT_TRUE(lastMessage().startsWith("La información del formulario fue grabada"))
        << lastMessage().toStdString();
    EXPECT_FALSE(form().isVisible());
    EXPECT_EQ(engine().context().periodo, "");
}

// The lists show names, not the hidden columns their items carry after the padding.
TEST_F(Frm7714Test, ListsShowTheirItemsWithoutTheHiddenColumns) {
    auto* declarants = qobject_cast<ui::ComboBox*>(form().control(Control::CmbRuc));
    ASSERT_NE(declarants, nullptr);
    ASSERT_GE(declarants->ListCount(), 1);
    // itemText is what the list shows: the RUC, two spaces and the name.
    EXPECT_EQ(declarants->itemText(0), kRuc + QStringLiteral("  QUISPE MAMANI ROSA"));
    // List(0) returns the whole item, hidden columns included, which end in the value checked
    // here.
    EXPECT_TRUE(declarants->List(0).endsWith(QStringLiteral("060604")));
    auto* types = qobject_cast<ui::ComboBox*>(form().control(Control::cmbtipdoc301));
    ASSERT_NE(types, nullptr);
    ASSERT_GE(types->ListCount(), 2);
    EXPECT_EQ(types->itemText(1), QStringLiteral("06  -  REG. UNICO DE CONTRIBUYENTES"));
    // From character 67 onward the item holds its hidden columns, beyond the padded visible text.
    EXPECT_EQ(types->List(1).mid(67), QStringLiteral("11 5 1"));
}

// A new return starts with an empty status bar; choosing the declarant shows its number and name
// there and in the return's context.
TEST_F(Frm7714Test, TheDeclarantChosenShowsOnTheStatusBar) {
    // A standalone status bar is pre-filled with another declarant and period, so the emptying
    // checked inside the callback shows that opening a new return cleared it.
    controls::BarradeEstadoZEP barra;
    barra.setNumdoc(QStringLiteral("20100000001"));
    barra.setRazonsocial(QStringLiteral("OTRA S.A."));
    barra.setPeriodo_ejercicio(QStringLiteral("2009"));
    bool shown = false;
    shell().queueForm([&](QDialog& dialog) {
        shown = true;
        EXPECT_EQ(barra.numdoc(), "");
        EXPECT_EQ(barra.razonsocial(), "");
        // Opening the new return sets the bar's form field to "7724".
        EXPECT_EQ(barra.formulario(), "7724");
        EXPECT_EQ(barra.periodo_ejercicio(), "");
        auto& frm = dynamic_cast<Frm7714&>(dialog);
        EXPECT_EQ(frm.engine().context().nombre, "");
        auto* combo = qobject_cast<ui::ComboBox*>(frm.control(Control::CmbRuc));
        // The loop selects the last item that starts with kRuc; selecting it is what fills the bar
        // and the context.
        for (int i = 0; i < combo->ListCount(); ++i)
            if (combo->List(i).startsWith(kRuc))
                combo->setListIndex(i);
        EXPECT_EQ(barra.numdoc(), kRuc);
        // The bar and the context take the name with a comma, unlike the list's "QUISPE MAMANI
        // ROSA".
        EXPECT_EQ(barra.razonsocial(), "QUISPE MAMANI, ROSA");
        EXPECT_EQ(frm.engine().context().nombre, "QUISPE MAMANI, ROSA");
        return 0;
    });
    // abreNueva shows the dialog, which runs the queued callback; shown proves the callback ran.
    abreNueva(nullptr, installed_->session(), &barra);
    EXPECT_TRUE(shown);
}

// "&Grabar" saves through the engine: the outcome is the save's own message.
TEST_F(Frm7714Test, GrabarSavesTheReturn) {
    chooseDeclarant();
    form().option(OptionGroup::optTipoRenta).choose(3);
    form().option(OptionGroup::optSom).choose(0);
    form().option(OptionGroup::OptRectifica).choose(0);
    const std::size_t before = shell().messages().size();
    form().Cmdgeneral(1).click();
    ASSERT_GT(shell().messages().size(), before);
    EXPECT_TRUE(shell().messages().back().text.startsWith("La información del formulario fue grabada"))
        << shell().messages().back().text.toStdString();
    // Exactly one CAB row for the declarant's RUC, so the save wrote the header once.
    const QVariant saved = installed_->database().scalar(
        QStringLiteral("SELECT COUNT(*) FROM [CAB] WHERE [DOC_ID_D] = ?"), {kRuc});
    EXPECT_EQ(saved.toInt(), 1);
}

// Deleting a co-owner changes the return, so leaving asks whether to save it.
TEST_F(Frm7714Test, DeletingACoOwnerMarksTheReturnChanged) {
    // The co-owner row is written before the form reads it, as if the return were opened with it.
    installed_->database().execute(
        QStringLiteral("INSERT INTO [TMP_F7716CONDOMI] ([tip_doc_con], [num_ruc]) VALUES ('1', '44556677')"),
        {});
    {
        // As a return with co-owners opens: their frame enabled and "Si" chosen.
        const ReturnEngine::LoadScope loading(engine());
        engine().controls().setEnabled(Control::fraCondominios, true);
        engine().choose(OptionGroup::optCondomino, 1);
    }
    // Get_Condominos reloads the grid and the count label from the table after the scope has
    // ended.
    form().Get_Condominos();
    EXPECT_EQ(form().dbGridCon().rowCount(), 1);
    EXPECT_EQ(engine().controls().text(Control::lblNumSum), "1 Registro(s)");
    EXPECT_FALSE(engine().modificado());

    // The delete confirmation is answered Yes before the click that asks it.
    shell().queueAnswer(ui::Answer::Yes);
    auto* eliminar = qobject_cast<QPushButton*>(form().control(Control::cmdCondominio1));
    ASSERT_NE(eliminar, nullptr);
    ASSERT_TRUE(eliminar->isEnabled());
    eliminar->click();
    EXPECT_EQ(shell().messages().back().title, "Eliminar condómino");
    EXPECT_EQ(form().dbGridCon().rowCount(), 0);
    // Deleting a row marks the return as changed, and the co-owner answer is reset to no choice,
    // -1.
    EXPECT_TRUE(engine().modificado());
    EXPECT_EQ(form().option(OptionGroup::optCondomino).chosen(), -1);
}

// "Archivo personalizado" opens the import form once the identification allows it.
TEST_F(Frm7714Test, CustomFileButtonOpensTheImport) {
    chooseDeclarant();
    form().option(OptionGroup::optTipoRenta).choose(3);
    // Answer 1, given after an income type, enables the custom-file button.
    form().option(OptionGroup::optSom).choose(1);
    ASSERT_TRUE(form().Cmdgeneral(3).isEnabled());
    QString opened;
    shell().queueForm([&](QDialog& dialog) {
        opened = dialog.objectName();
        return 0;
    });
    form().Cmdgeneral(3).click();
    EXPECT_EQ(opened, "frmSombra");
}

} // namespace
} // namespace returnform::window
