/*
 * Opens saved and sent returns in the return form's window the way the program's entry point does,
 * then checks what the window shows and allows. The fixture puts the declarant in CONT, and each
 * subclass writes a return's rows straight into the database: DET, CAB and the co-owner and
 * dividend tables for a saved return, or a header, boxes and H-prefixed history rows per
 * correlative for a sent one. Each test then calls open, which builds a ReturnEngine, runs
 * CargaDeclaracion on it and shows a Frm7714 over that engine with the load's captions. Assertions
 * read boxes, grids, labels, enabled states, and the messages and queued forms recorded by the
 * test shell.
 */
#include "app/check_digits.h"
#include "details/income/windows/frm_otrasdet.h"
#include "details/income/windows/frm_ret.h"
#include "details/income/windows/frm_ret_cab.h"
#include "details/income/windows/frm_ret_det.h"
#include "platform/ui/bound_grid.h"
#include "platform/ui/option_group.h"
#include "returnform/load/carga.h"
#include "tests/returnwindow/window_fixture.h"
#include "tests/support/sent_return.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// Saved and sent returns opened in the return form's window.
namespace returnform::window {
namespace {

using testing::rucDe;

// All identifiers pass through rucDe, so the values the assertions expect are exactly the ones
// stored in the tables.
const QString kRuc = rucDe(QStringLiteral("1040404040"));
// The co-owner: it appears on both sides of the saved co-ownership rows and is the number the
// second sending's grid shows.
const QString kOtro = rucDe(QStringLiteral("1050505050"));
// The paying entity of every dividend row, in both the saved and the sent returns.
const QString kPagadora = rucDe(QStringLiteral("2050000001"));
// The caption the load hands to lblVentas4. It is checked for a saved return, for a sent return
// and through the entry point.
const QString kCaption507 =
    QStringLiteral("Deducción (20% del monto consignado en la casilla 107 - Máximo S/ 85,200)");

class OpenReturnTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Declarant row, document type 6. The surname and the two given names come back later as
        // boxes 801 ("QUISPE") and 803 ("ROSA ELENA", the given names joined by a space).
        insert("CONT",
               {"Tip_doc_d", "Doc_id_d", "Tipo_Ingreso", "Apellido_p", "Apellido_m", "Nombre_1", "nombre_2"},
               {6, kRuc, 2, "QUISPE", "MAMANI", "ROSA", "ELENA"});
    }
    void TearDown() override {
        // The window was built on a reference to the engine, so it is released first.
        form_.reset();
        engine_.reset();
    }

