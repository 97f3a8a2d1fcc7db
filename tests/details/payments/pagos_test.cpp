/*
 * Tests PagosDetalle and the list over TMP_F7716PAGOS for boxes 133 and 128, using PaymentsFixture
 * for the database, the recording shell, the box sink and helpers such as nuevo, modifica, lista,
 * descripcionPagos, valor and filas. A detail gets its context from nuevo, modifica or the list's
 * Modificar, is filled by llena, checked by Valida_Datos and saved by Aceptar. The list reloads
 * with Get_RET and writes its totals into the sink on Salir. Box 133 shows income (amount 3) and
 * also writes box 100, while box 128 does neither; vb::Format and vb::Val build the income values
 * the seeded rows expect.
 */
#include "details/payments/pagos.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"
#include "tests/support/payments_fixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace details::payments {
namespace {

using fixtures::PaymentsFixture;

class PagosTest : public PaymentsFixture {
protected:
    // A payment that passes every check.
    static void llena(PagosDetalle& d, const QString& formulario = QStringLiteral("7744"),
                      const QString& orden = QStringLiteral("123")) {
        d.setPeriodo(QStringLiteral("03/2009"));
        d.eligeFormulario(formulario);
        d.setOrden(orden);
        d.setFecha(QStringLiteral("15/04/2009"));
        // Income-first forms take income 20000, which derives payment 1000; other forms take
        // payment 100, which derives income 2000, so both kinds pass the payment and income
        // checks.
        if (d.ingresoPrimero())
            d.setMonto(3, QStringLiteral("20000"));
        else
            d.setMonto(0, QStringLiteral("100"));
    }
    // Seeds one row with the given box, period, form and order; trib goes into both mto_trib and
    // mto_tot_pag with blank interest, and importa defaults to "1" to mark it imported.
    void inserta(const QString& casilla, const QString& periodo, const QString& formulario,
                 const QString& orden, const QString& trib, const QString& gravado = QString(),
                 const QString& importa = "1") {
        database().execute(
            QStringLiteral("INSERT INTO TMP_F7716PAGOS (casilla, per_tri, num_for, num_ord, fec_pago, "
                           "mto_trib, mto_int, mto_tot_pag, mto_gravado, ind_importa) "
                           "VALUES (?, ?, ?, ?, '2009-04-15', ?, '', ?, ?, ?)"),
            {casilla, periodo, formulario, orden, trib, trib, gravado, importa}, db::OnRowError::FailWhole);
    }
};

// Box 133 offers 14 forms, and box 128 offers 11, leaving out 7742, 7746 and 7756.
TEST_F(PagosTest, TheFormListsOfTheBoxes) {
    EXPECT_EQ(PagosDetalle(nuevo("133")).formularios().size(), 14);
    const QStringList quinta = PagosDetalle(nuevo("128")).formularios();
    EXPECT_EQ(quinta.size(), 11);
    for (const char* ausente : {"7742", "7746", "7756"})
        EXPECT_FALSE(quinta.contains(QLatin1String(ausente))) << ausente;
}

// On ordinary forms income is twenty times the payment (100 gives 2,000.00) and amount 2 is
// payment plus interest; interest leaves income alone, and a blank payment blanks income while
// amount 2 keeps the 5.50 interest.
TEST_F(PagosTest, IncomeIsTwentyTimesThePayment) {
    PagosDetalle d(nuevo("133"));
    d.eligeFormulario("7744");
    d.setMonto(0, "100");
    EXPECT_EQ(d.monto(3), "2,000.00");
    EXPECT_EQ(d.monto(2), "100.00");
    d.setMonto(1, "5.5");
    EXPECT_EQ(d.monto(2), "105.50");
    EXPECT_EQ(d.monto(3), "2,000.00");
    d.setMonto(0, "");
    EXPECT_EQ(d.monto(3), "");
    EXPECT_EQ(d.monto(2), "5.50");
}

// Income-first forms start payment and interest at 0.00 and derive the payment as income divided
// by twenty: 20000 gives 1,000.00; a blank income blanks the payment.
TEST_F(PagosTest, IncomeFirstFormsDeriveThePayment) {
    PagosDetalle d(nuevo("133"));
    d.eligeFormulario("7746");
    EXPECT_TRUE(d.ingresoPrimero());
    EXPECT_EQ(d.monto(0), "0.00");
    EXPECT_EQ(d.monto(1), "0.00");
    d.setMonto(3, "20000");
    EXPECT_EQ(d.monto(0), "1,000.00");
    EXPECT_EQ(d.monto(2), "1,000.00");
    d.setMonto(3, "");
    EXPECT_EQ(d.monto(0), "");
}

// Box 128 hides income and never derives it from the payment.
TEST_F(PagosTest, Box128HasNoIncome) {
    PagosDetalle d(nuevo("128"));
    d.eligeFormulario("7744");
    d.setMonto(0, "100");
    EXPECT_FALSE(d.muestraIngresos());
    EXPECT_EQ(d.monto(3), "");
}

// The stored income 1999.00 is not twenty times the 100.00 payment; passing the payment through
// textoAlEntrar and textoAlSalir with no real change keeps it, and only a new value recomputes:
// 200 gives 4,000.00.
TEST_F(PagosTest, EnteringAndLeavingTheLoadedPaymentKeepsItsIncome) {
    inserta("133", "200903", "7744", "55", "100.00", "1999.00");
    ListForm list(descripcionPagos("133"), lista("133"));
    PagosDetalle d(modifica("133", list.fila(0)));
    EXPECT_EQ(d.monto(3), "1,999.00");
    d.enfocaMonto(0);
    d.setMonto(0, textoAlEntrar(d.monto(0)));
    d.setMonto(0, textoAlSalir(d.monto(0)));
    EXPECT_EQ(d.monto(0), "100.00");
    EXPECT_EQ(d.monto(3), "1,999.00");
    d.enfocaMonto(0);
    d.setMonto(0, "200");
    EXPECT_EQ(d.monto(3), "4,000.00");
}

// One validation case; titulo defaults to "Error", and only the date and digit-limit cases give
// another title.
struct Caso {
    const char* nombre;
    std::function<void(PagosDetalle&)> cambia;
    const char* mensaje;
    std::optional<PagosDetalle::Campo> foco;
    const char* titulo = "Error";
};

// The twelve checks in order: each case breaks one field of a valid entry.
TEST_F(PagosTest, ChecksInOrder) {
    using C = PagosDetalle::Campo;
    // The blank payment, zero payment and blank income cases expect no field to focus; 2147483648
    // is one past the largest order accepted in OrderBoundsAndAValidEntryPass.
    const std::vector<Caso> casos = {
        {"period", [](PagosDetalle& d) { d.setPeriodo("13/2009"); }, "¡El Período tributario no es Válido! ",
         C::Periodo},
        {"form", [](PagosDetalle& d) { d.eligeFormulario(""); }, "Debe seleccionar el número de formulario",
         C::Formulario},
        {"order blank", [](PagosDetalle& d) { d.setOrden(" "); },
         "Debe registrar el número de orden del formulario", C::Orden},
        {"order zero",
         [](PagosDetalle& d) {
             d.setOrden("0000");
             d.dejaOrden();
         },
         "El número de orden no puede ser cero", C::Orden},
        {"order too big", [](PagosDetalle& d) { d.setOrden("2147483648"); },
         "El número de orden no puede superior a 2147483647", C::Orden},
        {"date future", [](PagosDetalle& d) { d.setFecha("16/03/2010"); },
         "La fecha es mayor a la fecha del sistema", C::Fecha,
         "Detalle de la Casilla 133 - Pagos Directos de Impto a la Rta de 1era. Categoría"},
        {"date incomplete", [](PagosDetalle& d) { d.setFecha("__/__/____"); },
         "La fecha de pago no es válida", C::Fecha,
         "Detalle de la Casilla 133 - Pagos Directos de Impto a la Rta de 1era. Categoría"},
        {"payment blank", [](PagosDetalle& d) { d.setMonto(0, ""); }, "Debe registrar el Pago sin intereses",
         std::nullopt},
        {"payment zero", [](PagosDetalle& d) { d.setMonto(0, "0.00"); },
         "El Pago sin intereses debe ser mayor a cero", std::nullopt},
        {"payment digits", [](PagosDetalle& d) { d.setMonto(0, "12345678901"); },
         "Registre como máximo 10 enteros y 2 decimales", C::Monto0, "Validación"},
        {"interest digits", [](PagosDetalle& d) { d.setMonto(1, "1.234"); },
         "Registre como máximo 10 enteros y 2 decimales", C::Monto1, "Validación"},
        {"income blank",
         [](PagosDetalle& d) {
             // The payment is set before income is blanked, because setting the payment derives
             // income again and would refill it.
             d.setMonto(0, "100");
             d.setMonto(3, "");
         },
         "Debe registrar los Ingresos gravados declarados", std::nullopt},
        {"income digits", [](PagosDetalle& d) { d.setMonto(3, "123456789012"); },
         "Registre como máximo 10 enteros y 2 decimales", C::Monto3, "Validación"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        shell().clearMessages();
        PagosDetalle d(nuevo("133"));
        llena(d);
        caso.cambia(d);
        const auto fallo = d.Valida_Datos();
        ASSERT_TRUE(fallo.has_value());
        EXPECT_EQ(fallo->foco, caso.foco);
        // Exactly one message shows that validation stops at the first failing check.
        ASSERT_EQ(shell().messages().size(), 1u);
        EXPECT_EQ(ultimo(), QString::fromUtf8(caso.mensaje));
        EXPECT_EQ(shell().messages().back().title, QString::fromUtf8(caso.titulo));
    }
}

// 2147483647 is the largest order accepted; a valid entry shows no message at all.
TEST_F(PagosTest, OrderBoundsAndAValidEntryPass) {
    for (const char* orden : {"2147483647", "999999999", "1"}) {
        PagosDetalle d(nuevo("128"));
        llena(d, "7744", orden);
        EXPECT_FALSE(d.Valida_Datos().has_value()) << orden;
    }
    EXPECT_TRUE(shell().messages().empty());
}

// The digit limit holds for the income-first forms too, so the row fits its columns.
TEST_F(PagosTest, IncomeFirstAmountsKeepTheDigitLimit) {
    PagosDetalle d(nuevo("133"));
    llena(d, "7756");
    // Eleven integer digits of income are rejected even though income is entered first here, and
    // nothing is saved.
    d.setMonto(3, "12345678901");
    ASSERT_TRUE(d.Valida_Datos().has_value());
    EXPECT_EQ(ultimo(), "Registre como máximo 10 enteros y 2 decimales");
    EXPECT_EQ(filas(kTablaPagos), 0);
}

// In modify mode the key is locked, the key fields show in display form (200903 as 03/2009) and
// Valida_Datos passes on the loaded row.
TEST_F(PagosTest, KeyChecksDoNotRunInModifyMode) {
    inserta("128", "200903", "7744", "55", "100.00");
    ListForm list(descripcionPagos("128"), lista("128"));
    PagosDetalle d(modifica("128", list.fila(0)));
    EXPECT_TRUE(d.claveBloqueada());
    EXPECT_EQ(d.periodo(), "03/2009");
    EXPECT_EQ(d.formulario(), "7744");
    EXPECT_EQ(d.fecha(), "15/04/2009");
    EXPECT_FALSE(d.Valida_Datos().has_value());
}

// A save resets the detail to a blank entry that keeps the year ("__/2009"); the row stores
// two-decimal amounts without thousands separators, blank interest as empty, the date and
// ind_importa 0. The same entry again is rejected with the detail's caption as title, yet under
// box 128 it is saved, with a null income.
TEST_F(PagosTest, SaveNewDuplicateAndOtherBox) {
    PagosDetalle d(nuevo("133"));
    llena(d);
    EXPECT_EQ(d.Aceptar(), Resultado::Grabado);
    EXPECT_EQ(ultimo(), "La información fue grabada satisfactoriamente. ");
    EXPECT_EQ(d.periodo(), "__/2009");
    EXPECT_EQ(d.monto(0), "");

    const db::Recordset rs = database().query("SELECT * FROM TMP_F7716PAGOS");
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.text(0, "casilla"), "133");
    EXPECT_EQ(rs.text(0, "per_tri"), "200903");
    EXPECT_EQ(rs.text(0, "num_for"), "7744");
    EXPECT_EQ(rs.text(0, "num_ord"), "123");
    EXPECT_EQ(fechaMostrada(rs.value(0, "fec_pago")), "15/04/2009");
    EXPECT_EQ(rs.text(0, "mto_trib"), "100.00");
    EXPECT_EQ(rs.text(0, "mto_int"), "");
    EXPECT_EQ(rs.text(0, "mto_tot_pag"), "100.00");
    EXPECT_EQ(rs.text(0, "mto_gravado"), "2000.00");
    EXPECT_EQ(rs.text(0, "ind_importa"), "0");

    llena(d);
    EXPECT_EQ(d.Aceptar(), Resultado::Rechazado);
    EXPECT_EQ(ultimo(), "Los datos que desea registrar ya fueron ingresados. ");
    EXPECT_EQ(shell().messages().back().title, d.caption());
    EXPECT_EQ(filas(kTablaPagos), 1);

    PagosDetalle otra(nuevo("128"));
    llena(otra);
    EXPECT_EQ(otra.Aceptar(), Resultado::Grabado);
    EXPECT_EQ(filas(kTablaPagos), 2);
    EXPECT_TRUE(valor("SELECT mto_gravado FROM TMP_F7716PAGOS WHERE casilla = '128'").isNull());
}

// A row deleted after the detail opened makes Aceptar return Cerrar with a "Mensaje" notice, and
// nothing is inserted back.
TEST_F(PagosTest, ModifyOfARowDeletedMeanwhile) {
    inserta("128", "200903", "7744", "55", "100.00");
    ListForm list(descripcionPagos("128"), lista("128"));
    PagosDetalle d(modifica("128", list.fila(0)));
    database().execute("DELETE FROM TMP_F7716PAGOS");
    d.setMonto(0, "300");
    EXPECT_EQ(d.Aceptar(), Resultado::Cerrar);
    EXPECT_EQ(ultimo(), "Registro ha sido eliminado por otro usuario");
    EXPECT_EQ(shell().messages().back().title, "Mensaje");
    EXPECT_EQ(filas(kTablaPagos), 0);
}

// An imported row of a form outside the box's list keeps its own key: its form is shown as it
// is and the save changes that row only, never the row of the list's last form.
TEST_F(PagosTest, ModifyOfAnImported7757RowKeepsItsKey) {
    inserta("133", "200903", "7757", "55", "100.00", "2000.00");
    inserta("133", "200903", "7756", "55", "70.00", "1400.00");
    ListForm list(descripcionPagos("133"), lista("133"));
    int fila = 0;
    while (list.fila(fila).value("num_for").toString() != "7757")
        ++fila;
    list.setActual(fila);
    // Modificar returns no context on an empty or read-only list, so this is asserted before use.
    const auto contexto = list.Modificar();
    ASSERT_TRUE(contexto.has_value());
    PagosDetalle d(*contexto);
    EXPECT_EQ(d.formulario(), "7757");
    EXPECT_TRUE(d.formularios().contains("7757"));
    d.enfocaMonto(0);
    d.setMonto(0, "150");
    EXPECT_EQ(d.Aceptar(), Resultado::Cerrar);
    EXPECT_EQ(ultimo(), "La información fue grabada satisfactoriamente. ");
    EXPECT_EQ(valor("SELECT mto_trib FROM TMP_F7716PAGOS WHERE num_for = '7757'").toString(), "150.00");
    // Income is recomputed on save as twenty times the new payment: 150 gives 3000.00.
    EXPECT_EQ(valor("SELECT mto_gravado FROM TMP_F7716PAGOS WHERE num_for = '7757'").toString(), "3000.00");
    EXPECT_EQ(valor("SELECT ind_importa FROM TMP_F7716PAGOS WHERE num_for = '7757'").toString(), "0");
    EXPECT_EQ(valor("SELECT mto_trib FROM TMP_F7716PAGOS WHERE num_for = '7756'").toString(), "70.00");
    EXPECT_EQ(valor("SELECT ind_importa FROM TMP_F7716PAGOS WHERE num_for = '7756'").toString(), "1");
}

// Only box 133 rows are listed; lblTotal_ITF sums mto_trib (100.40 + 50.00, shown as 150) and
// lblTotal_trib sums mto_gravado (2008 + 1000 = 3,008). Column 7 is visible only for box 133.
TEST_F(PagosTest, ListShowsTheBoxRowsAndTotals) {
    inserta("133", "200903", "7744", "55", "100.40", "2008.00");
    inserta("133", "200904", "7744", "56", "50.00", "1000.00");
    inserta("128", "200903", "7744", "57", "999.00");
    ListForm list(descripcionPagos("133"), lista("133"));
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.LblCtd_ITF(), "Cantidad de registros: 2");
    EXPECT_EQ(list.lblTotal_ITF(), "150");
    EXPECT_EQ(list.lblTotal_trib(), "3,008");
    EXPECT_EQ(list.celda(0, 0), "03/2009");
    EXPECT_EQ(list.celda(0, 3), "15/04/2009");
    EXPECT_EQ(list.celda(0, 4), "100.40");
    EXPECT_TRUE(list.description().columns.at(7).visible);
    EXPECT_FALSE(descripcionPagos("128").columns.at(7).visible);
}

