/*
 * Drives the payer chain of box 107, and the bank entry of box 522, through the return window with
 * real key events. A key typed into an assisted box opens the list form, whose buttons open the
 * payer header, whose buttons open the voucher detail. Each form is answered by a handler queued
 * on the shell in the order the forms open, and a click that opens the next form runs that form's
 * handler before it returns, so the checks after the click see what was saved. One installed
 * database serves the whole suite, and SetUp rebuilds the declarant, the engine and the return
 * form before each test.
 */
#include "details/income/boxes.h"
#include "details/income/windows/frm_otrasdet.h"
#include "details/income/windows/frm_ret.h"
#include "details/income/windows/frm_ret_cab.h"
#include "details/income/windows/frm_ret_det.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/option_group.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/text_box.h"
#include "platform/validation/validacion.h"
#include "returnform/app_context.h"
#include "returnwindow/form_layout.h"
#include "returnwindow/frm7714.h"
#include "returnwindow/open_return.h"
#include "tests/support/installed_database.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The payer chain driven as a user drives it: from box 107 of a new return on the return form,
// through the list, the payer and the voucher forms, with typed keys.
namespace details::income {
namespace {

using returnform::window::Frm7714;

// Appends the check digit to a ten-digit number, giving a full RUC.
QString ruc(const QString& ten) {
    return validation::cValidacion().AgregaDigitoControl(ten);
}

// Returns the position of the item whose code reads as the number tipo, or -1 when there is none.
int indiceDe(ui::ComboBox* combo, int tipo) {
    for (int i = 0; i < combo->ListCount(); ++i)
        if (combo->ItemCode(i).toInt() == tipo)
            return i;
    return -1;
}

// Makes the form the active window, so that Enter and Tab move the focus inside it.
void activa(QWidget& form) {
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
}

// Types into a field that has the focus, then lets the queued focus moves run.
void teclea(QWidget* field, const QString& keys) {
    // Focus is given with a Tab reason before typing, and processEvents then runs the focus moves
    // queued by the field's handlers, so the next hasFocus check sees where the focus went.
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(field, keys);
    QApplication::processEvents();
}

void enter(QWidget* field) {
    QTest::keyClick(field, Qt::Key_Return);
    QApplication::processEvents();
}

class ReturnRoadTest : public ::testing::Test {
protected:
    // The database is built once per suite, so each SetUp deletes the CONT and CAB rows before
    // inserting its own declarant.
    static void SetUpTestSuite() { installed_ = std::make_unique<InstalledDatabase>(); }
    static void TearDownTestSuite() { installed_.reset(); }

    void SetUp() override {
        db::Database& database = installed_->database();
        for (const char* table : {"CONT", "CAB"})
            database.execute(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(table)), {});
        declarante_ = ruc(QStringLiteral("1040404040"));
        installed_->session().sysUser = QStringLiteral("DEMO");
        // The declarant's row carries the same user as the session. Choosing the declarant in
        // CmbRuc must then set the engine's RUC, which the assertion below checks.
        database.execute(
            QStringLiteral("INSERT INTO [CONT] ([Tip_doc_d], [Doc_id_d], [Tipo_Ingreso], [Usuario], "
                           "[Apellido_p], [Apellido_m], [Nombre_1]) VALUES (6, ?, 2, 'DEMO', "
                           "'QUISPE', 'MAMANI', 'ROSA')"),
            {declarante_});
        shell().clearMessages();
        engine_ = std::make_unique<returnform::ReturnEngine>(
            returnform::ReturnContextOn(installed_->session()),
            std::make_shared<returnform::ShellPrompts>(returnform::window::captionFrm7714()));
        returnform::window::preparaNueva(*engine_);
        form_ = std::make_unique<Frm7714>(*engine_);
        form_->show();
        activa(*form_);
        auto* combo = qobject_cast<ui::ComboBox*>(form_->control(returnform::Control::CmbRuc));
        ASSERT_NE(combo, nullptr);
        for (int i = 0; i < combo->ListCount(); ++i)
            if (combo->List(i).startsWith(declarante_))
                combo->setListIndex(i);
        ASSERT_EQ(engine_->context().ruc, declarante_);
        form_->option(returnform::OptionGroup::optTipoRenta).choose(3);
        // Messages raised while setting up the form are cleared, so each test sees only its own.
        shell().clearMessages();
    }

    void TearDown() override {
        form_.reset();
        engine_.reset();
    }