    // Builds one parameterised INSERT with bracketed column names and one placeholder per column,
    // so values must match columns in count and order. For example, insert("CAB", {"a", "b"}, ...)
    // gives "INSERT INTO [CAB] ([a], [b]) VALUES (?, ?)".
    void insert(const char* table, std::initializer_list<const char*> columns, QVariantList values) {
        QStringList names;
        QStringList marks;
        for (const char* c : columns) {
            names << QStringLiteral("[%1]").arg(QLatin1String(c));
            marks << QStringLiteral("?");
        }
        db().execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                         .arg(QLatin1String(table), names.join(u", "), marks.join(u", ")),
                     values, db::OnRowError::FailWhole);
    }
    // A box row of the saved return, or of a sending when a correlative is given.
    void box(const char* casilla, const char* valor, const char* correl = nullptr) {
        // With a correlative, the row goes to that sending through insertSentBox. Otherwise it
        // becomes a DET row of period 2009, form 7724, week 0. Amounts are stored as text, like
        // names.
        if (correl)
            testkit::insertSentBox(db(), kRuc, correl, casilla, QString::fromUtf8(valor));
        else
            insert("DET", {"tip_doc_d", "DOC_ID_D", "PERIODO", "FORMULARIO", "SEMANA", "Casilla", "I_VALOR"},
                   {6, kRuc, "2009", "7724", 0, casilla, QString::fromUtf8(valor)});
    }
    // Used to check that the working tables were filled with this return's rows only.
    qlonglong count(const char* table) {
        return db()
            .scalar(QStringLiteral("SELECT count(*) FROM [%1]").arg(QLatin1String(table)))
            .toLongLong();
    }

    // What the entry point does, keeping the engine and the window for the test.
    void open(const ReturnToLoad& ret) {
        // Both the load and the window work on this engine, so it is made first. The load's
        // captions reach the window before it is shown, and the window is made active so that
        // setFocus and typing in the tests act on it.
        engine_ = std::make_unique<ReturnEngine>(ReturnContextOn(installed_.session()),
                                                 std::make_shared<ShellPrompts>(captionFrm7714()));
        const LoadResult loaded = CargaDeclaracion(*engine_, ret);
        form_ = std::make_unique<Frm7714>(*engine_);
        form_->setCaptions(loaded.captions);
        form_->show();
        QApplication::setActiveWindow(form_.get());
    }
    ReturnToLoad segundoEnvio() const {
        // The second sending: correlative "002" with order number "12345678" and "55443322". The
        // read-only test expects txtOrden to show the order number and txtVerifica to show the
        // check digits computed from the two values.
        return ReturnToLoad::enviada(kRuc, QStringLiteral("002"), QStringLiteral("12345678"),
                                     QStringLiteral("55443322"));
    }

    db::Database& db() { return installed_.database(); }
    ui::TestShell& shell() { return installed_.shell(); }
    Frm7714& form() { return *form_; }
    ReturnEngine& engine() { return *engine_; }
    template <typename Widget = QWidget> Widget* child(const char* name) {
        auto* found = form().findChild<Widget*>(QString::fromLatin1(name));
        // A missing child records a failure naming it, and the lookup result is still returned as
        // found.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Reads only ui::TextBox controls. Any other control adds a failure and yields an empty string
    // instead of a failed cast.
    QString text(Control c) {
        QWidget* w = form().control(c);
        if (auto* box = qobject_cast<ui::TextBox*>(w))
            return box->text();
        ADD_FAILURE() << "not a text box";
        return {};
    }
    // Yields null when the control is not a push button.
    QPushButton* button(Control c) { return qobject_cast<QPushButton*>(form().control(c)); }

    // Supplies the database, the session and the test shell. engine_ and form_ stay null until
    // open runs.
    InstalledDatabase installed_;
    std::unique_ptr<ReturnEngine> engine_;
    std::unique_ptr<Frm7714> form_;
};

// A return saved with its names and e-mail in pieces, work income in box 108, answers, a
// dividend and a co-owner.
class SavedReturnTest : public OpenReturnTest {
protected:
    void SetUp() override {
        OpenReturnTest::SetUp();
        // Text boxes are stored in pieces that the window joins: 817 with 827, 818 with 891 (the
        // trailing space of "COMERCIAL LIMA " is kept), and e-mail 580, 581 and 582. Box 108 =
        // 2500 is the work income that boxes 509 to 512 are expected to follow.
        for (const auto& [casilla, valor] :
             std::vector<std::pair<const char*, const char*>>{{"817", "TRANSPORTES AND"},
                                                              {"827", "INOS DEL SUR"},
                                                              {"818", "COMERCIAL LIMA "},
                                                              {"891", "NORTE SAC"},
                                                              {"117", "300"},
                                                              {"580", "rosa.quispe.mam"},
                                                              {"581", "ani@correo.com."},
                                                              {"582", "pe"},
                                                              {"108", "2500"},
                                                              {"100", "12000"},
                                                              {"118", "1000"},
                                                              {"171", "3"},
                                                              {"871", "0"},
                                                              {"554", "0"},
                                                              {"028", "014455667"}})
            box(casilla, valor);
        // Header row of the same period, form and week as the DET boxes.
        insert("CAB", {"tip_doc_d", "DOC_ID_D", "PERIODO", "FORMULARIO", "SEMANA"},
               {6, kRuc, "2009", "7724", 0});
        // Two co-ownership rows, kRuc naming kOtro and kOtro naming kRuc. The test expects one row
        // in the working table, the one declared under kRuc.
        insert("F7716CONDOMI", {"tip_doc_d", "doc_id_d", "periodo", "formulario", "tip_doc_con", "num_RUC"},
               {6, kRuc, "2009", "7724", 6, kOtro});
        insert("F7716CONDOMI", {"tip_doc_d", "doc_id_d", "periodo", "formulario", "tip_doc_con", "num_RUC"},
               {6, kOtro, "2009", "7724", 6, kRuc});
        // One dividend: 1000 distributed and 41 retained. The total label shows it as "1,000".
        insert("F7712DIVIDEND",
               {"tip_doc_d", "doc_id_d", "periodo", "formulario", "num_RUC", "des_entpagadora",
                "fec_retenida", "mto_distribuido", "mto_retenido"},
               {6, kRuc, "2009", "7724", kPagadora, "EMPRESA SA", "2009-03-15", "1000", "41"});
    }
};