// montos seeds mto_trib values, and cajas is the exact sink content expected after Salir.
struct WriteBack {
    const char* nombre;
    const char* casilla;
    std::vector<const char*> montos; // mto_trib; gravado ten times as much
    std::map<int, QString> cajas;
};

// Box 128 gets the mto_trib total with separators and no decimals (1000.40 + 500.00 gives 1,500);
// box 133 gets the same total in parentheses and box 100 the income total (100 + 200 = 300). A
// zero total gives (0) and 0, and no rows give blanks.
TEST_F(PagosTest, WriteBackIntoTheBoxes) {
    const std::vector<WriteBack> casos = {
        {"128", "128", {"1000.40", "500.00"}, {{128, "1,500"}}},
        {"128 empty", "128", {}, {{128, ""}}},
        {"133", "133", {"10.00", "20.00"}, {{133, "(30)"}, {100, "300"}}},
        {"133 zero", "133", {"0.00"}, {{133, "(0)"}, {100, "0"}}},
        {"133 empty", "133", {}, {{133, ""}, {100, ""}}},
    };
    for (const WriteBack& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        database().execute("DELETE FROM TMP_F7716PAGOS");
        sink.boxes.clear();
        int orden = 1;
        for (const char* m : caso.montos) {
            const QString trib = QString::fromLatin1(m);
            // Income is ten times mto_trib in 0.00 format, so 10.00 gives 100.00.
            inserta(caso.casilla, "200903", "7744", QString::number(orden++), trib,
                    vb::Format(vb::Val(trib) * vb::Decimal(10), "0.00"));
        }
        ListForm list(descripcionPagos(caso.casilla), lista(caso.casilla));
        EXPECT_TRUE(list.Salir());
        EXPECT_EQ(sink.boxes, caso.cajas);
    }
}