    ui::TestShell& shell() { return installed_->shell(); }
    db::Database& database() { return installed_->database(); }
    QString ultimo() const {
        const auto& m = installed_->shell().messages();
        return m.empty() ? QString() : m.back().text;
    }
    int filas(const QString& table) {
        return database().scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table)).toInt();
    }

    // A new RUC payer typed into the header form.
    void pagadorNuevo(FrmRetCab& cab, const QString& numero) {
        // Choosing the RUC type puts the focus on the number, and Enter after it moves to the
        // name, which turns the typed name into upper case.
        activa(cab);
        cab.CboTipo()->setListIndex(indiceDe(cab.CboTipo(), kRuc));
        EXPECT_TRUE(cab.txtrucdes()->hasFocus());
        teclea(cab.txtrucdes(), numero);
        enter(cab.txtrucdes());
        EXPECT_TRUE(cab.txtNombre(3)->hasFocus());
        teclea(cab.txtNombre(3), QStringLiteral("acme s.a.c."));
        EXPECT_EQ(cab.txtNombre(3)->text(), "ACME S.A.C.");
    }

    // One receipt typed field by field, Enter moving on, and accepted: by a click, or by keys
    // alone (Enter from the amount reaches "&Aceptar", a second Enter presses it).
    void recibo(FrmRetDet& d, const QString& numero, const QString& importe, bool porTeclado = false) {
        // The series "1" is padded to "0001" on Enter, and the date goes in as the digits
        // 10032009. After saving, the amount clears and the period mask goes back to "__/2009".
        activa(d);
        teclea(d.MkePeriodo(), QStringLiteral("03"));
        enter(d.MkePeriodo());
        EXPECT_TRUE(d.CmbRetencion()->hasFocus());
        d.CmbRetencion()->setListIndex(indiceDe(d.CmbRetencion(), kRecibo));
        EXPECT_TRUE(d.TxtSerOri()->hasFocus());
        QTest::keyClicks(d.TxtSerOri(), QStringLiteral("1"));
        enter(d.TxtSerOri());
        EXPECT_EQ(d.TxtSerOri()->text(), "0001");
        EXPECT_TRUE(d.txtNumOri()->hasFocus());
        QTest::keyClicks(d.txtNumOri(), numero);
        enter(d.txtNumOri());
        EXPECT_TRUE(d.mskFecEmiOri()->hasFocus());
        QTest::keyClicks(d.mskFecEmiOri(), QStringLiteral("10032009"));
        enter(d.mskFecEmiOri());
        EXPECT_TRUE(d.txtImporte()->hasFocus());
        QTest::keyClicks(d.txtImporte(), importe);
        if (porTeclado) {
            enter(d.txtImporte());
            EXPECT_TRUE(d.cmddetalle(0)->hasFocus());
            enter(d.cmddetalle(0));
        } else {
            d.cmddetalle(0)->click();
        }
        EXPECT_EQ(ultimo(), "La información fue grabada satisfactoriamente. ");
        EXPECT_EQ(d.txtImporte()->text(), "");
        EXPECT_EQ(d.MkePeriodo()->text(), "__/2009");
    }

    // A key in an assisted box opens its list.
    void abreCasilla(int casilla) {
        // The key opens the box's list rather than entering a value, and the queued forms run
        // inside this call.
        ui::TextBox& box = form_->TxtValor(casilla);
        box.setFocus();
        QTest::keyClicks(&box, QStringLiteral("7"));
        QApplication::processEvents();
    }

    // The box's list opened again through the queued forms, which end saving an entry.
    void guardaAlReabrir(int casilla) {
        // Messages are cleared first, so the last message checked comes from this opening; by the
        // end, every queued form must have been used.
        shell().clearMessages();
        abreCasilla(casilla);
        EXPECT_EQ(shell().pendingForms(), 0U);
        EXPECT_EQ(ultimo(), "La información fue grabada satisfactoriamente. ");
    }

    static inline std::unique_ptr<InstalledDatabase> installed_;
    std::unique_ptr<returnform::ReturnEngine> engine_;
    std::unique_ptr<Frm7714> form_;
    QString declarante_;
};

