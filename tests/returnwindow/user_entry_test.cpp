/*
 * Drives the return's detail dialogs and main form as a user would, through focus, keys and
 * clicks, and checks what is painted on screen and what is stored. Modal dialogs are handled by
 * handlers queued on the test shell before the call that opens them. Each handler receives the
 * dialog, acts on it and returns the dialog's result, and the queue must be empty after each
 * opener. Dialogs that need no shell are built directly and shown. The fixture empties the detail
 * tables and resets two parameters before each test, so row counts and list contents start from a
 * known state.
 */
#include "app/windows/frm_bancos.h"
#include "details/boxes/windows/box_windows.h"
#include "details/boxes/windows/entry.h"
#include "details/common/engine_sink.h"
#include "details/common/windows/list_window.h"
#include "details/income/grids/grid_totals.h"
#include "details/income/grids/windows/entry.h"
#include "details/income/grids/windows/grid_dialogs.h"
#include "details/income/windows/frm_otrasdet.h"
#include "details/income/windows/frm_ret.h"
#include "details/income/windows/frm_ret_cab.h"
#include "details/income/windows/frm_ret_det.h"
#include "details/payments/pagos.h"
#include "details/payments/windows/entry.h"
#include "details/payments/windows/pagos_window.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/option_group.h"
#include "platform/ui/tab_control.h"
#include "tests/details/help_f1.h"
#include "tests/returnwindow/window_fixture.h"
#include "tests/support/painted_contrast.h"

#include <QComboBox>
#include <QPushButton>
#include <functional>

// What a user meets in the detail forms: locked values that read, amounts typed over their
// placeholder, lists in words, keys that answer.
namespace returnform::window {
namespace {

using testing::Frm7714Test;
using testing::rucDe;
namespace grids = details::income::grids;
namespace income = details::income;
namespace payments = details::payments;

// The contrast of a field's text against its background, as it is painted inside its frame. Of
// a list, the left part only, so that its arrow does not count as text.
double textContrast(QWidget& field) {
    // For a combo box only the left seven tenths of its width are measured, so the drop-down arrow
    // is left out: a list 200 pixels wide gives 140. Other fields use their full width.
    const int width = qobject_cast<QComboBox*>(&field) ? field.width() * 7 / 10 : field.width();
    // The rectangle is inset 3 pixels on every side to skip the frame. For example, a width of 140
    // and a height of 24 give a 134 by 18 area starting at (3,3).
    return testkit::paintedContrast(field, QRect(3, 3, width - 6, field.height() - 6));
}

// The value of every locked field is there and reads.
void expectReadable(const char* form, const std::vector<std::pair<const char*, QWidget*>>& fields) {
    // Each field must exist, be disabled and have a painted contrast of at least 4.5. The form and
    // field names go into every failure message.
    for (const auto& [name, field] : fields) {
        ASSERT_NE(field, nullptr) << form << " " << name;
        EXPECT_FALSE(field->isEnabled()) << form << " " << name;
        EXPECT_GE(textContrast(*field), 4.5) << form << " " << name;
    }
}

// Makes the form the active window and lets pending events run, so that focus changes and key
// clicks sent afterwards reach it.
void activa(QWidget& form) {
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
}

class UserEntryTest : public Frm7714Test {
protected:
    void SetUp() override {
        Frm7714Test::SetUp();
        // Empties the payment, trust and return-detail work tables, on top of those the base
        // fixture empties, so each test starts without stored rows.
        for (const char* table : {"TMP_F7716PAGOS", "TMP_F7716FIDEI", "TMP_F7718RETCAB", "TMP_F7716RETDET"})
            database().execute(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(table)), {});
        // Each parameter is deleted before it is inserted, so repeated runs leave exactly one row
        // for each. The first function text is padded to 69 characters before its last character.
        installed_->deleteParam(QStringLiteral("678"));
        installed_->insertParam(QStringLiteral("678"), QStringLiteral("1"),
                                QStringLiteral("DINERO").leftJustified(69) + QStringLiteral("1"));
        installed_->deleteParam(QStringLiteral("679"));
        installed_->insertParam(QStringLiteral("679"), QStringLiteral("2"), QStringLiteral("DE GARANTIA"));
    }

