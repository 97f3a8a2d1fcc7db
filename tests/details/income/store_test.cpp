/*
 * Tests the income detail store, driving it through its forms and free functions and checking both
 * what the forms show and what reaches the tables TMP_F7718RETCAB, TMP_F7716RETDET,
 * TMP_F7716DETRTA and TMP_F7718CORREL. The Store fixture builds header and list contexts for
 * period "2009" on the fixture database, dated with the fixed `hoy`. Its helpers enter details
 * through a header's `Nuevo`, which hands out the context each detail form is built on. Totals
 * that a list writes out land in the fixture's `sink.boxes`, keyed by box number. Any call that
 * asks a question needs its answer queued on `shell()` first, and tests clear the messages before
 * reading the last one.
 */
#include "details/income/list_form.h"
#include "details/income/other_form.h"
#include "details/income/payer_form.h"
#include "details/income/store.h"
#include "details/income/voucher_form.h"
#include "tests/support/income_fixture.h"

#include <functional>
#include <map>

namespace details::income {
namespace {

using fixtures::hoy;
using fixtures::ruc;

// The fixture's helpers each return a fresh context tied to the fixture's database. The header and
// list contexts share the period and date, so forms built from them see the same rows.
class Store : public fixtures::IncomeFixture {
protected:
    // Leaves `nueva` at its default. Tests that reopen a stored payer set `nueva = false` and copy
    // a list row into `fila` before building the form.
    CabeceraContexto nueva(const QString& casilla) {
        CabeceraContexto c;
        c.database = &database();
        c.periodo = QStringLiteral("2009");
        c.casilla = casilla;
        c.today = hoy;
        return c;
    }
    // The list of a box, writing into the recorded boxes.
    ListaContexto listaDe(const QString& casilla) {
        ListaContexto lc;
        lc.database = &database();
        lc.periodo = QStringLiteral("2009");
        // Box totals the list writes out land in `sink.boxes`. For example, test ListSalir reads
        // "1234567" back from `sink.boxes[522]`.
        lc.boxes = &sink;
        lc.casilla = casilla;
        lc.today = hoy;
        return lc;
    }
    // What the list's "&Nuevo" opens.
    static Apertura nuevoDe(ListForm& lista) {
        // `EXPECT_TRUE` records a failure but lets the test go on. The empty `Apertura` then stops
        // callers at their `ASSERT_TRUE` on `cabecera` or `otra`.
        const auto pedido = lista.Nuevo();
        EXPECT_TRUE(pedido);
        return pedido ? apertura(lista, *pedido) : Apertura{};
    }
    // Compares each listed type's code as an integer and returns its position. It returns -1 when
    // no listed type has that code.
    int indiceDe(const CabeceraForm& form, int tipo) {
        for (std::size_t i = 0; i < form.tipos().size(); ++i)
            if (form.tipos()[i].code.toInt() == tipo)
                return static_cast<int>(i);
        return -1;
    }
    // A voucher entered through the voucher form of the payer.
    void comprobante(CabeceraForm& cab, const QString& tipoItem, const QString& serie, const QString& numero,
                     const QString& importe, const QString& periodo = QStringLiteral("03/2009"),
                     const QString& fecha = QStringLiteral("10/03/2009")) {
        // A fatal assertion inside this void helper returns from the helper only, so the calling
        // test goes on unless it checks again. The last message is streamed to show why the form
        // refused.
        std::optional<DetalleContexto> d = cab.Nuevo();
        ASSERT_TRUE(d) << ultimo().toStdString();
        ComprobanteForm form(*d);
        // The field order is period, item type, series, number, issue date, amount.
        form.valores = {periodo, tipoItem, serie, numero, fecha, importe};
        ASSERT_EQ(form.Aceptar(), details::Resultado::Grabado) << ultimo().toStdString();
    }
    // A payer of type 80 of the box accepted with one receipt; its generated number.
    QString sinRuc(const QString& casilla) {
        // Box 107 takes a payer's detail as a voucher, and the other boxes take a month row. The
        // number is read before `Aceptar`, because choosing type 80 already fills it in.
        CabeceraForm cab(nueva(casilla));
        cab.eligeTipo(indiceDe(cab, kSinRuc));
        cab.escribeNombre(3, QStringLiteral("SIN RUC SAC"));
        const QString numero = cab.numero();
        if (casilla == QLatin1String("107"))
            comprobante(cab, kReciboItem, "0001", "1", "100");
        else
            periodoMes(cab, "07/2009", "100");
        EXPECT_TRUE(cab.Aceptar()) << ultimo().toStdString();
        return numero;
    }
    // Enters one month row for the payer through `OtraForm`, with the period as "MM/YYYY".
    void periodoMes(CabeceraForm& cab, const QString& periodo, const QString& monto) {
        std::optional<DetalleContexto> d = cab.Nuevo();
        ASSERT_TRUE(d) << ultimo().toStdString();
        OtraForm form(*d);
        form.valores.periodo = periodo;
        form.valores.monto = monto;
        // The result is ignored so that a refusal shows only through the message and the table.
        // JulyTwiceIsRefused relies on that.
        form.Aceptar();
    }
    // Item texts are written as the code, blanks, then the name; tests pass them whole as the
    // voucher's type field.
    const QString kReciboItem = QStringLiteral("02     RECIBO POR HONORARIOS");
    const QString kNotaItem = QStringLiteral("07     NOTA DE CREDITO");
};

// Type-80 numbers are counted per box. Box 107 gives C0000001, and the counter row then holds 1.
// The RUC payer accepted next uses up 2, so the next type-80 payer in 107 gets C0000003. Box 108
// starts its own count at C0000001.
TEST_F(Store, GeneratedNumbersCountPerBoxAndSkipAfterARucPayer) {
    EXPECT_EQ(sinRuc("107"), "C0000001");
    EXPECT_EQ(valor("SELECT [num_correl] FROM [TMP_F7718CORREL] WHERE [casilla] = '107'").toInt(), 1);
    {
        CabeceraForm cab(nueva("107"));
        cab.eligeTipo(indiceDe(cab, kRuc));
        cab.escribeNumero(ruc("2010006660"));
        cab.escribeNombre(3, "ACME");
        comprobante(cab, kReciboItem, "0001", "2", "50");
        ASSERT_TRUE(cab.Aceptar());
    }
    EXPECT_EQ(sinRuc("107"), "C0000003");
    EXPECT_EQ(sinRuc("108"), "C0000001");
    // A type-80 payer given up before any row leaves the counter as it was.
    CabeceraForm dropped(nueva("107"));
    dropped.eligeTipo(indiceDe(dropped, kSinRuc));
    // The number C0000004 is shown as soon as the type is chosen.
    EXPECT_EQ(dropped.numero(), "C0000004");
    // Queues the Yes for the question that `Salir` asks.
    shell().queueAnswer(ui::Answer::Yes);
    EXPECT_TRUE(dropped.Salir());
    // Asking the generator again for box 107, with `false` as the third argument, still yields
    // C0000004, so the dropped payer used no number.
    EXPECT_EQ(GeneraNumeroDeDocumento(database(), "107", false), "C0000004");
}

// A receipt of 1000 and a credit note of 200 net to 800. The note appears in parentheses in the
// header grid, is stored as -200.00 in the detail table, and leaves 800 in the header row, the
// list total and box 107.
TEST_F(Store, ReceiptAndCreditNoteNetInTheHeaderAndTheBox) {
    const ListaContexto lc = listaDe("107");
    ListForm lista(descripcionRet(lc), lc);
    const Apertura a = nuevoDe(lista);
    ASSERT_TRUE(a.cabecera);
    {
        CabeceraForm cab(*a.cabecera);
        cab.eligeTipo(indiceDe(cab, kRuc));
        cab.escribeNumero(ruc("2010006660"));
        cab.escribeNombre(3, "ACME");
        comprobante(cab, kReciboItem, "0001", "1", "1000");
        comprobante(cab, kNotaItem, "0001", "2", "200");
        EXPECT_EQ(cab.celda(1, 4), "(200.00)");
        ASSERT_TRUE(cab.Aceptar());
    }
    // The list is told that the payer form has closed before the totals are read.
    lista.alCerrarDetalle();
    EXPECT_EQ(valor("SELECT [mto_total] FROM [TMP_F7718RETCAB] WHERE [casilla] = '107'").toString(),
              "800.00");
    EXPECT_EQ(lista.lblTotal_ITF(), "800");
    // The payer form leaves its own count line until the list recounts.
    EXPECT_EQ(lista.LblCtd_ITF(), "1  Registros");
    EXPECT_EQ(sink.boxes[107], "800");
    EXPECT_EQ(valor("SELECT [mto_imp_cp] FROM [TMP_F7716RETDET] WHERE [tip_cp] = 7").toString(), "-200.00");
}

// A database failure on "&Aceptar" (another program writing): the payer header tells it as the
// donee form does, with the fixed text of the error, and both close.
TEST_F(Store, ADatabaseFailureOnAcceptingIsToldAsEveryDetailFormTellsIt) {
    // The donee form's context is filled by hand for box 519. Its fields are complete, so only the
    // lock can make it fail.
    DetalleContexto d;
    d.database = &database();
    d.periodo = QStringLiteral("2009");
    d.casilla = QStringLiteral("519");
    d.today = hoy;
    OtraForm donee(d);
    donee.valores.ruc = ruc(QStringLiteral("2010006660"));
    donee.valores.razon = QStringLiteral("ONG");
    donee.valores.fecha = QStringLiteral("15/06/2009");
    donee.valores.monto = QStringLiteral("100");
    CabeceraForm cab(nueva(QStringLiteral("107")));
    cab.eligeTipo(indiceDe(cab, kRuc));
    cab.escribeNumero(ruc(QStringLiteral("2010006660")));
    cab.escribeNombre(3, QStringLiteral("ACME"));
    comprobante(cab, kReciboItem, "0001", "1", "100");

    // A table of cases puts both forms under the same lock and the same one-message check. Each
    // callable answers whether its form closes.
    const struct {
        const char* form;
        std::function<bool()> aceptar; // whether the form closes
    } cases[] = {
        {"donee", [&] { return donee.Aceptar() == details::Resultado::Cerrar; }},
        {"payer header", [&] { return cab.Aceptar(); }},
    };
    // On a second connection, `BEGIN IMMEDIATE` takes SQLite's write lock and keeps it until the
    // `ROLLBACK`, so the forms' writes meet a busy database.
    auto other = db::Database::open(database().path(), {.busyTimeoutMs = 200});
    other->execute(QStringLiteral("BEGIN IMMEDIATE"));
    for (const auto& c : cases) {
        // Messages are cleared before each case so the count of one belongs to that form alone.
        shell().clearMessages();
        EXPECT_TRUE(c.aceptar()) << c.form;
        ASSERT_EQ(shell().messages().size(), 1u) << c.form;
        EXPECT_EQ(shell().messages()[0],
                  (ui::Message{"Registro bloqueado. Intente luego", "Mensaje", ui::Icon::Information}))
            << c.form;
    }
    // With the lock released, the empty header table shows that the failed payer header wrote
    // nothing.
    other->execute(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(filas(kCabecera), 0);
}

// Entries typed through the forms leave the name columns they do not use empty: the list still
// shows each one's name, a person's parts separated by single blanks.
TEST_F(Store, ListShowsTheNamesOfPayersTypedThroughTheForms) {
    {
        CabeceraForm cab(nueva("107"));
        cab.eligeTipo(indiceDe(cab, kRuc));
        cab.escribeNumero(ruc("2010006660"));
        cab.escribeNombre(3, "ACME SAC");
        comprobante(cab, kReciboItem, "0001", "1", "100");
        ASSERT_TRUE(cab.Aceptar()) << ultimo().toStdString();
    }
    const QString generado = sinRuc("107");
    // This row is written directly: a person with a NULL maternal surname and blanks around the
    // given names. The list still shows "PEREZ ANA MARIA".
    database().execute(
        "INSERT INTO [TMP_F7718RETCAB] ([fec_donacion], [casilla], [tip_doc_ret], [num_doc_ret], "
        "[des_ape_pat], [des_ape_mat], [des_nombres], [mto_total]) VALUES "
        "('1899-01-01', '107', 1, '12345678', 'PEREZ', NULL, ' ANA MARIA ', '5')");
    const ListaContexto lc = listaDe("107");
    ListForm lista(descripcionRet(lc), lc);
    // Names are keyed by document number (column 0) so the check does not depend on row order.
    std::map<QString, QString> nombres;
    for (int r = 0; r < lista.rowCount(); ++r)
        nombres[lista.celda(r, 0)] = lista.celda(r, 1);
    EXPECT_EQ(nombres, (std::map<QString, QString>{{ruc("2010006660"), "ACME SAC"},
                                                   {generado, "SIN RUC SAC"},
                                                   {"12345678", "PEREZ ANA MARIA"}}));
    // Empty name parts are skipped without doubling blanks, and all-empty parts give an empty
    // name.
    EXPECT_EQ(nombreCompleto("", "ROJAS", "", "LUIS"), "ROJAS LUIS");
    EXPECT_EQ(nombreCompleto("", "", "", ""), "");
}

TEST_F(Store, AmountsAreStoredAsTheFormsWriteThem) {
    // A stored amount drops the thousands separator and keeps two decimals. A credit note is
    // negated, and a value below one loses its leading zero, so "0.50" becomes ".50".
    EXPECT_EQ(importeAlmacenado("1,234.50", kNotaCredito), "-1234.50");
    EXPECT_EQ(importeAlmacenado("0.50", kRecibo), ".50");
    EXPECT_EQ(importeAlmacenado("1234.5", kRecibo), "1234.50");
}

TEST_F(Store, DeletingAPayerTakesItsRowsAndNoOtherPayers) {
    // Box 108 holds two type-6 payers, A and B, and a type-99 payer numbered '0', each with one
    // month row.
    database().execute("INSERT INTO [TMP_F7718RETCAB] ([fec_donacion], [casilla], [tip_doc_ret], "
                       "[num_doc_ret], [mto_total]) VALUES "
                       "('1899-01-01', '108', 6, 'A', '10'), ('1899-01-01', '108', 6, 'B', '20'), "
                       "('1899-01-01', '108', 99, '0', '5')");
    database().execute(
        "INSERT INTO [TMP_F7716DETRTA] ([casilla], [tip_doc_ret], [num_RUC], [per_tri], [mto_retenido]) "
        "VALUES ('108', 6, 'A', '200901', '10'), ('108', 6, 'B', '200901', '20'), "
        "('108', 99, '0', '200901', '5')");
    eliminar_RetPer(database(), {"108", 6, "A"});
    // The type-99 payer is deleted with an empty number, and its row stored as '0' still goes.
    // Only B's header and month rows remain.
    eliminar_RetPer(database(), {"108", 99, ""});
    EXPECT_EQ(filas("TMP_F7718RETCAB"), 1);
    EXPECT_EQ(filas("TMP_F7716DETRTA"), 1);
    EXPECT_EQ(valor("SELECT [num_RUC] FROM [TMP_F7716DETRTA]").toString(), "B");
}

// Three details of the same type-99 payer differ only in `per_tri`. Deleting grid row 1 removes
// just the 200902 row, and the count label drops to 2.
TEST_F(Store, OneVoucherDeletedAmongSeveralOfTypeNinetyNine) {
    database().execute("INSERT INTO [TMP_F7718RETCAB] ([fec_donacion], [casilla], [tip_doc_ret], "
                       "[num_doc_ret], [des_ape_pat], "
                       "[mto_total]) VALUES ('1899-01-01', '107', 99, '0', '', '30')");
    database().execute("INSERT INTO [TMP_F7716RETDET] ([casilla], [tip_doc_ret], [num_doc_ret], [per_tri], "
                       "[tip_cp], [num_serie_cp], "
                       "[num_cp], [fec_emision_cp], [mto_imp_cp]) VALUES "
                       "('107', 99, '0', '200901', 0, '0', '0', '1900-01-01', '10.00'), "
                       "('107', 99, '0', '200902', 0, '0', '0', '1900-01-01', '20.00'), "
                       "('107', 99, '0', '200903', 0, '0', '0', '1900-01-01', '30.00')");
    CabeceraContexto c = nueva("107");
    // Opens the stored payer instead of a new one, with its data taken from the first list row.
    c.nueva = false;
    const ListaContexto lc = listaDe("107");
    ListForm lista(descripcionRet(lc), lc);
    c.fila = lista.fila(0);
    CabeceraForm cab(c);
    ASSERT_EQ(cab.detalle().rowCount(), 3);
    shell().queueAnswer(ui::Answer::Yes);
    EXPECT_TRUE(cab.Eliminar(1));
    EXPECT_EQ(filas("TMP_F7716RETDET"), 2);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM [TMP_F7716RETDET] WHERE [per_tri] = '200902'").toInt(), 0);
    EXPECT_EQ(cab.lblnumcom(), "Cantidad de registros : 2");
}

// A second 07/2009 row for the same payer is refused with a message that ends in a blank. Only the
// first row, stored as 100.00, remains.
TEST_F(Store, JulyTwiceIsRefusedForOnePayer) {
    CabeceraForm cab(nueva("108"));
    cab.eligeTipo(indiceDe(cab, kRuc));
    cab.escribeNumero(ruc("2010006660"));
    cab.escribeNombre(3, "ACME");
    periodoMes(cab, "07/2009", "100");
    shell().clearMessages();
    periodoMes(cab, "07/2009", "50");
    EXPECT_EQ(ultimo(), "Los datos que desea registrar ya fueron ingresados. ");
    EXPECT_EQ(filas("TMP_F7716DETRTA"), 1);
    EXPECT_EQ(valor("SELECT [mto_retenido] FROM [TMP_F7716DETRTA]").toString(), "100.00");
}

TEST_F(Store, BankMovementAndPayerlessMonthsLeftOutOfTheTotal) {
    const ListaContexto lc = listaDe("522");
    ListForm lista(descripcionRet(lc), lc);
    const Apertura a = nuevoDe(lista);
    // In box 522, "&Nuevo" opens the other form directly rather than a payer header.
    ASSERT_TRUE(a.otra);
    OtraForm banco(*a.otra);
    banco.valores.ruc = ruc("2010006660");
    banco.valores.razon = "BANCO";
    banco.valores.monto = "1.50";
    ASSERT_EQ(banco.Aceptar(), details::Resultado::Grabado) << ultimo().toStdString();
    EXPECT_EQ(lista.celda(0, 8), "2,500.00");
    // The total label shows whole units; the single movement of 1.50 appears as "2".
    EXPECT_EQ(lista.lblTotal_ITF(), "2");

    // A month whose payer has no header adds nothing to box 130.
    database().execute("INSERT INTO [TMP_F7718RETCAB] ([fec_donacion], [casilla], [tip_doc_ret], "
                       "[num_doc_ret], [mto_total]) "
                       "VALUES ('1899-01-01', '130', 6, 'A', '10')");
    // The ORPHAN month row has no header in box 130, so the box total counts only A's 10.
    database().execute(
        "INSERT INTO [TMP_F7716DETRTA] ([casilla], [tip_doc_ret], [num_RUC], [per_tri], [mto_retenido]) "
        "VALUES ('130', 6, 'A', '200901', '10'), ('130', 6, 'ORPHAN', '200901', '500')");
    EXPECT_EQ(totalCasilla(database(), "130"), "10");
}

TEST_F(Store, ExistingPayerNamesEditedAskBeforeKeeping) {
    database().execute("INSERT INTO [TMP_F7718RETCAB] ([fec_donacion], [casilla], [tip_doc_ret], "
                       "[num_doc_ret], [des_ape_pat], "
                       "[des_ape_mat], [des_nombres], [mto_total]) VALUES ('1899-01-01', '108', 1, "
                       "'12345678', 'PEREZ', 'ROJAS', 'ANA', '10')");
    database().execute(
        "INSERT INTO [TMP_F7716DETRTA] ([casilla], [tip_doc_ret], [num_RUC], [per_tri], [mto_retenido]) "
        "VALUES ('108', 1, '12345678', '200901', '10')");
    const ListaContexto lc = listaDe("108");
    ListForm lista(descripcionRet(lc), lc);
    // The same stored payer is opened twice, and its given names are changed each time. The first
    // `Salir` is answered No, the second Yes; afterwards `des_nombres` holds "MARIA".
    for (const ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
        CabeceraContexto c = nueva("108");
        c.nueva = false;
        c.fila = lista.fila(0);
        CabeceraForm cab(c);
        cab.escribeNombre(2, "MARIA");
        shell().queueAnswer(answer);
        EXPECT_TRUE(cab.Salir());
    }
    EXPECT_EQ(valor("SELECT [des_nombres] FROM [TMP_F7718RETCAB]").toString(), "MARIA");
}

// Column 7 shows the type's name; the row keeps the stored code, which the deletion uses.
TEST_F(Store, ListShowsTheTypeNameAndDeletesByTheStoredType) {
    // A type-80 row and a type-6 row share the number C0000001, and a third row has code 42, which
    // names no type.
    database().execute("INSERT INTO [TMP_F7718RETCAB] ([fec_donacion], [casilla], [tip_doc_ret], "
                       "[num_doc_ret], [des_razon], [mto_total]) VALUES "
                       "('1899-01-01', '107', 80, 'C0000001', 'SIN RUC SAC', '10'), "
                       "('1899-01-01', '107', 6, 'C0000001', 'MISMO NUMERO', '20'), "
                       "('1899-01-01', '107', 42, 'X', 'SIN TIPO', '5')");
    const ListaContexto lc = listaDe("107");
    ListForm lista(descripcionRet(lc), lc);
    ASSERT_EQ(lista.rowCount(), 3);
    std::map<QString, int> fila;
    for (int r = 0; r < lista.rowCount(); ++r)
        fila[lista.celda(r, 3)] = r;
    EXPECT_EQ(lista.celda(fila["SIN RUC SAC"], 7).trimmed(), "SIN RUC");
    EXPECT_EQ(lista.celda(fila["MISMO NUMERO"], 7), "REG. UNICO DE CONTRI");
    // A code that names no type shows as it is stored.
    EXPECT_EQ(lista.celda(fila["SIN TIPO"], 7), "42");
    // The row keeps the stored code 80, even though column 7 shows a name.
    EXPECT_EQ(lista.fila(fila["SIN RUC SAC"]).value("tip_doc_ret").toInt(), kSinRuc);

    // Deleting the selected type-80 row, with the question answered Yes, leaves the type-6 row
    // with the same number in place.
    lista.setActual(fila["SIN RUC SAC"]);
    shell().queueAnswer(ui::Answer::Yes);
    EXPECT_EQ(lista.Eliminar(), ListForm::Borrado::Hecho);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM [TMP_F7718RETCAB] WHERE [tip_doc_ret] = 80").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM [TMP_F7718RETCAB] WHERE [num_doc_ret] = 'C0000001'").toInt(), 1);
}

TEST_F(Store, APayerOfATypeOutsideTheListKeepsItsOwnType) {
    // Code 0 is stored for a payer that sits beside a consolidated type-99 payer in box 107, and
    // each has one detail.
    database().execute("INSERT INTO [TMP_F7718RETCAB] ([fec_donacion], [casilla], [tip_doc_ret], "
                       "[num_doc_ret], [des_razon], "
                       "[mto_total]) VALUES ('1899-01-01', '107', 0, 'X1', 'IMPORTADA', '10'), "
                       "('1899-01-01', '107', 99, '0', '', '7')");
    database().execute(
        "INSERT INTO [TMP_F7716RETDET] ([casilla], [tip_doc_ret], [num_doc_ret], [per_tri], [tip_cp], "
        "[num_serie_cp], "
        "[num_cp], [fec_emision_cp], [mto_imp_cp]) VALUES ('107', 0, 'X1', '200901', 2, '0001', '00000001', "
        "'2009-01-05', '10.00'), ('107', 99, '0', '200901', 0, '0', '0', '1900-01-01', '7.00')");
    const ListaContexto lc = listaDe("107");
    ListForm lista(descripcionRet(lc), lc);
    // The row is picked by document number, since the list order is not assumed.
    int row = lista.celda(0, 0) == "X1" ? 0 : 1;
    CabeceraContexto c = nueva("107");
    c.nueva = false;
    c.fila = lista.fila(row);
    CabeceraForm cab(c);
    // The payer keeps code 0 while having no position in the form's type list, so its type text
    // comes from its own row and cannot be changed.
    EXPECT_EQ(cab.tipo(), 0);
    EXPECT_EQ(cab.indiceTipo(), -1);
    EXPECT_EQ(cab.tipoTexto(), "00  -  OTROS TIPOS DE DOCUMENTOS") << "its own row, not the one coded \"- \"";
    EXPECT_FALSE(cab.tipoEditable());
    ASSERT_EQ(cab.detalle().rowCount(), 1);
    shell().queueAnswer(ui::Answer::Yes);
    // Deletes its only voucher, then leaves with Yes. Its header row is gone afterwards, while
    // both type-99 rows stay.
    EXPECT_TRUE(cab.Eliminar(0));
    shell().queueAnswer(ui::Answer::Yes);
    EXPECT_TRUE(cab.Salir());
    // The consolidated payer is untouched.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM [TMP_F7718RETCAB] WHERE [tip_doc_ret] = 99").toInt(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM [TMP_F7716RETDET] WHERE [tip_doc_ret] = 99").toInt(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM [TMP_F7718RETCAB] WHERE [tip_doc_ret] = 0").toInt(), 0);
}

// A consolidated payer shows no number, and its voucher carries no item, series or number, with an
// unfilled date mask. A second voucher of the same period is refused with a message. What is
// stored uses "0" for the number, item type, series and voucher number, and 1900-01-01 for the
// date.
TEST_F(Store, ConsolidatedPayerIsStoredUnderNumberZero) {
    CabeceraForm cab(nueva("107"));
    cab.eligeTipo(indiceDe(cab, kConsolidado));
    EXPECT_EQ(cab.numero(), "");
    comprobante(cab, QString(), QString(), QString(), "70", "01/2009", "__/__/____");
    shell().clearMessages();
    std::optional<DetalleContexto> d = cab.Nuevo();
    ASSERT_TRUE(d);
    ComprobanteForm again(*d);
    again.valores = {"01/2009", QString(), QString(), QString(), "__/__/____", "5"};
    EXPECT_EQ(again.Aceptar(), details::Resultado::Rechazado);
    EXPECT_EQ(ultimo(), "Ya se ingresó este comprobante de pago");
    ASSERT_TRUE(cab.Aceptar());
    EXPECT_EQ(valor("SELECT [num_doc_ret] FROM [TMP_F7718RETCAB]").toString(), "0");
    const db::Recordset rs = database().query(
        "SELECT [num_doc_ret], [tip_cp], [num_serie_cp], [num_cp], [fec_emision_cp] FROM [TMP_F7716RETDET]");
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.text(0, 0), "0");
    EXPECT_EQ(rs.text(0, 1), "0");
    EXPECT_EQ(rs.text(0, 2), "0");
    EXPECT_EQ(rs.text(0, 3), "0");
    EXPECT_EQ(rs.text(0, 4), "1900-01-01");
}