// Two receipts of 1000 and 500 go under one new payer. The header total becomes 1500.00 and box
// 107 becomes 1500, and the engine then gives 300 for box 507 and 1200 for box 508, which the form
// shows as the engine formats them. The first voucher number reads back as "00000001", padded to
// eight digits.
TEST_F(ReturnRoadTest, Box107NewPayerWithTwoReceiptsFillsTheBoxAndItsCascade) {
    const QString pagador = ruc(QStringLiteral("2010006660"));
    shell().queueForm([&](QDialog& form) {
        auto& list = dynamic_cast<FrmRet&>(form);
        EXPECT_EQ(list.Grid_Dividendos()->rowCount(), 0);
        // "&Nuevo" opens the header. Only once the header closes does the list hold one row, with
        // the payer in column 0 and the type's name in column 7.
        list.CmdDividendos(0)->click();
        EXPECT_EQ(list.Grid_Dividendos()->rowCount(), 1);
        // Column 7 shows the type's name; the stored code stays for the lookups.
        EXPECT_EQ(list.Grid_Dividendos()->text(0, 7), "REG. UNICO DE CONTRI");
        EXPECT_EQ(list.Grid_Dividendos()->text(0, 0), pagador);
        // The payer form leaves its own count line behind.
        EXPECT_EQ(list.LblCtd_Retenciones()->text(), "1  Registros");
        EXPECT_EQ(list.LblTotal_Retencion()->text(), "1,500");
        list.CmdDividendos(3)->click();
        return list.result();
    });
    shell().queueForm([&](QDialog& form) {
        auto& cab = dynamic_cast<FrmRetCab&>(form);
        // A new payer's count reads 0 before any voucher form is opened.
        EXPECT_EQ(cab.lblnumcom()->text(), "Cantidad de registros : 0");
        // The header's count reads 0 before the detail form opens and 2 after it, and the payer's
        // number is locked once vouchers exist.
        pagadorNuevo(cab, pagador);
        cab.cmdDetalle(0)->click();
        EXPECT_EQ(cab.gridRet()->rowCount(), 2);
        EXPECT_EQ(cab.lblnumcom()->text(), "Cantidad de registros : 2");
        EXPECT_FALSE(cab.txtrucdes()->isEnabled());
        cab.cmdDetalle(3)->click();
        return cab.result();
    });
    shell().queueForm([&](QDialog& form) {
        auto& d = dynamic_cast<FrmRetDet&>(form);
        recibo(d, QStringLiteral("1"), QStringLiteral("1000"));
        // The second receipt is accepted by keys alone.
        recibo(d, QStringLiteral("2"), QStringLiteral("500"), true);
        d.cmddetalle(1)->click();
        return d.result();
    });
    abreCasilla(107);
    EXPECT_EQ(shell().pendingForms(), 0U);
    EXPECT_EQ(filas(kComprobantes), 2);
    EXPECT_EQ(database()
                  .scalar(QStringLiteral("SELECT [num_cp] FROM [TMP_F7716RETDET] ORDER BY [num_cp]"))
                  .toString(),
              "00000001");
    EXPECT_EQ(database().scalar(QStringLiteral("SELECT [mto_total] FROM [TMP_F7718RETCAB]")).toString(),
              "1500.00");
    EXPECT_EQ(engine_->Vale(107), vb::Decimal(1500));
    EXPECT_EQ(form_->TxtValor(107).text(), engine_->boxes().text(107));
    // The boxes computed from 107 follow on the form.
    EXPECT_EQ(engine_->Vale(507), vb::Decimal(300));
    EXPECT_EQ(engine_->Vale(508), vb::Decimal(1200));
    for (const int n : {507, 508})
        EXPECT_EQ(form_->TxtValor(n).text(), engine_->boxes().text(n)) << n;
}

// A new payer left with no vouchers asks whether to leave and delete it. No keeps the header open;
// Yes deletes it, so no header row remains and box 107 stays empty.
TEST_F(ReturnRoadTest, SalirOnAPayerWithoutRowsAsksToDeleteIt) {
    shell().queueForm([&](QDialog& form) {
        auto& list = dynamic_cast<FrmRet&>(form);
        list.CmdDividendos(0)->click();
        EXPECT_EQ(list.Grid_Dividendos()->rowCount(), 0);
        EXPECT_EQ(list.LblTotal_Retencion()->text(), "");
        list.CmdDividendos(3)->click();
        return list.result();
    });
    shell().queueForm([&](QDialog& form) {
        auto& cab = dynamic_cast<FrmRetCab&>(form);
        pagadorNuevo(cab, ruc(QStringLiteral("2010006660")));
        shell().queueAnswer(ui::Answer::No);
        cab.cmdDetalle(4)->click();
        EXPECT_EQ(ultimo(),
                  "No ha ingresado detalle de la casilla, Si sale se borrará este registro. ¿Esta seguro?");
        EXPECT_EQ(shell().messages().back().buttons, ui::Buttons::YesNo);
        EXPECT_EQ(shell().messages().back().title, "Comprobantes de Pago");
        EXPECT_TRUE(cab.isVisible());
        shell().queueAnswer(ui::Answer::Yes);
        cab.cmdDetalle(4)->click();
        EXPECT_EQ(cab.result(), QDialog::Accepted);
        return cab.result();
    });
    abreCasilla(107);
    EXPECT_EQ(shell().pendingForms(), 0U);
    EXPECT_EQ(filas(kCabecera), 0);
    EXPECT_EQ(form_->TxtValor(107).text(), "");
}