TEST_F(SavedReturnTest, ShowsItsRowsBoxesStatesAndCaptions) {
    open(ReturnToLoad::guardada(kRuc));

    // The working tables hold this return's rows only, and the grids show them.
    EXPECT_EQ(count("TMP_F7716CONDOMI"), 1);
    EXPECT_EQ(count("TMP_F7712DIVID"), 1);
    EXPECT_EQ(form().dbGridCon().rowCount(), 1);
    // Column 1 holds the co-owner's number, so it shows kOtro rather than the declarant.
    EXPECT_EQ(form().dbGridCon().text(1), kOtro);
    EXPECT_EQ(child<QLabel>("lblNumSum")->text(), "1 Registro(s)");
    EXPECT_EQ(form().Grid_Dividendos().rowCount(), 1);
    EXPECT_EQ(child<QLabel>("LblCtd_Retenciones")->text(), "Cantidad de Retenciones: 1");
    EXPECT_EQ(child<QLabel>("lblTotal_Distribuido")->text(), "1,000");

    // The boxes: pieces joined, amounts formatted, the work-income boxes recomputed.
    EXPECT_EQ(form().TxtValor(817).text(), "TRANSPORTES ANDINOS DEL SUR");
    EXPECT_EQ(form().TxtValor(818).text(), "COMERCIAL LIMA NORTE SAC");
    EXPECT_EQ(text(Control::TxtMail), "rosa.quispe.mamani@correo.com.pe");
    EXPECT_EQ(text(Control::TxtTelefono), "014455667");
    // 108 = 2500 is shown formatted as "2,500". Boxes 509 and 510 repeat it, 511 shows it negative
    // in parentheses, and 512 comes to 0.
    EXPECT_EQ(form().TxtValor(108).text(), "2,500");
    EXPECT_EQ(form().TxtValor(509).text(), "2,500");
    EXPECT_EQ(form().TxtValor(510).text(), "2,500");
    EXPECT_EQ(form().TxtValor(511).text(), "(2,500)");
    EXPECT_EQ(form().TxtValor(512).text(), "0");
    EXPECT_EQ(form().TxtValor(118).text(), "1,000");
    EXPECT_EQ(form().TxtValor(801).text(), "QUISPE");
    EXPECT_EQ(form().TxtValor(803).text(), "ROSA ELENA");
    // An opened return shows its declarant in a text box, not in the declarant combo.
    EXPECT_EQ(text(Control::TxtNumRuc), kRuc);
    EXPECT_TRUE(form().control(Control::TxtNumRuc)->isVisible());
    EXPECT_FALSE(form().control(Control::CmbRuc)->isVisible());
    // A hidden field takes its label with it.
    for (const QLabel* label : form().findChildren<QLabel*>()) {
        // Only labels bound to a hidden buddy are checked.
        if (label->buddy() && label->buddy()->isHidden()) {
            EXPECT_TRUE(label->isHidden()) << label->text().toStdString();
        }
    }

    // States: 117 positive opens the Amazon rows, 108 the fourth-category rows; the answers are
    // chosen and the income type of a return that does not rectify is locked.
    EXPECT_TRUE(form().TxtValor(817).isEnabled());
    EXPECT_TRUE(form().TxtValor(822).isEnabled());
    EXPECT_TRUE(form().control(Control::cmbtipdoc224)->isEnabled());
    EXPECT_TRUE(form().control(Control::fraCondominios)->isEnabled());
    // The stored answers put the income-type group on option 3 and the rectification group on
    // option 0.
    EXPECT_EQ(form().option(OptionGroup::optTipoRenta).chosen(), 3);
    EXPECT_EQ(form().option(OptionGroup::OptRectifica).chosen(), 0);
    EXPECT_FALSE(form().control(Control::fraTipoRenta)->isEnabled());
    EXPECT_FALSE(form().TxtValor(140).isEnabled());
    EXPECT_TRUE(form().Cmdgeneral(0).isEnabled());
    EXPECT_TRUE(form().control(Control::CmdDividendos0)->isEnabled());

    EXPECT_EQ(child<QLabel>("lblVentas4")->text(), kCaption507);
    // The closing-balance captions carry the return's period, 2009.
    EXPECT_EQ(child<QLabel>("Label17")->text(), "Total Saldo al 31/12/2009");
    EXPECT_EQ(form().TDBGrid1().model()->headerData(8, Qt::Horizontal).toString(), "Saldo al 31/12/2009");

    // Freshly opened the return counts as unchanged: leaving asks nothing.
    EXPECT_FALSE(engine().modificado());
    // An unchanged message count after clicking Cmdgeneral(2) means no question was asked before
    // the window closed.
    const std::size_t before = shell().messages().size();
    form().Cmdgeneral(2).click();
    EXPECT_EQ(shell().messages().size(), before);
    EXPECT_FALSE(form().isVisible());
}