    // Builds a grid-dialog context on the test's engine. It is new by default, or set to modify a
    // given stored row. The date is fixed so that date checks do not depend on the day the test
    // runs.
    grids::GridContext grid(details::Modo modo = details::Modo::Nuevo,
                            std::optional<details::StoredRow> fila = {}) {
        grids::GridContext c;
        c.modo = modo;
        c.fila = std::move(fila);
        c.engine = &engine();
        c.today = [] { return QDate(2010, 3, 15); };
        return c;
    }
    // Copies the first row of a table into a column-to-value map, which is what the grid dialogs
    // take for modification. The table must hold at least one row.
    details::StoredRow firstRow(const QString& table) {
        const db::Recordset rs = database().query(QStringLiteral("SELECT * FROM [%1]").arg(table));
        details::StoredRow row;
        for (int c = 0; c < rs.columnCount(); ++c)
            row.insert(rs.columns().at(c), rs.value(0, c));
        return row;
    }
    // Finds the list index whose code equals the given one as an integer after trimming, so a
    // stored " 06" matches "6". With no match the test fails and -1 is returned.
    static int itemOf(const ui::ComboBox* combo, const QString& code) {
        for (int i = 0; i < combo->ListCount(); ++i)
            if (combo->ItemCode(i).trimmed().toInt() == code.toInt())
                return i;
        ADD_FAILURE() << "no item " << code.toStdString();
        return -1;
    }
    // A trust stored through its dialog, as the user enters one.
    void storeTrust() {
        // The handler sets each list and number of the trust dialog and its balance, presses the
        // first command button, then returns whatever result the dialog ended with.
        shell().queueForm([&](QDialog& form) {
            auto& d = dynamic_cast<grids::FrmFide7716&>(form);
            using L = grids::Fide7716Detalle::Lista;
            d.combo(L::Fiduciario)->setListIndex(itemOf(d.combo(L::Fiduciario), QStringLiteral("6")));
            d.TxtNumDoc()->setText(rucDe(QStringLiteral("2050000001")));
            d.combo(L::Fideicomitente)->setListIndex(itemOf(d.combo(L::Fideicomitente), QStringLiteral("1")));
            d.TxtNumDoc1()->setText(QStringLiteral("12345678"));
            d.combo(L::Patrimonio)->setListIndex(itemOf(d.combo(L::Patrimonio), QStringLiteral("1")));
            d.combo(L::Fideicomiso)->setListIndex(itemOf(d.combo(L::Fideicomiso), QStringLiteral("2")));
            d.TxtMtoSaldo()->setText(QStringLiteral("1500.5"));
            d.CmdFideicomiso(0)->click();
            return d.result();
        });
        // Opening the dialog in new mode runs the handler queued above.
        grids::abreFrmFide7716(grid());
    }
};

// Every form that locks fields shows their values in dark text on the grey: the keys of a payment
// being modified, the lines of a sent return's line forms, the keys of the grid dialogs.
TEST_F(UserEntryTest, LockedFieldsShowTheirValuesReadably) {
    // The sink links the payment list to the engine's boxes.
    details::EngineBoxSink sink(engine());
    // Each entry stores or sets the data a form needs, queues handlers for the dialogs it will
    // open, and opens it. The handlers check the locked fields and then cancel.
    const std::vector<std::pair<const char*, std::function<void()>>> forms = {
        {"payment being modified",
         [&] {
             // The period is stored as 200904, year first. The detail form is expected to show it
             // as 04/2009.
             database().execute(QStringLiteral(
                 "INSERT INTO TMP_F7716PAGOS (casilla, per_tri, num_for, num_ord, fec_pago, mto_trib, "
                 "mto_tot_pag, ind_importa) VALUES ('133', '200904', '7744', '55', '2009-05-15', '10.00', "
                 "'10.00', '0')"));
             // Handlers run in queue order: first the list window, whose CmdITF(1) leads to the
             // detail form handled next.
             shell().queueForm([&](QDialog& form) {
                 dynamic_cast<details::ListWindow&>(form).CmdITF(1)->click();
                 return QDialog::Accepted;
             });
             shell().queueForm([&](QDialog& form) {
                 auto& d = dynamic_cast<payments::PagosDetWindow&>(form);
                 EXPECT_EQ(d.MkePeriodo()->text(), "04/2009");
                 EXPECT_EQ(d.txtOrden()->text(), "55");
                 expectReadable("payment", {{"MkePeriodo", d.MkePeriodo()},
                                            {"CboFormulario", d.CboFormulario()},
                                            {"txtOrden", d.txtOrden()}});
                 return QDialog::Rejected;
             });
             details::ListContext c;
             c.database = &database();
             c.periodo = QStringLiteral("2009");
             c.today = [] { return QDate(2010, 3, 15); };
             c.boxes = &sink;
             c.casilla = QStringLiteral("133");
             payments::abreFrmPagos(c);
         }},
        {"sent view of box 125",
         [&] {
             engine().setText(563, QStringLiteral("1,000"));
             engine().setText(566, QStringLiteral("600"));
             engine().setText(567, QStringLiteral("400"));
             shell().queueForm([&](QDialog& form) {
                 auto& w = dynamic_cast<details::boxes::LineWindow&>(form);
                 EXPECT_EQ(w.TxtMonto(0)->text(), "1,000");
                 expectReadable("box 125", {{"line 563", w.TxtMonto(0)},
                                            {"line 566", w.TxtMonto(3)},
                                            {"line 567", w.TxtMonto(4)},
                                            {"total", w.TxtTotal()}});
                 return QDialog::Rejected;
             });
             // The true flag opens the form in its sent view, where the lines are locked.
             details::boxes::abreFrmEjercicioAnt({&engine(), QStringLiteral("125"), true});
         }},
        {"sent view of box 200",
         [&] {
             engine().setText(535, QStringLiteral("1,500"));
             shell().queueForm([&](QDialog& form) {
                 auto& w = dynamic_cast<details::boxes::LineWindow&>(form);
                 EXPECT_EQ(w.TxtMonto(0)->text(), "1,500");
                 expectReadable("box 200", {{"line 535", w.TxtMonto(0)}, {"total", w.TxtTotal()}});
                 return QDialog::Rejected;
             });
             details::boxes::abreFrmExoneradas({&engine(), QStringLiteral("200"), true});
         }},
        {"dividend being modified",
         [&] {
             // A dividend row is stored first so that it can be opened in modify mode from the
             // table's first row.
             database().execute(
                 QStringLiteral("INSERT INTO TMP_F7712DIVID (num_RUC, des_entpagadora, fec_retenida, "
                                "mto_distribuido, mto_retenido) VALUES (?, 'EMPRESA SA', '2009-03-15', "
                                "'12345', '500')"),
                 {rucDe(QStringLiteral("2050000001"))});
             shell().queueForm([&](QDialog& form) {
                 auto& d = dynamic_cast<grids::FrmRetenciones&>(form);
                 expectReadable("dividend",
                                {{"TxtNumRUC", d.TxtNumRUC()}, {"MskFec_Retencion", d.MskFec_Retencion()}});
                 return QDialog::Rejected;
             });
             grids::abreFrmRetenciones(grid(details::Modo::Modifica, firstRow(grids::kTablaDividendos)));
         }},
        {"trust being modified",
         [&] {
             // The trust is stored through its own dialog, then reopened from the stored row in
             // modify mode.
             storeTrust();
             shell().queueForm([&](QDialog& form) {
                 auto& d = dynamic_cast<grids::FrmFide7716&>(form);
                 using L = grids::Fide7716Detalle::Lista;
                 expectReadable("trust", {{"fiduciario", d.combo(L::Fiduciario)},
                                          {"TxtNumDoc", d.TxtNumDoc()},
                                          {"TxtNumDoc1", d.TxtNumDoc1()}});
                 return QDialog::Rejected;
             });
             grids::abreFrmFide7716(grid(details::Modo::Modifica, firstRow(grids::kTablaFideicomisos)));
         }},
    };
    // After each opener the shell must hold no pending handler, so every dialog the case expected
    // was actually opened.
    for (const auto& [name, open] : forms) {
        SCOPED_TRACE(name);
        open();
        EXPECT_EQ(shell().pendingForms(), 0U);
    }
}

// The sent view greys the telephone and the e-mail as it greys the boxes, their values readable.
TEST_F(UserEntryTest, TheSentViewGreysTheTelephoneAndTheMail) {
    chooseDeclarant();
    engine().controls().setText(Control::TxtTelefono, QStringLiteral("4445566"));
    engine().controls().setText(Control::TxtMail, QStringLiteral("ROSA@CORREO.PE"));
    // DesTodo locks the form as for a sent return. processEvents lets the repaint and the palette
    // change settle before they are read.
    engine().DesTodo();
    QApplication::processEvents();
    for (const Control c : {Control::TxtTelefono, Control::TxtMail}) {
        QWidget* field = form().control(c);
        ASSERT_NE(field, nullptr);
        // The disabled background must be the grey C0C0C0.
        EXPECT_EQ(field->palette().color(QPalette::Disabled, QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
        expectReadable("sent return", {{field->objectName().toLatin1().constData(), field}});
    }
    // Box 801 stands for the boxes greyed by the same call.
    expectReadable("sent return", {{"box 801", &form().TxtValor(801)}});
}

// Every kind of amount field, entered by Tab or by a click at its left edge (before a placeholder
// it shows), takes "5000" as five thousand.
TEST_F(UserEntryTest, TypedAmountsReplaceThePlaceholder) {
    // The voucher and other-income contexts share database, period, date and payer, and differ
    // only in the box, 107 or 108. The payment context is for box 128.
    income::DetalleContexto voucher;
    voucher.database = &database();
    voucher.periodo = QStringLiteral("2009");
    voucher.today = [] { return QDate(2010, 3, 15); };
    voucher.casilla = QStringLiteral("107");
    voucher.pagador = {QStringLiteral("107"), 6, rucDe(QStringLiteral("2050000001"))};
    voucher.ruc = testing::kRuc;
    income::DetalleContexto other = voucher;
    other.casilla = QStringLiteral("108");
    details::DetailContext payment;
    payment.database = &database();
    payment.periodo = QStringLiteral("2009");
    payment.today = [] { return QDate(2010, 3, 15); };
    payment.casilla = QStringLiteral("128");

    // Each kind opens its form and hands it, shown, to the check.
    using Check = std::function<void(QDialog&, ui::TextBox*)>;
    // direct wraps a form that can be built and shown without the shell. It constructs the dialog,
    // shows it non-modally and hands it, with its amount field, to the check. The dialog is
    // destroyed when the check returns.
    const auto direct = [](std::function<std::unique_ptr<QDialog>()> make,
                           std::function<ui::TextBox*(QDialog&)> field) {
        return [make, field](const Check& check) {
            const std::unique_ptr<QDialog> form = make();
            form->show();
            check(*form, field(*form));
        };
    };
    struct Kind {
        const char* name;
        std::function<void(const Check&)> open;
        QString expected;
    };
    // The expected text is 5000 with a thousands comma. Most fields also keep two decimals, while
    // the dividend and the box line do not.
    const std::vector<Kind> kinds = {
        {"payment amount",
         direct([&] { return std::make_unique<payments::PagosDetWindow>(payment); },
                [](QDialog& d) { return dynamic_cast<payments::PagosDetWindow&>(d).TxtMonto(0); }),
         "5,000.00"},
        {"other income amount",
         direct([&] { return std::make_unique<income::FrmOtrasdet>(other); },
                [](QDialog& d) { return dynamic_cast<income::FrmOtrasdet&>(d).TxtMtoRetenido(); }),
         "5,000.00"},
        {"voucher amount",
         direct([&] { return std::make_unique<income::FrmRetDet>(voucher); },
                [](QDialog& d) { return dynamic_cast<income::FrmRetDet&>(d).txtImporte(); }),
         "5,000.00"},
        {"dividend",
         direct([&] { return std::make_unique<grids::FrmRetenciones>(grid()); },
                [](QDialog& d) { return dynamic_cast<grids::FrmRetenciones&>(d).TxtMontoDistribuido(); }),
         "5,000"},
        {"trust balance",
         direct([&] { return std::make_unique<grids::FrmFide7716>(grid()); },
                [](QDialog& d) { return dynamic_cast<grids::FrmFide7716&>(d).TxtMtoSaldo(); }),
         "5,000.00"},
        {"line of box 200",
         [&](const Check& check) {
             // The box 200 form is opened through abreFrmExoneradas, so it is reached through a
             // queued handler instead. The false flag opens it for entry rather than in its sent
             // view.
             shell().queueForm([&](QDialog& form) {
                 check(form, dynamic_cast<details::boxes::LineWindow&>(form).TxtMonto(0));
                 return QDialog::Rejected;
             });
             details::boxes::abreFrmExoneradas({&engine(), QStringLiteral("200"), false});
         },
         "5,000"},
    };
    for (const Kind& kind : kinds) {
        // Each kind is entered twice: once by a Tab focus change and once by a click 3 pixels from
        // its left edge, which lands before the "0.00" text.
        for (const bool click : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (click ? " entered by a click" : " entered by Tab"));
            kind.open([&](QDialog& form, ui::TextBox* field) {
                activa(form);
                // The user comes from another control.
                form.findChild<QPushButton*>()->setFocus(Qt::TabFocusReason);
                // The field is reset to its placeholder while another control has focus, so entry
                // starts from "0.00" as a user meets it.
                field->setText(QStringLiteral("0.00"));
                if (click)
                    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(3, field->height() / 2));
                else
                    field->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                // If focus did not land on the field, the typed keys would go elsewhere, so the
                // test stops here.
                ASSERT_TRUE(field->hasFocus());
                QTest::keyClicks(field, QStringLiteral("5000"));
                // Leaving the field through a Tab focus change lets it reformat its text before
                // the text is read.
                form.findChild<QPushButton*>()->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                EXPECT_EQ(field->text(), kind.expected);
            });
        }
    }
}

// The document-type lists show code and name only; the length and kinds stay in the item.
TEST_F(UserEntryTest, TypeListsShowNoTrailingCodes) {
    // An item passes if its shown text ends with a letter, a period or a closing parenthesis, so
    // no trailing code is visible. Blank items are skipped. List(i) must differ from the shown
    // text, which shows the item keeps columns that are not displayed.
    const auto expectWords = [](const char* form, ui::ComboBox* combo) {
        ASSERT_GT(combo->count(), 1) << form;
        for (int i = 0; i < combo->count(); ++i) {
            const QString shown = combo->itemText(i);
            if (shown.trimmed().isEmpty())
                continue;
            EXPECT_TRUE(shown.at(shown.size() - 1).isLetter() || shown.endsWith(QLatin1Char('.')) ||
                        shown.endsWith(QLatin1Char(')')))
                << form << ": \"" << shown.toStdString() << "\"";
            EXPECT_NE(combo->List(i), shown) << form << ": the item keeps its hidden columns";
        }
    };
    income::CabeceraContexto payer;
    payer.database = &database();
    payer.periodo = QStringLiteral("2009");
    payer.today = [] { return QDate(2010, 3, 15); };
    payer.casilla = QStringLiteral("107");
    // nueva marks the header as new, as for a payer being added.
    payer.nueva = true;
    payer.ruc = testing::kRuc;
    income::FrmRetCab header(payer);
    expectWords("payer", header.CboTipo());

    // The trust and co-owner dialogs are built directly in new mode, and their lists must already
    // hold more than one item.
    grids::FrmFide7716 trust(grid());
    using L = grids::Fide7716Detalle::Lista;
    expectWords("trust, fiduciario", trust.combo(L::Fiduciario));
    expectWords("trust, fideicomitente", trust.combo(L::Fideicomitente));

    grids::frmCondominio coOwner(grid());
    expectWords("co-owner", coOwner.CboTipo());
}

// F1 anywhere on the return form opens the help at the topic of the tab shown.
TEST_F(UserEntryTest, F1OnEachTabOfTheReturnFormOpensItsTopic) {
    const testkit::HelpFile help;
    chooseDeclarant();
    // These options are chosen before any tab is switched. If a tab change is refused, the
    // assertion below prints the last shell message.
    form().option(OptionGroup::optTipoRenta).choose(3);
    form().option(OptionGroup::OptRectifica).choose(0);
    form().option(OptionGroup::optSom).choose(0);
    shell().clearMessages();
    ui::TabControl& tabs = form().tab7736();
    auto* inner = form().findChild<ui::TabControl*>(QStringLiteral("SSTab3"));
    ASSERT_NE(inner, nullptr);
    // Sends F1 to the focused widget, or to the form when nothing has focus. It returns the
    // fragment of the last URL the shell was asked to open, as a number, or 0 when none was
    // opened.
    const auto f1 = [&] {
        shell().clearOpenedUrls();
        QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : &form();
        QTest::keyClick(at, Qt::Key_F1);
        return shell().openedUrls().empty() ? 0 : shell().openedUrls().back().fragment().toInt();
    };
    // Expected topics for the first four outer tabs, by index.
    const int outer[] = {1049, 1066, 1065, 1042};
    for (int i = 0; i < 4; ++i) {
        tabs.setCurrentIndex(i);
        ASSERT_EQ(tabs.currentIndex(), i) << lastMessage().toStdString();
        EXPECT_EQ(f1(), outer[i]) << "tab " << i;
    }
    // The fifth outer tab holds the inner SSTab3. Each of its five tabs has its own topic, which
    // F1 must give instead of the outer tab's.
    tabs.setCurrentIndex(4);
    const int complementary[] = {1068, 1059, 1007, 1053, 1045};
    for (int i = 0; i < 5; ++i) {
        inner->setCurrentIndex(i);
        EXPECT_EQ(f1(), complementary[i]) << "complementary tab " << i;
    }
    // Over a box as well.
    tabs.setCurrentIndex(1);
    // With a box on the second tab focused, F1 still gives that tab's topic.
    form().TxtValor(100).setFocus();
    EXPECT_EQ(f1(), 1066);
}

// Enter on a focused "&Aceptar" presses it, as Space does.
TEST_F(UserEntryTest, EnterOnAFocusedAceptarSavesTheDividend) {
    // The fields are filled, focus is put on the Aceptar button as if by Tab, and Return is sent
    // to it. The save message must appear before the exit button closes the dialog.
    shell().queueForm([&](QDialog& form) {
        auto& d = dynamic_cast<grids::FrmRetenciones&>(form);
        activa(d);
        d.TxtNumRUC()->setText(rucDe(QStringLiteral("2050000001")));
        d.TxtEntidad()->setText(QStringLiteral("EMPRESA SA"));
        d.MskFec_Retencion()->setText(QStringLiteral("15/03/2009"));
        d.TxtMontoDistribuido()->setText(QStringLiteral("1000"));
        d.CmdRetenciones(0)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(d.CmdRetenciones(0), Qt::Key_Return);
        EXPECT_EQ(lastMessage(), "La información fue grabada satisfactoriamente. ");
        d.CmdRetenciones(1)->click();
        return d.result();
    });
    grids::abreFrmRetenciones(grid());
    // The base fixture empties this table before each test, so exactly one row means Return saved
    // the dividend once.
    EXPECT_EQ(database().scalar(QStringLiteral("SELECT COUNT(*) FROM TMP_F7712DIVID")).toInt(), 1);
}

// A rent row typed in Tab order: name, type, number, amount; each value lands in its box.
TEST_F(UserEntryTest, TheRentRowTakesItsNumberAfterItsType) {
    chooseDeclarant();
    form().option(OptionGroup::optTipoRenta).choose(3);
    form().option(OptionGroup::OptRectifica).choose(0);
    form().option(OptionGroup::optSom).choose(0);
    // With these options, the rent row is on the third tab of SSTab3 inside the fifth outer tab.
    form().option(OptionGroup::optInmueble).choose(1);
    shell().clearMessages();
    form().tab7736().setCurrentIndex(4);
    form().findChild<ui::TabControl*>(QStringLiteral("SSTab3"))->setCurrentIndex(2);
    auto* type = qobject_cast<ui::ComboBox*>(form().control(Control::cmbtipdoc204));
    ASSERT_NE(type, nullptr);
    ui::TextBox& name = form().TxtValor(819);
    // Tab from the name field must reach the type list next.
    name.setFocus(Qt::TabFocusReason);
    QTest::keyClicks(&name, QStringLiteral("PEREZ"));
    QTest::keyClick(&name, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), type);
    // The loop does not stop at the first match, so it selects the last item whose full text
    // starts with 01.
    for (int i = 0; i < type->ListCount(); ++i)
        if (type->List(i).left(2) == QLatin1String("01"))
            type->setListIndex(i);
    ASSERT_EQ(type->Text().left(2), "01");
    QTest::keyClick(type, Qt::Key_Tab);
    // After the type, Tab goes to box 208 for the number, then to box 212 for the amount.
    // processEvents lets each box take its value before focus is checked.
    ASSERT_EQ(QApplication::focusWidget(), &form().TxtValor(208));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12345678"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &form().TxtValor(212));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("600"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(form().TxtValor(208).text(), "12345678");
    EXPECT_EQ(form().TxtValor(212).text(), "600");
}

// Escape closes the lookups through their exit button, as in every form.
TEST_F(UserEntryTest, EscapeClosesTheLookups) {
    // Lookups 1 to 3 are opened in turn. The handler presses Escape and records whether that hid
    // the form.
    for (const std::uint8_t lookup : std::initializer_list<std::uint8_t>{1, 2, 3}) {
        SCOPED_TRACE(lookup);
        bool closed = false;
        shell().queueForm([&](QDialog& form) {
            activa(form);
            QTest::keyClick(&form, Qt::Key_Escape);
            closed = !form.isVisible();
            return form.result();
        });
        // No parent window is passed, and the lookup reads the test database.
        app::MostrarConsulta(nullptr, database(), lookup);
        EXPECT_TRUE(closed);
    }
}

} // namespace
} // namespace returnform::window