// One hundred rows of 9999999999.00 total 999,999,999,900, which Salir still writes; a 101st row
// makes Salir return false with a critical message, and box 128 keeps the value written before.
TEST_F(PagosTest, ATotalTooLongKeepsTheListOpen) {
    inserta("128", "200903", "7744", "1", "9999999999.00");
    for (int i = 2; i <= 100; ++i)
        inserta("128", "200903", "7744", QString::number(i), "9999999999.00");
    ListForm list(descripcionPagos("128"), lista("128"));
    EXPECT_EQ(list.lblTotal_ITF(), "999,999,999,900");
    EXPECT_TRUE(list.Salir());
    inserta("128", "200903", "7744", "101", "9999999999.00");
    list.Get_RET();
    EXPECT_FALSE(list.Salir());
    EXPECT_EQ(ultimo(), "El total es demasiado grande. Debe modificar alguno de los montos. ");
    EXPECT_EQ(shell().messages().back().icon, ui::Icon::Critical);
    EXPECT_EQ(sink.boxes.at(128), "999,999,999,900");
}

// A list opened with the true flag is read-only: it refuses Nuevo, Modificar and Eliminar and
// writes no box on Salir, but it still shows totals.
TEST_F(PagosTest, ASentViewChangesNoBox) {
    inserta("133", "200903", "7744", "1", "10.00", "200.00");
    ListForm list(descripcionPagos("133"), lista("133", true));
    EXPECT_FALSE(list.editable());
    EXPECT_FALSE(list.Nuevo().has_value());
    EXPECT_FALSE(list.Modificar().has_value());
    EXPECT_EQ(list.Eliminar(), ListForm::Borrado::NoEditable);
    EXPECT_TRUE(list.Salir());
    EXPECT_TRUE(sink.boxes.empty());
    EXPECT_EQ(list.lblTotal_ITF(), "10");
}