// The entry point opens the form modally on the return.
TEST_F(SavedReturnTest, TheEntryPointOpensTheSavedReturn) {
    QString shown;
    QString caption;
    // The shell runs this callback while the modal window is open, which is the only time its
    // values can be read. Returning 0 ends the dialog.
    shell().queueForm([&](QDialog& dialog) {
        auto& f = dynamic_cast<Frm7714&>(dialog);
        shown = f.TxtValor(108).text();
        caption = f.findChild<QLabel*>(QStringLiteral("lblVentas4"))->text();
        EXPECT_FALSE(f.engine().modificado());
        return 0;
    });
    abreDeclaracion(nullptr, installed_.session(), ReturnToLoad::guardada(kRuc));
    EXPECT_EQ(shown, "2,500");
    // The load's captions reach the form.
    EXPECT_EQ(caption, kCaption507);
    // Zero pending forms shows that the queued callback was used, so the window really opened.
    EXPECT_EQ(shell().pendingForms(), 0U);
}

// A return sent twice; the second sending is opened.
class SentReturnTest : public OpenReturnTest {
protected:
    void SetUp() override {
        OpenReturnTest::SetUp();
        // Both sendings get their own header, boxes, co-owner and dividend. They differ in box 108
        // (900 against 2500), the co-owner, and the dividend (1000/41 against 2500/103), so each
        // test can tell which sending was loaded.
        for (const testkit::Sending& sending : {testkit::kFirstSending, testkit::kSecondSending}) {
            const char* correl = sending.correl;
            // Correlatives are compared as text.
            const bool second = QLatin1String(correl) == QLatin1String(testkit::kSecondSending.correl);
            testkit::insertSentHeader(db(), kRuc, sending);
            box("108", second ? "2500" : "900", correl);
            box("100", "1000", correl);
            box("171", "3", correl);
            box("871", "0", correl);
            box("554", "0", correl);
            insert(
                "HF7716CONDOMI",
                {"tip_doc_d", "doc_id_d", "periodo", "formulario", "Correl", "tip_doc_con", "num_RUC"},
                {6, kRuc, "2009", "7724", correl, 6, second ? kOtro : rucDe(QStringLiteral("1060606060"))});
            insert("HF7712DIVIDEND",
                   {"tip_doc_d", "doc_id_d", "periodo", "formulario", "Correl", "num_RUC", "des_entpagadora",
                    "fec_retenida", "mto_distribuido", "mto_retenido"},
                   {6, kRuc, "2009", "7724", correl, kPagadora, "EMPRESA SA",
                    second ? "2009-04-20" : "2009-03-15", second ? "2500" : "1000", second ? "103" : "41"});
        }
    }
};

