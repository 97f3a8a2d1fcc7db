#include "details/income/windows/frm_otrasdet.h"
#include "details/income/windows/frm_ret.h"
#include "details/income/windows/frm_ret_cab.h"
#include "details/income/windows/frm_ret_det.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/text_box.h"
#include "tests/details/help_f1.h"
#include "tests/support/income_fixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

namespace details::income {
namespace {

using fixtures::hoy;
using fixtures::ruc;

class WindowsTest : public fixtures::IncomeFixture {
protected:
    // A new payer of box 107.
    CabeceraContexto cabecera() {
        CabeceraContexto c;
        c.database = &database();
        c.periodo = QStringLiteral("2009");
        c.casilla = "107";
        c.ruc = fixtures::kDeclarante;
        c.today = hoy;
        return c;
    }
    // A new entry of the box; the voucher and month forms get a RUC payer.
    DetalleContexto detalle(const QString& casilla) {
        DetalleContexto d;
        d.database = &database();
        d.periodo = QStringLiteral("2009");
        d.casilla = casilla;
        d.ruc = fixtures::kDeclarante;
        d.today = hoy;
        if (claseDe(casilla) != Clase::SoloCabecera)
            d.pagador = {casilla, kRuc, ruc("2010006660")};
        return d;
    }
    static int indiceDe(ui::ComboBox* combo, int tipo) {
        for (int i = 0; i < combo->ListCount(); ++i)
            if (combo->ItemCode(i).toInt() == tipo)
                return i;
        return -1;
    }
};

// The form shown and active, so that Enter and Tab move the focus inside it.
void activa(QWidget& form) {
    form.show();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
}

// Keys typed into a field with the focus; the queued focus moves run afterwards.
void teclea(ui::TextBox* field, const QString& keys) {
    field->setFocus(Qt::TabFocusReason);
    // A mask emptied by code keeps the caret at its end: the user starts from the first position.
    if (qobject_cast<ui::MaskedEdit*>(field) && !field->hasSelectedText())
        field->setCursorPosition(0);
    for (const QChar c : keys) {
        // QTest maps ASCII characters only; a Spanish letter goes with its own key code.
        if (c.unicode() < 128)
            QTest::keyClick(field, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, field, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    }
    QApplication::processEvents();
}

void enter(QWidget* field) {
    QTest::keyClick(field, Qt::Key_Return);
    QApplication::processEvents();
}

// A field of a form, the keys typed into it and the text it then shows (after leaving it, when
// `sale` is set).
template <class Form> struct CasoTecla {
    const char* nombre;
    std::function<ui::TextBox*(Form&)> campo;
    QString teclas;
    QString texto;
    bool sale = false;
};

template <class Form> void pruebaTeclas(Form& form, const std::vector<CasoTecla<Form>>& casos) {
    for (const CasoTecla<Form>& c : casos) {
        ui::TextBox* campo = c.campo(form);
        campo->setFocus();
        campo->clear();
        teclea(campo, c.teclas);
        if (c.sale) {
            QTest::keyClick(campo, Qt::Key_Tab);
            QApplication::processEvents();
        }
        EXPECT_EQ(campo->text(), c.texto) << c.nombre;
    }
}

// Leaving a payer without rows asks to delete it.
TEST_F(WindowsTest, SalirWithoutRowsAsksToDeleteThePayer) {
    FrmRetCab cab(cabecera());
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
    FrmOtrasdet form(detalle("522"));
    form.TxtMtoRetenido()->setText("1.50");
    EXPECT_EQ(form.txtTotItf()->text(), "2,500.00");
    form.TxtMtoRetenido()->setText("");
    EXPECT_EQ(form.txtTotItf()->text(), "");
}

// The entry's frame and, inside it, the identification's frame carry the box's captions.
TEST_F(WindowsTest, EntryFormFramesCarryTheBoxsCaptions) {
    const struct {
        const char* casilla;
        QString entrada;
        QString identificacion;
    } casos[] = {
        {"519", "Detalle de las donaciones", "Identificación del donante"},
        {"522", "Detalle de la Entidad Bancaria/Financiera", "Identificación del pagador de la renta"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.casilla);
        FrmOtrasdet form(detalle(c.casilla));
        auto* entrada = form.findChild<QGroupBox*>(QStringLiteral("Frame1"));
        auto* identificacion = form.findChild<QGroupBox*>(QStringLiteral("Frame2"));
        ASSERT_NE(entrada, nullptr);
        ASSERT_NE(identificacion, nullptr);
        EXPECT_EQ(entrada->title(), c.entrada);
        EXPECT_EQ(identificacion->title(), c.identificacion);
        EXPECT_EQ(identificacion->parentWidget(), entrada);
        EXPECT_TRUE(identificacion->isAncestorOf(form.TxtNumRUC()));
        EXPECT_TRUE(identificacion->isAncestorOf(form.TxtRazon()));
        EXPECT_FALSE(identificacion->isAncestorOf(form.TxtMtoRetenido()));
    }
}

// The payer's number takes what its type takes; the names what a name may hold, in capitals.
TEST_F(WindowsTest, PayerFieldsFilterTheirKeys) {
    FrmRetCab cab(cabecera());
    activa(cab);
    cab.CboTipo()->setListIndex(indiceDe(cab.CboTipo(), kRuc));
    EXPECT_TRUE(cab.txtrucdes()->hasFocus());
    using Caso = CasoTecla<FrmRetCab>;
    pruebaTeclas(cab, std::vector<Caso>{
                          {"RUC: digits only", [](FrmRetCab& f) { return f.txtrucdes(); }, "20a1-.x", "201"},
                          {"business name", [](FrmRetCab& f) { return f.txtNombre(3); }, "acme|s.a.c.\\ñ",
                           "ACMES.A.C.Ñ"},
                      });
    // Enter in a name moves on.
    teclea(cab.txtNombre(3), "X");
    enter(cab.txtNombre(3));
    EXPECT_FALSE(cab.txtNombre(3)->hasFocus());
}

// The payer and voucher forms are fixed dialogs: they open at the size they keep whatever type is
// chosen, each of their fields in sight.
TEST_F(WindowsTest, PayerAndVoucherFormsOpenAtTheSizeTheyKeep) {
    FrmRetCab cab(cabecera());
    activa(cab);
    const QSize payer = cab.size();
    for (int tipo : {kRuc, 80, 99}) {
        SCOPED_TRACE(tipo);
        cab.CboTipo()->setListIndex(indiceDe(cab.CboTipo(), tipo));
        QApplication::processEvents();
        EXPECT_EQ(cab.size(), payer);
        EXPECT_TRUE(cab.size().expandedTo(cab.minimumSizeHint()) == cab.size());
    }
    FrmRetDet det(detalle("107"));
    activa(det);
    const QSize voucher = det.size();
    for (int i = 0; i < det.CmbRetencion()->ListCount(); ++i) {
        SCOPED_TRACE(i);
        det.CmbRetencion()->setListIndex(i);
        QApplication::processEvents();
        EXPECT_EQ(det.size(), voucher);
        EXPECT_TRUE(det.size().expandedTo(det.minimumSizeHint()) == det.size());
    }
}

// No type chosen in box 107: the actions are refused with a word to choose one, the focus on the
// type.
TEST_F(WindowsTest, PayerWithoutTypeIsRefused) {
    FrmRetCab cab(cabecera());
    activa(cab);
    for (const int boton : {0, 3}) {
        SCOPED_TRACE(boton);
        shell().clearMessages();
        cab.txtrucdes()->setFocus();
        cab.cmdDetalle(boton)->click();
        ASSERT_EQ(shell().messages().size(), 1u);
        EXPECT_EQ(ultimo(), "Seleccione el tipo de documento");
        EXPECT_EQ(shell().messages().back().title, "Comprobantes de Pago");
        EXPECT_EQ(shell().messages().back().icon, ui::Icon::Critical);
        EXPECT_TRUE(cab.CboTipo()->hasFocus());
    }
    EXPECT_EQ(filas(kCabecera), 0);
}

// A payer's identity check that fails puts the focus on its field.
TEST_F(WindowsTest, PayerCheckFocusesTheFailingField) {
    FrmRetCab cab(cabecera());
    activa(cab);
    cab.CboTipo()->setListIndex(indiceDe(cab.CboTipo(), kRuc));
    teclea(cab.txtrucdes(), fixtures::kDeclarante);
    cab.txtNombre(3)->setFocus();
    cab.cmdDetalle(0)->click();
    EXPECT_EQ(ultimo(), "El RUC es igual al del declarante");
    EXPECT_TRUE(cab.txtrucdes()->hasFocus());
    cab.txtrucdes()->clear();
    teclea(cab.txtrucdes(), ruc("2010006660"));
    cab.cmdDetalle(3)->click();
    EXPECT_EQ(ultimo(), "Debe ingresar la razón social");
    EXPECT_TRUE(cab.txtNombre(3)->hasFocus());
}

class VoucherKeysTest : public WindowsTest {
protected:
    DetalleContexto contexto(int tipoCp) {
        tipoCp_ = tipoCp;
        return detalle("107");
    }
    void eligeTipo(FrmRetDet& d) { d.CmbRetencion()->setListIndex(indiceDe(d.CmbRetencion(), tipoCp_)); }
    int tipoCp_ = kRecibo;
};

// A table of keys typed into the voucher fields and the text each field then shows.
TEST_F(VoucherKeysTest, FieldsTakeWhatTheirRulesLet) {
    using Caso = CasoTecla<FrmRetDet>;
    const auto serie = [](FrmRetDet& f) { return f.TxtSerOri(); };
    const auto numero = [](FrmRetDet& f) { return f.txtNumOri(); };
    const auto fecha = [](FrmRetDet& f) -> ui::TextBox* { return f.mskFecEmiOri(); };
    const auto importe = [](FrmRetDet& f) { return f.txtImporte(); };
    const auto periodo = [](FrmRetDet& f) -> ui::TextBox* { return f.MkePeriodo(); };
    {
        FrmRetDet d(contexto(kRecibo));
        activa(d);
        eligeTipo(d);
        EXPECT_TRUE(d.TxtSerOri()->hasFocus());
        pruebaTeclas(
            d, std::vector<Caso>{
                   {"period: the month only", periodo, "1a2", "12/2009"},
                   {"series: digits, capitals, no point", serie, "1.2", "12"},
                   {"series: one E", serie, "e1e", "E1"},
                   {"series filled on leaving", serie, "7", "0007", true},
                   {"series beginning with E kept", serie, "e7", "E7", true},
                   {"number: digits only", numero, "12a3", "123"},
                   {"number filled on leaving", numero, "123", "00000123", true},
                   {"date: digits into the mask", fecha, "10a032009", "10/03/2009"},
                   {"receipt: the 13th key becomes the point", importe, "1234567890123", "123456789012."},
                   {"amount: one point", importe, "1.2.3", "1.23"},
                   {"amount shown with separators on leaving", importe, "1234567.5", "1,234,567.50", true},
               });
        // Entering the amount again shows the plain number.
        d.txtImporte()->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(d.txtImporte()->text(), "1234567.50");
    }
    {
        FrmRetDet d(contexto(kNotaCredito));
        activa(d);
        eligeTipo(d);
        pruebaTeclas(
            d, std::vector<Caso>{
                   {"credit note: the 12th key becomes the point", importe, "123456789012", "12345678901."},
               });
        // Enter at that length is the point too, not a move.
        d.txtImporte()->clear();
        teclea(d.txtImporte(), "12345678901");
        enter(d.txtImporte());
        EXPECT_EQ(d.txtImporte()->text(), "12345678901.");
        EXPECT_TRUE(d.txtImporte()->hasFocus());
    }
}

// Enter moves on from a filled field and stays with a message on an empty or wrong one.
TEST_F(VoucherKeysTest, EnterChecksSeriesNumberAndDate) {
    FrmRetDet d(contexto(kRecibo));
    activa(d);
    eligeTipo(d);
    struct Caso {
        ui::TextBox* campo;
        QString teclas;
        QString mensaje; // "" when Enter moves on
    };
    const Caso casos[] = {
        {d.TxtSerOri(), "", "Debe ingresar el Número de Serie"},
        {d.TxtSerOri(), "1", ""},
        {d.txtNumOri(), "", "Debe ingresar el número del comprobante de pago"},
        {d.txtNumOri(), "5", ""},
        {d.mskFecEmiOri(), "31022009", "La fecha de emisión no es válida "},
        {d.mskFecEmiOri(), "16032010", "La fecha de emisión no es válida "},
        {d.mskFecEmiOri(), "15032010", ""},
    };
    for (const Caso& c : casos) {
        shell().clearMessages();
        c.campo->clear();
        teclea(c.campo, c.teclas);
        enter(c.campo);
        EXPECT_EQ(ultimo(), c.mensaje)
            << c.campo->objectName().toStdString() << " " << c.teclas.toStdString();
        EXPECT_EQ(c.campo->hasFocus(), !c.mensaje.isEmpty()) << c.campo->objectName().toStdString();
        if (!c.mensaje.isEmpty()) {
            EXPECT_EQ(shell().messages().back().title, "Casilla 107 - Detalle del Comprobante");
        }
    }
}

// The entry form of a bank or donee: number, name, date and amount keys.
TEST_F(WindowsTest, EntryFieldsTakeWhatTheirRulesLet) {
    FrmOtrasdet form(detalle("522"));
    activa(form);
    using Caso = CasoTecla<FrmOtrasdet>;
    const auto numero = [](FrmOtrasdet& f) { return f.TxtNumRUC(); };
    const auto razon = [](FrmOtrasdet& f) { return f.TxtRazon(); };
    const auto monto = [](FrmOtrasdet& f) { return f.TxtMtoRetenido(); };
    pruebaTeclas(form, std::vector<Caso>{
                           {"RUC: digits only", numero, "20a1.", "201"},
                           {"name: capitals, what a name holds", razon, "banco|ñ", "BANCOÑ"},
                           {"amount: a point into a blank gives 0.", monto, ".", "0."},
                           {"amount: one point", monto, "1.2.3", "1.23"},
                           {"amount shown with separators on leaving", monto, "1234.5", "1,234.50", true},
                           {"amount of zero shown 0.00", monto, "0", "0.00", true},
                       });
    form.TxtMtoRetenido()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(form.TxtMtoRetenido()->text(), "0.00");
    EXPECT_EQ(form.TxtMtoRetenido()->selectedText(), "0.00");
    // Enter on a zero amount stays; on a value it moves on.
    enter(form.TxtMtoRetenido());
    EXPECT_TRUE(form.TxtMtoRetenido()->hasFocus());
    form.TxtMtoRetenido()->clear();
    teclea(form.TxtMtoRetenido(), "1.50");
    EXPECT_EQ(form.txtTotItf()->text(), "2,500.00");
    enter(form.TxtMtoRetenido());
    EXPECT_FALSE(form.TxtMtoRetenido()->hasFocus());
    // A full name moves on at the next key.
    form.TxtRazon()->clear();
    teclea(form.TxtRazon(), QString(40, u'a'));
    EXPECT_TRUE(form.TxtRazon()->hasFocus());
    teclea(form.TxtRazon(), "b");
    EXPECT_FALSE(form.TxtRazon()->hasFocus());
    EXPECT_EQ(form.TxtRazon()->text(), QString(40, u'A'));
}

// A refused entry puts the focus on the field its check names; a saved new one on the next RUC.
TEST_F(WindowsTest, RefusedEntryFocusesTheFailingField) {
    FrmOtrasdet form(detalle("522"));
    activa(form);
    const struct {
        std::function<void()> antes; // what the user types, then where the focus is when accepting
        QString mensaje;
        ui::TextBox* foco;
    } pasos[] = {
        {[&] { form.TxtRazon()->setFocus(); }, "Registre el RUC", form.TxtNumRUC()},
        {[&] {
             teclea(form.TxtNumRUC(), ruc("2010006660"));
             form.TxtMtoRetenido()->setFocus();
         },
         "Debe registrar la Razón Social", form.TxtRazon()},
        {[&] {
             teclea(form.TxtRazon(), "banco");
             form.TxtNumRUC()->setFocus();
         },
         "Debe registrar el Monto Retenido al 31/12/2009", form.TxtMtoRetenido()},
        {[&] {
             form.TxtMtoRetenido()->clear();
             teclea(form.TxtMtoRetenido(), "1.50");
         },
         "La información fue grabada satisfactoriamente. ", form.TxtNumRUC()},
    };
    for (const auto& paso : pasos) {
        paso.antes();
        QApplication::processEvents();
        form.CmdITF(0)->click();
        QApplication::processEvents();
        EXPECT_EQ(ultimo(), paso.mensaje);
        EXPECT_TRUE(paso.foco->hasFocus()) << paso.mensaje.toStdString();
    }
    EXPECT_EQ(form.TxtNumRUC()->text(), "");
    EXPECT_EQ(filas(kCabecera), 1);

    // The voucher form: the period, then the type.
    FrmRetDet voucher(detalle("107"));
    activa(voucher);
    voucher.txtImporte()->setFocus();
    voucher.cmddetalle(0)->click();
    EXPECT_EQ(ultimo(), "¡El Período  no es Válido! ");
    EXPECT_TRUE(voucher.MkePeriodo()->hasFocus());
    teclea(voucher.MkePeriodo(), "03");
    voucher.txtImporte()->setFocus();
    voucher.cmddetalle(0)->click();
    EXPECT_EQ(ultimo(), "Elija el tipo del comprobante de pago");
    EXPECT_TRUE(voucher.CmbRetencion()->hasFocus());
}

// Enter in the donation date checks it; the period moves on.
TEST_F(WindowsTest, EnterInTheDateFields) {
    FrmOtrasdet donee(detalle("519"));
    activa(donee);
    const struct {
        QString teclas;
        QString mensaje;
    } casos[] = {
        {"", "La Fecha de donación no es válida"},
        {"31122008", "La Fecha de donación no es válida"},
        {"01012010", "La Fecha de donación no es válida"},
        {"15062009", ""},
    };
    for (const auto& c : casos) {
        shell().clearMessages();
        donee.MskFec_donacion()->clear();
        teclea(donee.MskFec_donacion(), c.teclas);
        enter(donee.MskFec_donacion());
        EXPECT_EQ(ultimo(), c.mensaje) << c.teclas.toStdString();
        EXPECT_EQ(donee.MskFec_donacion()->hasFocus(), !c.mensaje.isEmpty()) << c.teclas.toStdString();
    }
    donee.close();

    DetalleContexto d = detalle("108");
    d.tipoTexto = "06  -  REG. UNICO DE CONTRIBUYENTES";
    FrmOtrasdet month(d);
    activa(month);
    teclea(month.MkePeriodo(), "07");
    enter(month.MkePeriodo());
    EXPECT_EQ(month.MkePeriodo()->text(), "07/2009");
    EXPECT_TRUE(month.TxtMtoRetenido()->hasFocus());
}

// A new payer given up by Escape or the title-bar close goes through "&Salir": its vouchers
// are kept with a saved header or deleted with it, never left behind without one.
TEST_F(WindowsTest, EscapeOnANewPayerLeavesNoVoucherBehind) {
    struct Caso {
        const char* nombre;
        std::function<void(QDialog&)> gesto;
        ui::Answer respuesta;
        int filas; // headers and vouchers left
    };
    const Caso casos[] = {
        {"Escape, not kept", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, ui::Answer::No, 0},
        {"title-bar close, kept", [](QDialog& d) { d.close(); }, ui::Answer::Yes, 1},
    };
    for (const Caso& c : casos) {
        database().execute("DELETE FROM [TMP_F7718RETCAB]");
        database().execute("DELETE FROM [TMP_F7716RETDET]");
        FrmRetCab cab(cabecera());
        activa(cab);
        cab.CboTipo()->setListIndex(indiceDe(cab.CboTipo(), kRuc));
        cab.txtrucdes()->setText(ruc("2010006660"));
        emit cab.txtrucdes()->textEdited(cab.txtrucdes()->text());
        cab.txtNombre(3)->setText("ACME");
        emit cab.txtNombre(3)->textEdited("ACME");
        shell().queueForm([](QDialog& form) {
            auto& d = dynamic_cast<FrmRetDet&>(form);
            d.MkePeriodo()->setText("03/2009");
            d.CmbRetencion()->setListIndex(indiceDe(d.CmbRetencion(), kRecibo));
            d.TxtSerOri()->setText("0001");
            d.txtNumOri()->setText("00000001");
            d.mskFecEmiOri()->setText("10/03/2009");
            d.txtImporte()->setText("100");
            d.cmddetalle(0)->click();
            QTest::keyClick(&d, Qt::Key_Escape);
            EXPECT_FALSE(d.isVisible()) << "a saved voucher leaves without a question";
            return d.result();
        });
        cab.cmdDetalle(0)->click();
        ASSERT_EQ(filas(kComprobantes), 1) << c.nombre << ": " << ultimo().toStdString();
        ASSERT_TRUE(cab.isVisible());
        shell().clearMessages();
        shell().queueAnswer(c.respuesta);
        c.gesto(cab);
        ASSERT_FALSE(shell().messages().empty()) << c.nombre;
        EXPECT_EQ(shell().messages().front().text,
                  "Los datos han sido modificados, Si desea conservar los cambios debe presionar SI "
                  "¿Desea guardar los cambios?")
            << c.nombre;
        EXPECT_FALSE(cab.isVisible()) << c.nombre;
        EXPECT_EQ(filas(kCabecera), c.filas) << c.nombre;
        EXPECT_EQ(filas(kComprobantes), c.filas) << c.nombre;
    }
}

// The list, the voucher form and the entry form leave through their own "&Salir" on Escape and
// on the title-bar close: the list writes its box, the voucher asks about typed changes.
TEST_F(WindowsTest, EscapeAndCloseGoThroughSalir) {
    const std::function<void(QDialog&)> gestos[] = {
        [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](QDialog& d) { d.close(); },
    };
    for (const auto& gesto : gestos) {
        sink.boxes.clear();
        ListaContexto lc;
        lc.database = &database();
        lc.periodo = QStringLiteral("2009");
        lc.today = hoy;
        lc.boxes = &sink;
        lc.casilla = "522";
        FrmRet list(lc);
        list.show();
        gesto(list);
        EXPECT_FALSE(list.isVisible());
        EXPECT_EQ(sink.boxes.count(522), 1u);

        FrmRetDet voucher(detalle("107"));
        activa(voucher);
        teclea(voucher.TxtSerOri(), "1");
        shell().queueAnswer(ui::Answer::Cancel);
        gesto(voucher);
        EXPECT_EQ(ultimo(), "¿La información ha sido modificada, desea guardar los cambios?");
        EXPECT_TRUE(voucher.isVisible());
        shell().queueAnswer(ui::Answer::No);
        gesto(voucher);
        EXPECT_FALSE(voucher.isVisible());

        FrmOtrasdet entry(detalle("519"));
        entry.show();
        gesto(entry);
        EXPECT_FALSE(entry.isVisible());
        EXPECT_EQ(entry.result(), QDialog::Accepted);
    }
}

// The list shows every entry's name, and its columns are as wide as their headings.
TEST_F(WindowsTest, ListShowsNamesInColumnsWideEnoughForTheirHeadings) {
    database().execute(
        "INSERT INTO [TMP_F7718RETCAB] ([fec_donacion], [casilla], [tip_doc_ret], [num_doc_ret], "
        "[des_razon], [mto_total]) VALUES ('1899-01-01', '107', 6, ?, 'ACME SAC', '10'), "
        "('1899-01-01', '107', 80, 'C0000001', 'SIN RUC SAC', '20')",
        {ruc("2010006660")});
    ListaContexto lc;
    lc.database = &database();
    lc.periodo = QStringLiteral("2009");
    lc.today = hoy;
    lc.boxes = &sink;
    lc.casilla = "107";
    FrmRet list(lc);
    list.show();
    QApplication::processEvents();
    ui::TableGrid* grid = list.Grid_Dividendos();
    QStringList nombres;
    for (int r = 0; r < grid->rowCount(); ++r)
        nombres << grid->text(r, 1);
    nombres.sort();
    EXPECT_EQ(nombres, (QStringList{"ACME SAC", "SIN RUC SAC"}));
    const QFontMetrics metrics(grid->horizontalHeader()->font());
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        const QString heading = grid->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(grid->columnWidth(c), metrics.horizontalAdvance(heading)) << heading.toStdString();
    }
}

// A business name of the 40 letters the field takes shows whole.
TEST_F(WindowsTest, TheBusinessNameFieldHoldsAWholeName) {
    FrmRetCab cab(cabecera());
    cab.show();
    cab.CboTipo()->setListIndex(indiceDe(cab.CboTipo(), kRuc));
    QApplication::processEvents();
    ui::TextBox* razon = cab.txtNombre(3);
    const QString nombre = "CORPORACION INDUSTRIAL Y COMERCIAL ANDES";
    ASSERT_EQ(nombre.size(), razon->maxLength());
    EXPECT_GE(razon->width(), razon->fontMetrics().horizontalAdvance(nombre) + 8);
}

// The period and donee forms show the payer's type and name whole, and a name of the 40 letters
// the field takes reads whole where the user types it.
TEST_F(WindowsTest, EntryFormsShowThePayerWhole) {
    const QString nombre = "NEGOCIACIONES E INVERSIONES DEL SUR SAC";
    for (const char* casilla : {"108", "111", "130", "131", "519", "522"}) {
        SCOPED_TRACE(casilla);
        DetalleContexto d = detalle(casilla);
        d.tipoTexto = "06  -  REG. UNICO DE CONTRIBUYENTES";
        FrmOtrasdet form(d);
        form.show();
        form.TxtRazon()->setText(nombre);
        QApplication::processEvents();
        auto* tipo = form.findChild<ui::TextBox*>(QStringLiteral("txtTipo"));
        ASSERT_NE(tipo, nullptr);
        for (const ui::TextBox* campo : {tipo, form.TxtRazon()}) {
            if (!campo->isVisible())
                continue;
            EXPECT_GE(campo->width(), campo->fontMetrics().horizontalAdvance(campo->text()) + 8)
                << campo->objectName().toStdString() << ": " << campo->text().toStdString();
        }
    }
}

// A box that names no document type hides the type's name with the list; an existing payer's
// months stay readable under its name, six rows at least, as a new payer's do.
TEST_F(WindowsTest, PayerHeaderShowsItsTypeAndRowsAsTheBoxWants) {
    database().execute(
        "INSERT INTO [TMP_F7718RETCAB] ([fec_donacion], [casilla], [tip_doc_ret], [num_doc_ret], "
        "[des_razon], [mto_total]) VALUES ('1899-01-01', '111', 6, ?, 'INDUSTRIAS DEL SUR SA', '36000')",
        {ruc("2051234567")});
    for (const char* casilla : {"107", "111", "130", "131"}) {
        for (const bool nueva : {true, false}) {
            SCOPED_TRACE(std::string(casilla) + (nueva ? " new" : " existing"));
            CabeceraContexto c = cabecera();
            c.casilla = casilla;
            if (!nueva) {
                if (QString(casilla) != "111")
                    continue;
                c.nueva = false;
                c.fila = StoredRow{{"tip_doc_ret", 6}, {"num_doc_ret", ruc("2051234567")}};
            }
            FrmRetCab cab(c);
            cab.show();
            QApplication::processEvents();
            const bool conTipo = QString(casilla) == "107";
            EXPECT_EQ(cab.findChild<QLabel*>(QStringLiteral("txtDescDoc1"))->isVisible(), conTipo);
            EXPECT_EQ(cab.CboTipo()->isVisible(), conTipo);
            auto* grid = cab.findChild<ui::TableGrid*>(QStringLiteral("gridRet"));
            EXPECT_GE(grid->viewport()->height(), 6 * grid->verticalHeader()->defaultSectionSize());
        }
    }
}

// F1 over the list, header, voucher and entry forms opens the help at the form's topic.
TEST_F(WindowsTest, F1OpensTheFormsHelpTopic) {
    testkit::HelpFile help;
    ListaContexto donees;
    donees.database = &database();
    donees.periodo = QStringLiteral("2009");
    donees.today = hoy;
    donees.boxes = &sink;
    donees.casilla = "519";
    CabeceraContexto agente = cabecera();
    agente.casilla = "130";
    struct Caso {
        const char* nombre;
        std::function<std::unique_ptr<QWidget>()> forma;
        int tema;
    };
    const Caso casos[] = {
        {"frmRet 519", [&] { return std::make_unique<FrmRet>(donees); }, 1064},
        {"frmRetCab 107", [&] { return std::make_unique<FrmRetCab>(cabecera()); }, 1065},
        {"frmRetCab 130", [&] { return std::make_unique<FrmRetCab>(agente); }, 1042},
        {"frmRetDet", [&] { return std::make_unique<FrmRetDet>(detalle("107")); }, 1065},
        {"frmOtrasdet 519", [&] { return std::make_unique<FrmOtrasdet>(detalle("519")); }, 1064},
    };
    for (const Caso& c : casos) {
        const std::unique_ptr<QWidget> form = c.forma();
        EXPECT_EQ(testkit::HelpFile::topic(*form, shell()), c.tema) << c.nombre;
    }
}

} // namespace
} // namespace details::income