// Escape leaves each form of the chain through its own "&Salir": on a new payer's header it asks
// whether to keep the typed payer, and either answer leaves no voucher without its payer.
TEST_F(ReturnRoadTest, EscapeOnANewPayersHeaderLeavesNoVoucherBehind) {
    // The answer decides the outcome. No drops the typed payer together with its voucher, giving 0
    // and 0, while Yes keeps one header with its one voucher. Both tables are emptied per case
    // because the suite shares one database.
    const struct {
        ui::Answer answer;
        int headers;
        int vouchers;
    } cases[] = {{ui::Answer::No, 0, 0}, {ui::Answer::Yes, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer == ui::Answer::Yes ? "Yes" : "No");
        database().execute(QStringLiteral("DELETE FROM [%1]").arg(kCabecera), {});
        database().execute(QStringLiteral("DELETE FROM [%1]").arg(kComprobantes), {});
        shell().queueForm([&](QDialog& form) {
            auto& list = dynamic_cast<FrmRet&>(form);
            list.CmdDividendos(0)->click();
            // Escape on the list's grid closes the list once the header chain it opened has
            // finished.
            QTest::keyClick(list.Grid_Dividendos(), Qt::Key_Escape);
            EXPECT_FALSE(list.isVisible());
            return list.result();
        });
        shell().queueForm([&](QDialog& form) {
            auto& cab = dynamic_cast<FrmRetCab&>(form);
            pagadorNuevo(cab, ruc(QStringLiteral("2010006660")));
            cab.cmdDetalle(0)->click();
            EXPECT_EQ(filas(kComprobantes), 1);
            shell().clearMessages();
            shell().queueAnswer(c.answer);
            // Escape from the name field raises the save question, so the answer is queued before
            // the key.
            QTest::keyClick(cab.txtNombre(3), Qt::Key_Escape);
            EXPECT_EQ(shell().messages().empty() ? QString() : shell().messages().front().text,
                      "Los datos han sido modificados, Si desea conservar los cambios debe presionar SI "
                      "¿Desea guardar los cambios?");
            EXPECT_FALSE(cab.isVisible());
            return cab.result();
        });
        shell().queueForm([&](QDialog& form) {
            auto& d = dynamic_cast<FrmRetDet&>(form);
            recibo(d, QStringLiteral("1"), QStringLiteral("1000"));
            // Escape after one saved receipt closes the detail form without asking, leaving that
            // voucher stored.
            QTest::keyClick(d.MkePeriodo(), Qt::Key_Escape);
            EXPECT_FALSE(d.isVisible());
            return d.result();
        });
        abreCasilla(107);
        EXPECT_EQ(shell().pendingForms(), 0U);
        EXPECT_EQ(filas(kCabecera), c.headers);
        EXPECT_EQ(filas(kComprobantes), c.vouchers);
    }
}

// A new entry opened from the list with "&Nuevo", then the list left.
void nuevaEnLaLista(QDialog& form) {
    auto& list = dynamic_cast<FrmRet&>(form);
    list.CmdDividendos(0)->click();
    list.CmdDividendos(3)->click();
}

// The list's first row opened with "&Modificar", then the list left.
void modificaPrimera(QDialog& form) {
    auto& list = dynamic_cast<FrmRet&>(form);
    list.Grid_Dividendos()->setCurrentRow(0);
    list.CmdDividendos(1)->click();
    list.CmdDividendos(3)->click();
}

// The form shown as a user meets it, then a key typed at once into the amount that has the focus:
// the key replaces the amount opened to modify, and "&Aceptar" stores what was typed; then
// "&Salir", where the form stays open.
void tecleaAlAbrir(QDialog& form, ui::TextBox* monto, const QString& teclas, QPushButton* aceptar,
                   QPushButton* salir) {
    // Waits up to 5000 ms for the form to become active so that keys reach it. The amount must
    // already have the focus with its value selected, so typing replaces the value: "5" turns
    // 1,000.00 into "5".
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, 5000));
    ASSERT_TRUE(monto->hasFocus());
    QTest::keyClicks(monto, teclas);
    EXPECT_EQ(monto->text(), teclas);
    aceptar->click();
    // Accepting may already close the form, so "&Salir" is clicked only if it is still open.
    if (form.isVisible())
        salir->click();
}