// `Salir` writes the box total without decimals, so 1234567.00 gives "1234567".
TEST_F(Store, ListSalirGuardsTheLengthAndWritesDigits) {
    database().execute("INSERT INTO [TMP_F7718RETCAB] ([fec_donacion], [casilla], [tip_doc_ret], "
                       "[num_doc_ret], [des_razon], "
                       "[mto_total]) VALUES ('1899-01-01', '522', 6, 'A', 'B', '1234567.00')");
    const ListaContexto lc = listaDe("522");
    ListForm lista(descripcionRet(lc), lc);
    EXPECT_TRUE(lista.Salir());
    EXPECT_EQ(sink.boxes[522], "1234567");
    database().execute(
        "INSERT INTO [TMP_F7718RETCAB] ([fec_donacion], [casilla], [tip_doc_ret], [num_doc_ret], "
        "[mto_total]) VALUES ('1899-01-01', '522', 6, 'C', '999999999999.00')");
    // The UPDATE sets both rows to 999999999999.00, so the sum is 1999999999998. `Salir` then
    // refuses with a message instead of writing the box.
    database().execute("UPDATE [TMP_F7718RETCAB] SET [mto_total] = '999999999999.00'");
    ListForm grande(descripcionRet(lc), lc);
    EXPECT_FALSE(grande.Salir());
    EXPECT_EQ(ultimo(), "El total es demasiado grande. Debe modificar alguno de los montos. ");
}

} // namespace
} // namespace details::income