// Eliminar asks a Yes/No question queued by queueAnswer; No keeps both rows, Yes deletes only the
// current row, matched by its order number. Box 133's question mentions box 100, and box 128 uses
// the plain text.
TEST_F(PagosTest, DeleteAsksAndRemovesOnlyThatRow) {
    inserta("133", "200903", "7744", "1", "10.00", "200.00");
    inserta("133", "200903", "7744", "2", "20.00", "400.00");
    ListForm list(descripcionPagos("133"), lista("133"));
    list.setActual(1);
    shell().queueAnswer(ui::Answer::No);
    EXPECT_EQ(list.Eliminar(), ListForm::Borrado::Cancelado);
    EXPECT_EQ(filas(kTablaPagos), 2);
    const ui::Message pregunta = shell().messages().back();
    EXPECT_EQ(pregunta.text, descripcionPagos("133").deleteQuestion);
    EXPECT_TRUE(pregunta.text.contains("casilla 100"));
    EXPECT_EQ(pregunta.title, "Eliminar Registro");
    EXPECT_EQ(pregunta.icon, ui::Icon::Question);
    EXPECT_EQ(pregunta.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(pregunta.defaultButton, 1);

    const QString orden = list.fila(1).value("num_ord").toString();
    shell().queueAnswer(ui::Answer::Yes);
    EXPECT_EQ(list.Eliminar(), ListForm::Borrado::Hecho);
    EXPECT_EQ(filas(kTablaPagos), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TMP_F7716PAGOS WHERE num_ord = ?", {orden}).toInt(), 0);
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.LblCtd_ITF(), "Cantidad de registros: 1");
    EXPECT_EQ(descripcionPagos("128").deleteQuestion,
              "¿Esta seguro de Eliminar?. Esta información no podrá ser recuperada");
}

// An empty list shows blank labels and refuses Modificar and Eliminar with messages titled with
// the box caption. Later the recargaLista hook reloads the list on save, which moves the current
// row to 0 until restaura brings back row 2.
TEST_F(PagosTest, EmptyListMessagesAndRowRestore) {
    ListForm vacia(descripcionPagos("128"), lista("128"));
    EXPECT_EQ(vacia.LblCtd_ITF(), "");
    EXPECT_EQ(vacia.lblTotal_ITF(), "");
    EXPECT_FALSE(vacia.Modificar().has_value());
    EXPECT_EQ(ultimo(), "No existen registros para modificar");
    EXPECT_EQ(vacia.Eliminar(), ListForm::Borrado::SinFilas);
    EXPECT_EQ(ultimo(), "No existen registros para eliminar");
    EXPECT_EQ(shell().messages().back().title,
              "Casilla 128 - Pagos Directos de Impto a la Rta de 5ta Categoría");

    for (int i = 1; i <= 4; ++i)
        inserta("128", "200903", "7744", QString::number(i), "10.00");
    ListForm list(descripcionPagos("128"), lista("128"));
    list.setActual(2);
    auto contexto = list.Modificar();
    ASSERT_TRUE(contexto.has_value());
    EXPECT_EQ(contexto->modo, Modo::Modifica);
    contexto->recargaLista = [&] { list.Get_RET(); };
    PagosDetalle d(*contexto);
    d.setMonto(0, "12");
    EXPECT_EQ(d.Aceptar(), Resultado::Cerrar);
    EXPECT_EQ(list.actual(), 0);
    list.restaura();
    EXPECT_EQ(list.actual(), 2);
}

} // namespace
} // namespace details::payments
