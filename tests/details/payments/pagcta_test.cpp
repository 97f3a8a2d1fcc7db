/*
 * Tests PagCtaDetalle and the list over TMP_F7716PAGCTA in box 127, on top of PaymentsFixture,
 * which supplies the database, a shell that records messages, the box sink and helpers such as
 * nuevo, lista, textos, ultimo and filas. Each test builds a detail from nuevo or from the list's
 * Modificar, fills it with llena or seeds rows with inserta, and then checks the derived totals,
 * the order of validation failures, what Aceptar stores and what Salir writes to the box sink.
 * Shell messages stay recorded until cleared, so a test that checks messages several times clears
 * them first.
 */
#include "details/payments/pagcta.h"
#include "tests/support/payments_fixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace details::payments {
namespace {

using fixtures::PaymentsFixture;

class PagCtaTest : public PaymentsFixture {
protected:
    // Fills period 12/2009, the given form (7742 by default), order 77, date 10/01/2010 and
    // payment amount 3 = 40; ChecksInOrder breaks one field of this entry per case, so that change
    // is the only failure.
    static void llena(PagCtaDetalle& d, const QString& formulario = QStringLiteral("7742")) {
        d.setPeriodo(QStringLiteral("12/2009"));
        d.eligeFormulario(formulario);
        d.setOrden(QStringLiteral("77"));
        d.setFecha(QStringLiteral("10/01/2010"));
        d.setMonto(3, QStringLiteral("40"));
    }
    // Writes one imported row (ind_importa '1') for box 127 and period 200912, with trib in
    // mto_sin_int, mto_trib and mto_tot_pag and a stored interest of 5.00; FailWhole makes any row
    // error fail the whole statement.
    void inserta(const QString& formulario, const QString& orden, const QString& trib) {
        database().execute(
            QStringLiteral("INSERT INTO TMP_F7716PAGCTA (casilla, per_tri, num_for, num_ord, fec_pago, "
                           "mto_sal, mto_com, mto_otr, mto_sin_int, mto_trib, mto_int, mto_tot_pag, "
                           "ind_importa) VALUES ('127', '200912', ?, ?, '2010-01-10', '', '', '', ?, "
                           "?, '5.00', ?, '1')"),
            {formulario, orden, trib, trib, trib}, db::OnRowError::FailWhole);
    }
};

// Amount 4 sums amounts 0 to 3 and amount 6 adds interest amount 5 to it; a total shows blank, not
// 0.00, when every input it uses is blank. Example: 10+20+30+40 = 100.00, plus 5 gives 105.00;
// clearing 0 to 3 blanks amount 4 but leaves amount 6 at 5.00.
TEST_F(PagCtaTest, TotalsOfCreditsAndPayment) {
    PagCtaDetalle d(nuevo("127"));
    d.eligeFormulario("7741");
    EXPECT_EQ(d.monto(4), "");
    EXPECT_EQ(d.monto(6), "");
    d.setMonto(0, "10");
    d.setMonto(1, "20");
    d.setMonto(2, "30");
    d.setMonto(3, "40");
    EXPECT_EQ(d.monto(4), "100.00");
    EXPECT_EQ(d.monto(6), "100.00");
    d.setMonto(5, "5");
    EXPECT_EQ(d.monto(6), "105.00");
    for (int i = 0; i < 4; ++i)
        d.setMonto(i, "");
    EXPECT_EQ(d.monto(4), "");
    EXPECT_EQ(d.monto(6), "5.00");
    d.setMonto(5, "");
    EXPECT_EQ(d.monto(6), "");
}

// Switching form clears the credits: going from 7743 to 7741 drops amount 0, so amount 4 falls
// from 50.00 to 40.00, and 7742 disables credits and blanks amount 1, leaving only the 40 payment.
TEST_F(PagCtaTest, CreditsFollowThePaymentForm) {
    PagCtaDetalle d(nuevo("127"));
    EXPECT_EQ(d.formularios().size(), 14);
    EXPECT_TRUE(d.creditosHabilitados());
    d.eligeFormulario("7743");
    d.setMonto(0, "10");
    d.setMonto(3, "40");
    EXPECT_EQ(d.monto(4), "50.00");
    d.eligeFormulario("7741");
    EXPECT_TRUE(d.creditosHabilitados());
    EXPECT_EQ(d.monto(0), "");
    EXPECT_EQ(d.monto(4), "40.00");
    d.setMonto(1, "20");
    d.eligeFormulario("7742");
    EXPECT_FALSE(d.creditosHabilitados());
    EXPECT_EQ(d.monto(1), "");
    EXPECT_EQ(d.monto(4), "40.00");
}

// Valida_Datos stops at the first broken field, reports its messages in order and names the field
// to focus; an over-long interest gives two messages, the digit limit first.
TEST_F(PagCtaTest, ChecksInOrder) {
    using C = PagCtaDetalle::Campo;
    struct Caso {
        const char* nombre;
        std::function<void(PagCtaDetalle&)> cambia;
        QStringList mensajes;
        std::optional<C> foco;
    };
    const std::vector<Caso> casos = {
        {"period",
         [](PagCtaDetalle& d) { d.setPeriodo("__/2009"); },
         {"¡El Período tributario no es Válido!"},
         C::Periodo},
        {"form",
         [](PagCtaDetalle& d) { d.eligeFormulario(""); },
         {"Debe seleccionar el número de formulario"},
         C::Formulario},
        {"order blank",
         [](PagCtaDetalle& d) { d.setOrden(""); },
         {"Debe registrar el número de orden del formulario"},
         C::Orden},
        {"order zero",
         [](PagCtaDetalle& d) { d.setOrden("000"); },
         {"El número de orden no puede ser cero"},
         C::Orden},
        {"order big",
         [](PagCtaDetalle& d) { d.setOrden("9999999999"); },
         {"El número de orden no puede superior a 2147483647"},
         C::Orden},
        {"date",
         [](PagCtaDetalle& d) { d.setFecha("__/__/____"); },
         {"La fecha de pago no es válida"},
         C::Fecha},
        {"payment zero",
         [](PagCtaDetalle& d) { d.setMonto(3, "0"); },
         {"Debe registrar el Pago sin Intereses"},
         C::Monto3},
        {"interest digits",
         [](PagCtaDetalle& d) { d.setMonto(5, "12345678901"); },
         {"Registre como máximo 10 enteros y 2 decimales", "El Intereses: no es válido"},
         C::Monto5},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Cleared so textos holds only this case's messages.
        shell().clearMessages();
        PagCtaDetalle d(nuevo("127"));
        llena(d);
        caso.cambia(d);
        const auto fallo = d.Valida_Datos();
        ASSERT_TRUE(fallo.has_value());
        EXPECT_EQ(fallo->foco, caso.foco);
        EXPECT_EQ(textos(), caso.mensajes);
    }
}

// On credit form 7741 a payment of 0 passes, but a blank payment still fails, and a credit with
// three decimals fails on Monto1 with its own message.
TEST_F(PagCtaTest, CreditFormsAcceptAZeroPaymentAndCheckTheCredits) {
    PagCtaDetalle d(nuevo("127"));
    llena(d, "7741");
    d.setMonto(3, "0");
    EXPECT_FALSE(d.Valida_Datos().has_value());
    d.setMonto(3, "");
    ASSERT_TRUE(d.Valida_Datos().has_value());
    EXPECT_EQ(ultimo(), "Debe registrar el Pago sin Intereses");
    shell().clearMessages();
    d.setMonto(3, "1");
    d.setMonto(1, "1.999");
    const auto fallo = d.Valida_Datos();
    ASSERT_TRUE(fallo.has_value());
    EXPECT_EQ(fallo->foco, PagCtaDetalle::Campo::Monto1);
    EXPECT_EQ(ultimo(), "El Saldo a favor del exportador aplicado no es válido");
}

// Stored amounts carry two decimals and blank credits stay empty; mto_trib is payment plus credits
// (40+10 = 50.00) and mto_tot_pag adds interest (55.00). A save also clears the form and disables
// credits.
TEST_F(PagCtaTest, SaveDuplicateWhateverTheBoxAndModify) {
    PagCtaDetalle d(nuevo("127"));
    llena(d, "7741");
    d.setMonto(0, "10");
    d.setMonto(5, "5");
    EXPECT_EQ(d.Aceptar(), Resultado::Grabado);
    const db::Recordset rs = database().query("SELECT * FROM TMP_F7716PAGCTA");
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.text(0, "casilla"), "127");
    EXPECT_EQ(rs.text(0, "per_tri"), "200912");
    EXPECT_EQ(rs.text(0, "mto_sal"), "10.00");
    EXPECT_EQ(rs.text(0, "mto_com"), "");
    EXPECT_EQ(rs.text(0, "mto_trib"), "50.00");
    EXPECT_EQ(rs.text(0, "mto_tot_pag"), "55.00");
    EXPECT_EQ(d.formulario(), "");
    EXPECT_FALSE(d.creditosHabilitados());