TEST_F(SentReturnTest, ShowsItsOwnSendingReadOnly) {
    open(segundoEnvio());
    // The loaded context is marked as sent.
    EXPECT_TRUE(engine().context().enviada);
    EXPECT_EQ(count("TMP_F7716CONDOMI"), 1);
    EXPECT_EQ(form().dbGridCon().text(1), kOtro);
    EXPECT_EQ(form().Grid_Dividendos().rowCount(), 1);
    // Column 4 shows the retained amount, which is 103 only in the second sending.
    EXPECT_EQ(form().Grid_Dividendos().text(4), "103");
    EXPECT_EQ(form().TxtValor(108).text(), "2,500");
    EXPECT_EQ(form().TxtValor(511).text(), "(2,500)");
    EXPECT_EQ(text(Control::txtOrden), "12345678");
    EXPECT_EQ(text(Control::txtVerifica),
              app::CalculaVerificador(QStringLiteral("55443322"), QStringLiteral("12345678")));
    EXPECT_TRUE(form().control(Control::txtOrden)->isVisible());
    // The payment method cannot be changed either.
    EXPECT_FALSE(form().findChild<QWidget*>(QStringLiteral("FormaDePagoZEP1"))->isEnabled());
    EXPECT_TRUE(form().control(Control::txtOrden)->isEnabled());
    EXPECT_EQ(child<QLabel>("lblVentas4")->text(), kCaption507);

    // Typing into a box changes nothing; an assisted box only opens its detail form to look at.
    for (int n : {100, 116, 509}) {
        ui::TextBox& box = form().TxtValor(n);
        EXPECT_FALSE(box.isEnabled()) << n;
        const QString before = box.text();
        QTest::keyClicks(&box, QStringLiteral("7"));
        EXPECT_EQ(box.text(), before) << n;
        EXPECT_EQ(engine().boxes().text(n), before) << n;
    }
    QTest::keyClicks(form().control(Control::TxtTelefono), QStringLiteral("7"));
    EXPECT_EQ(text(Control::TxtTelefono), "");
    bool readOnly = false;
    // dynamic_cast gives null for any other dialog, so readOnly becomes true only if the detail
    // list opened with its dividend button off.
    shell().queueForm([&](QDialog& dialog) {
        auto* list = dynamic_cast<details::income::FrmRet*>(&dialog);
        readOnly = list && !list->CmdDividendos(0)->isEnabled();
        return 0;
    });
    // Typing into the focused assisted box opens its detail form instead of changing the box.
    // While focused the box shows the bare "2500", and the engine still holds 511 as "(2,500)".
    form().TxtValor(108).setFocus();
    QTest::keyClicks(&form().TxtValor(108), QStringLiteral("7"));
    EXPECT_EQ(shell().pendingForms(), 0U);
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(form().TxtValor(108).text(), "2500") << "its editing form while focused";
    EXPECT_EQ(engine().boxes().text(511), "(2,500)");

    // The buttons that would change the return are off; "&Grabar" keeps the order number.
    EXPECT_FALSE(form().Cmdgeneral(0).isEnabled());
    EXPECT_TRUE(form().Cmdgeneral(1).isEnabled());
    EXPECT_TRUE(form().Cmdgeneral(2).isEnabled());
    EXPECT_FALSE(form().Cmdgeneral(3).isEnabled());
    for (Control c : {Control::CmdDividendos0, Control::CmdDividendos1, Control::CmdDividendos2,
                      Control::cmdFideicomisos3, Control::cmdFideicomisos4, Control::cmdFideicomisos5,
                      Control::cmdCondominio0, Control::cmdCondominio1})
        EXPECT_FALSE(button(c)->isEnabled()) << static_cast<int>(c);
    // Option 1 of each answer group is disabled.
    for (OptionGroup g :
         {OptionGroup::OptRectifica, OptionGroup::optCondomino, OptionGroup::optExonera, OptionGroup::optSom})
        EXPECT_FALSE(form().option(g).option(1)->isEnabled()) << static_cast<int>(g);

    // A double click on a grid opens nothing.
    const std::size_t forms = shell().forms().size();
    // The doubleClick signal is emitted directly, so the check does not depend on where a click
    // would land.
    emit form().Grid_Dividendos().doubleClick();
    emit form().TDBGrid1().doubleClick();
    EXPECT_EQ(shell().forms().size(), forms);

    // Nothing typed: leaving asks nothing.
    const std::size_t before = shell().messages().size();
    form().Cmdgeneral(2).click();
    EXPECT_EQ(shell().messages().size(), before);
    EXPECT_FALSE(form().isVisible());
}