TEST_F(ReturnRoadTest, AnAmountOpenedToModifyIsReplacedByWhatIsTyped) {
    const QString pagador = ruc(QStringLiteral("2010006660"));
    // A receipt of 1,000.00 of box 107.
    shell().queueForm([&](QDialog& form) {
        nuevaEnLaLista(form);
        return QDialog::Accepted;
    });
    shell().queueForm([&](QDialog& form) {
        auto& cab = dynamic_cast<FrmRetCab&>(form);
        pagadorNuevo(cab, pagador);
        cab.cmdDetalle(0)->click();
        cab.cmdDetalle(3)->click();
        return cab.result();
    });
    shell().queueForm([&](QDialog& form) {
        auto& d = dynamic_cast<FrmRetDet&>(form);
        recibo(d, QStringLiteral("1"), QStringLiteral("1000"));
        d.cmddetalle(1)->click();
        return d.result();
    });
    abreCasilla(107);
    ASSERT_EQ(database().scalar(QStringLiteral("SELECT [mto_imp_cp] FROM [TMP_F7716RETDET]")).toString(),
              "1000.00");

    // Reopened through the list and its payer: "5" typed at once.
    shell().queueForm([&](QDialog& form) {
        modificaPrimera(form);
        return QDialog::Accepted;
    });
    // The header opens its first voucher to modify, then leaves with cmdDetalle(4). After the
    // change, the header's total follows the voucher, and both read 5.00.
    shell().queueForm([&](QDialog& form) {
        auto& cab = dynamic_cast<FrmRetCab&>(form);
        cab.gridRet()->setCurrentRow(0);
        cab.cmdDetalle(1)->click();
        cab.cmdDetalle(4)->click();
        return cab.result();
    });
    shell().queueForm([&](QDialog& form) {
        auto& d = dynamic_cast<FrmRetDet&>(form);
        tecleaAlAbrir(d, d.txtImporte(), QStringLiteral("5"), d.cmddetalle(0), d.cmddetalle(1));
        return d.result();
    });
    guardaAlReabrir(107);
    EXPECT_EQ(database().scalar(QStringLiteral("SELECT [mto_imp_cp] FROM [TMP_F7716RETDET]")).toString(),
              "5.00");
    EXPECT_EQ(database().scalar(QStringLiteral("SELECT [mto_total] FROM [TMP_F7718RETCAB]")).toString(),
              "5.00");

    // A bank of box 522 with 1.50, reopened: "3" typed at once.
    shell().queueForm([&](QDialog& form) {
        nuevaEnLaLista(form);
        return QDialog::Accepted;
    });
    // For box 522, the list's "&Nuevo" opens the bank form rather than a payer header. The amount
    // 1.50 is stored as the entry's total.
    shell().queueForm([&](QDialog& form) {
        auto& banco = dynamic_cast<FrmOtrasdet&>(form);
        activa(banco);
        teclea(banco.TxtNumRUC(), ruc(QStringLiteral("2010007097")));
        teclea(banco.TxtRazon(), QStringLiteral("banco"));
        teclea(banco.TxtMtoRetenido(), QStringLiteral("1.50"));
        banco.CmdITF(0)->click();
        EXPECT_EQ(ultimo(), "La información fue grabada satisfactoriamente. ");
        banco.CmdITF(1)->click();
        return banco.result();
    });
    abreCasilla(522);
    const QString montoBanco =
        QStringLiteral("SELECT [mto_total] FROM [TMP_F7718RETCAB] WHERE [casilla] = '522'");
    ASSERT_EQ(database().scalar(montoBanco).toString(), "1.50");
    // The bank entry is reopened through the list's first row, and "3" typed at once replaces
    // 1.50, so the stored total becomes 3.00.
    shell().queueForm([&](QDialog& form) {
        modificaPrimera(form);
        return QDialog::Accepted;
    });
    shell().queueForm([&](QDialog& form) {
        auto& banco = dynamic_cast<FrmOtrasdet&>(form);
        tecleaAlAbrir(banco, banco.TxtMtoRetenido(), QStringLiteral("3"), banco.CmdITF(0), banco.CmdITF(1));
        return banco.result();
    });
    guardaAlReabrir(522);
    EXPECT_EQ(database().scalar(montoBanco).toString(), "3.00");
}

} // namespace
} // namespace details::income