    // The duplicate check has no box condition.
    database().execute("UPDATE TMP_F7716PAGCTA SET casilla = '999'");
    // Refilled because the save cleared the detail.
    llena(d, "7741");
    EXPECT_EQ(d.Aceptar(), Resultado::Rechazado);
    EXPECT_EQ(ultimo(), "Los datos que desea registrar ya fueron ingresados. ");
    EXPECT_EQ(filas(kTablaPagCta), 1);
}

// Two imported rows share order 9; the one picked through the list keeps 7757 and loses its import
// flag on save, and the 7755 row is left alone. Amount 6 shows the stored 40.00 until an amount
// changes, then adds the stored interest: 60 + 5.00 = 65.00.
TEST_F(PagCtaTest, ModifyOfAnImported7757RowKeepsItsKey) {
    inserta("7757", "9", "40.00");
    inserta("7755", "9", "70.00");
    ListForm list(descripcionPagCta(), lista("127"));
    int fila = 0;
    // Stops at the first 7757 row; the loop expects one to exist.
    while (list.fila(fila).value("num_for").toString() != "7757")
        ++fila;
    list.setActual(fila);
    PagCtaDetalle d(*list.Modificar());
    EXPECT_EQ(d.formulario(), "7757");
    EXPECT_EQ(d.monto(3), "40.00");
    EXPECT_EQ(d.monto(6), "40.00"); // as stored
    d.setMonto(3, "60");
    EXPECT_EQ(d.monto(6), "65.00");
    EXPECT_FALSE(d.Valida_Datos().has_value());
    EXPECT_EQ(d.Aceptar(), Resultado::Cerrar);
    EXPECT_EQ(valor("SELECT mto_trib FROM TMP_F7716PAGCTA WHERE num_for = '7757'").toString(), "60.00");
    EXPECT_EQ(valor("SELECT mto_trib FROM TMP_F7716PAGCTA WHERE num_for = '7755'").toString(), "70.00");
    EXPECT_EQ(valor("SELECT ind_importa FROM TMP_F7716PAGCTA WHERE num_for = '7757'").toString(), "0");
}

// The list total sums mto_trib only, so it is 100 and not 105 with the 5.00 interest, and it is
// shown and written to box 127 without decimals; once the stored amount is 0.00, box 127 gets a
// blank.
TEST_F(PagCtaTest, ListTotalLeavesTheInterestOutAndWritesBox127) {
    inserta("7742", "1", "100.00");
    ListForm list(descripcionPagCta(), lista("127"));
    EXPECT_EQ(list.celda(0, 0), "12/2009");
    EXPECT_EQ(list.lblTotal_ITF(), "100");
    EXPECT_TRUE(list.Salir());
    EXPECT_EQ(sink.boxes, (std::map<int, QString>{{127, "100"}}));

    database().execute("UPDATE TMP_F7716PAGCTA SET mto_trib = '0.00'");
    // Reloads the rows so the total reflects the update.
    list.Get_RET();
    EXPECT_TRUE(list.Salir());
    EXPECT_EQ(sink.boxes.at(127), "");
}

} // namespace
} // namespace details::payments