// The assisted boxes stay open in the view so that their forms can be looked at; no editing key
// changes them.
TEST_F(SentReturnTest, EditingKeysLeaveTheOpenBoxesAlone) {
    // Boxes added to sending "002" before opening. With them, box 200 is open in the view
    // alongside 108.
    box("560", "1", "002");
    box("535", "700", "002");
    box("200", "700", "002");
    open(segundoEnvio());
    for (int n : {108, 200}) {
        ui::TextBox& box = form().TxtValor(n);
        ASSERT_TRUE(box.isEnabled()) << n;
        box.setFocus();
        const QString before = box.text();
        // Each editing key is tried twice: once with the whole text selected, once with the cursor
        // at the start.
        for (const auto& [key, modifiers] : testing::editingKeys()) {
            box.selectAll();
            QTest::keyClick(&box, key, modifiers);
            EXPECT_EQ(box.text(), before) << n << " key " << key;
            box.setCursorPosition(0);
            QTest::keyClick(&box, key, modifiers);
            EXPECT_EQ(box.text(), before) << n << " key " << key;
        }
    }
}

// The order number is what a sent return takes: typing it marks it, and leaving asks.
TEST_F(SentReturnTest, TheOrderNumberCanBeTypedAndLeavingAsksAboutIt) {
    open(segundoEnvio());
    auto* orden = qobject_cast<ui::TextBox*>(form().control(Control::txtOrden));
    ASSERT_NE(orden, nullptr);
    orden->setFocus();
    // The cursor goes to the end so "9x" appends. Only the 9 stays, giving "123456789".
    orden->setCursorPosition(static_cast<int>(orden->text().size()));
    QTest::keyClicks(orden, QStringLiteral("9x"));
    EXPECT_EQ(text(Control::txtOrden), "123456789");
    // The change reaches the engine's control text and sets cambioOrden.
    EXPECT_EQ(engine().controls().text(Control::txtOrden), "123456789");
    EXPECT_TRUE(engine().context().cambioOrden);

    // Answering No still closes the window, after the order-changed question.
    shell().queueAnswer(ui::Answer::No);
    form().Cmdgeneral(2).click();
    EXPECT_EQ(shell().messages().back().text, " El número de orden ha cambiado. ¿Desea guardar los cambios?");
    EXPECT_FALSE(form().isVisible());
}

TEST_F(SentReturnTest, ARecoveryViewAlsoLocksGrabarAndTheOrderNumber) {
    ReturnToLoad recovery = segundoEnvio();
    // recupera turns the sent view into a recovery view. This also disables Grabar, the order
    // number and the check digits.
    recovery.recupera = true;
    open(recovery);
    EXPECT_FALSE(form().Cmdgeneral(1).isEnabled());
    EXPECT_FALSE(form().control(Control::txtOrden)->isEnabled());
    EXPECT_FALSE(form().control(Control::txtVerifica)->isEnabled());
}

TEST_F(SentReturnTest, TheFirstSendingShowsItsOwnValues) {
    // First sending: "001" with order number "8765". A number that short gets no check digits, so
    // txtVerifica stays empty.
    open(ReturnToLoad::enviada(kRuc, QStringLiteral("001"), QStringLiteral("8765"),
                               QStringLiteral("11223344")));
    EXPECT_EQ(form().TxtValor(108).text(), "900");
    EXPECT_EQ(form().dbGridCon().text(1), rucDe(QStringLiteral("1060606060")));
    EXPECT_EQ(form().Grid_Dividendos().text(4), "41");
    EXPECT_EQ(text(Control::txtVerifica), "") << "an order number under 8 characters has no check digits";
}

} // namespace
} // namespace returnform::window
