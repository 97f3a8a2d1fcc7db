/*
 * Tests for two payment detail flows: norm entries stored in TMP_F7716NORMAS and foreign-tax
 * entries by country stored in TMP_F7716FEXT. Each test seeds rows through the fixture's database,
 * builds a ListForm or a detail object (NormaDetalle, FextDetalle) from a context the fixture
 * supplies, then checks the texts shown, the last message the shell recorded and the rows left.
 * Detail objects take an item list loaded from the database and choose an item by position, so
 * tests turn a code into a position first. ListForm::Salir writes the box total into the fixture's
 * sink, which later assertions read by box number.
 */
#include "details/payments/fext.h"
#include "details/payments/norma.h"
#include "details/payments/param_lists.h"
#include "tests/support/payments_fixture.h"

#include <gtest/gtest.h>

namespace details::payments {
namespace {

using fixtures::PaymentsFixture;

class NormaTest : public PaymentsFixture {
protected:
    // Maps a norm code to its index in the freshly loaded item list, the form eligeTipo expects.
    int posicion(const QString& code) { return posicionCodigo(itemsNormas(database()), code); }
    NormaDetalle detalleNuevo(const QString& casilla) {
        return NormaDetalle(nuevo(casilla), itemsNormas(database()));
    }
};

// Only the two box-124 rows are listed; the 132 row is ignored. The total 1234.00 + 1.00 is shown
// as "1,235", without decimals.
TEST_F(NormaTest, TypeNamesInTheGridAndLabel) {
    database().execute("INSERT INTO TMP_F7716NORMAS VALUES ('124', 4, 'DL-1', '0', '0', '1234.00')");
    database().execute("INSERT INTO TMP_F7716NORMAS VALUES ('124', 9, 'X', '0', '0', '1.00')");
    database().execute("INSERT INTO TMP_F7716NORMAS VALUES ('132', 1, 'L', '0', '0', '7.00')");
    ListForm list(descripcionNorma("124", listaValores(database(), "833")), lista("124"));
    ASSERT_EQ(list.rowCount(), 2);
    QStringList nombres{list.celda(0, 0), list.celda(1, 0)};
    nombres.sort();
    EXPECT_EQ(nombres, (QStringList{"Decreto Legislativo", "Otros"}));
    EXPECT_EQ(list.lblTotal_ITF(), "1,235");
    EXPECT_EQ(list.LblCtd_ITF(), "Cantidad de registros: 2");
    EXPECT_EQ(list.description().caption, "Casilla 124 - Otros Créditos sin derecho a devolución");
    // Box 539 gets a caption and help topic 1059 even when the value list is empty.
    EXPECT_EQ(descripcionNorma("539", {}).caption, "Casilla - Otras rentas exoneradas ");
    EXPECT_EQ(descripcionNorma("539", {}).helpTopic, 1059);

    NormaDetalle d = detalleNuevo("124");
    d.eligeTipo(posicion("4"));
    EXPECT_EQ(d.lblDesNorma(), "Decreto Legislativo");
    // tipo() is an index into items(); the code is trimmed before comparing, so padding in the
    // stored code does not matter.
    EXPECT_EQ(d.items().at(static_cast<std::size_t>(d.tipo())).code.trimmed(), "4");
}

// Valida_Datos reports only the first failing check and the field to focus, so each fix below
// exposes the next check in order; an empty optional means every check passed.
TEST_F(NormaTest, ChecksInOrder) {
    NormaDetalle d = detalleNuevo("132");
    const auto falla = [&](const char* mensaje, NormaDetalle::Campo foco) {
        shell().clearMessages();
        const auto fallo = d.Valida_Datos();
        ASSERT_TRUE(fallo.has_value());
        EXPECT_EQ(fallo->foco, foco);
        EXPECT_EQ(ultimo(), QString::fromUtf8(mensaje));
    };
    falla("Debe selecionar la norma", NormaDetalle::Campo::Tipo);
    d.eligeTipo(posicion("1"));
    falla("Debe ingresar el número  de la norma", NormaDetalle::Campo::Numero);
    d.setNumero("27444");
    falla("Debe registrar el Monto ", NormaDetalle::Campo::Monto);
    d.setMonto("0.00");
    falla("El Monto  debe ser mayor a 0 ", NormaDetalle::Campo::Monto);
    // Three decimals are refused; "1,234.50" is then accepted with its separator.
    d.setMonto("1.234");
    falla("Registre como máximo 10 enteros y 2 decimales", NormaDetalle::Campo::Monto);
    d.setMonto("1,234.50");
    EXPECT_FALSE(d.Valida_Datos().has_value());
}

// The stored row has year 2001 and article 12 while the new entry has neither, yet it is refused:
// year and article are not part of the duplicate key.
TEST_F(NormaTest, DuplicateIsBoxTypeAndNumber) {
    database().execute("INSERT INTO TMP_F7716NORMAS VALUES ('124', 1, '27444', '2001', '12', '5.00')");
    NormaDetalle d = detalleNuevo("124");
    d.eligeTipo(posicion("1"));
    d.setNumero("27444");
    d.setMonto("10");
    EXPECT_EQ(d.Aceptar(), Resultado::Rechazado);
    EXPECT_EQ(ultimo(), "Los datos que desea registrar ya fueron ingresados. ");
    EXPECT_EQ(shell().messages().back().title,
              "Detalle de la Casilla 124 - Otros Créditos sin derecho a devolución");

    // Changing only the type, or only the box, makes the same number acceptable.
    d.eligeTipo(posicion("2"));
    EXPECT_EQ(d.Aceptar(), Resultado::Grabado);
    NormaDetalle otra = detalleNuevo("154");
    otra.eligeTipo(posicion("1"));
    otra.setNumero("27444");
    otra.setMonto("1234.5");
    EXPECT_EQ(otra.Aceptar(), Resultado::Grabado);
    const db::Recordset rs =
        database().query("SELECT anno_nor, art_nor, mto_retenido FROM TMP_F7716NORMAS WHERE casilla = '154'");
    ASSERT_EQ(rs.rowCount(), 1);
    // A new entry stores year and article as "0" and the amount as "1234.50", separator removed
    // and two decimals.
    EXPECT_EQ(rs.text(0, 0), "0");
    EXPECT_EQ(rs.text(0, 1), "0");
    EXPECT_EQ(rs.text(0, 2), "1234.50");
    EXPECT_EQ(filas(kTablaNormas), 3);

    // Numbers compare as the lookups compare keys: letter case and trailing blanks do not count.
    database().execute("INSERT INTO TMP_F7716NORMAS VALUES ('124', 3, 'DS-7', '0', '0', '5.00')");
    // "ds-7 " against the stored 'DS-7': a match only if case and the trailing blank are ignored.
    NormaDetalle igual = detalleNuevo("124");
    igual.eligeTipo(posicion("3"));
    igual.setNumero("ds-7 ");
    igual.setMonto("1");
    EXPECT_EQ(igual.Aceptar(), Resultado::Rechazado);
    EXPECT_EQ(ultimo(), "Los datos que desea registrar ya fueron ingresados. ");
}

// The two rows share box, type and number and differ only in anno_nor, so the update must touch
// the chosen row alone.
TEST_F(NormaTest, ModifyChangesTheAmountOfThatRowOnly) {
    database().execute("INSERT INTO TMP_F7716NORMAS VALUES ('157', 3, 'DS-1', '2001', '12', '5.00')");
    database().execute("INSERT INTO TMP_F7716NORMAS VALUES ('157', 3, 'DS-1', '2002', '12', '6.00')");
    ListForm list(descripcionNorma("157", listaValores(database(), "833")), lista("157"));
    int fila = 0;
    while (list.fila(fila).value("anno_nor").toString() != "2002")
        ++fila;
    list.setActual(fila);
    // Modificar returns the context of the current row; the detail opens with its key locked and
    // the stored amount.
    NormaDetalle d(*list.Modificar(), itemsNormas(database()));
    EXPECT_TRUE(d.claveBloqueada());
    EXPECT_EQ(d.lblDesNorma(), "Decreto Supremo");
    EXPECT_EQ(d.monto(), "6.00");
    d.setMonto("60");
    // Accepting a modification returns Cerrar rather than Grabado; "60" is stored as "60.00" and
    // the 2001 row keeps "5.00".
    EXPECT_EQ(d.Aceptar(), Resultado::Cerrar);
    EXPECT_EQ(valor("SELECT mto_retenido FROM TMP_F7716NORMAS WHERE anno_nor = '2002'").toString(), "60.00");
    EXPECT_EQ(valor("SELECT mto_retenido FROM TMP_F7716NORMAS WHERE anno_nor = '2001'").toString(), "5.00");
}

// Salir writes the list total to the sink as "1,234"; box 540 also hands the same text to the
// lineaNorma callback, and an empty list writes "".
TEST_F(NormaTest, WriteBackIsPlainAndBox540FeedsTheNormLine) {
    database().execute("INSERT INTO TMP_F7716NORMAS VALUES ('132', 1, 'A', '0', '0', '1234.00')");
    database().execute("INSERT INTO TMP_F7716NORMAS VALUES ('540', 1, 'A', '0', '0', '99.00')");
    ListForm credito(descripcionNorma("132", listaValores(database(), "833")), lista("132"));
    EXPECT_TRUE(credito.Salir());
    EXPECT_EQ(sink.boxes.at(132), "1,234");

    QString linea;
    ListContext c = lista("540");
    c.lineaNorma = [&](const QString& text) { linea = text; };
    ListForm inafectas(descripcionNorma("540", listaValores(database(), "833")), c);
    EXPECT_TRUE(inafectas.Salir());
    EXPECT_EQ(sink.boxes.at(540), "99");
    EXPECT_EQ(linea, "99");

    ListForm vacia(descripcionNorma("154", listaValores(database(), "833")), lista("154"));
    EXPECT_TRUE(vacia.Salir());
    EXPECT_EQ(sink.boxes.at(154), "");
}

// With Yes queued for the confirmation, Eliminar deletes the row whose tip_nor is 4, the one made
// current; the row of type 5 remains.
TEST_F(NormaTest, DeleteTakesTheStoredCode) {
    database().execute("INSERT INTO TMP_F7716NORMAS VALUES ('124', 4, 'A', '0', '0', '1.00')");
    database().execute("INSERT INTO TMP_F7716NORMAS VALUES ('124', 5, 'A', '0', '0', '2.00')");
    ListForm list(descripcionNorma("124", listaValores(database(), "833")), lista("124"));
    int fila = 0;
    while (list.fila(fila).value("tip_nor").toInt() != 4)
        ++fila;
    list.setActual(fila);
    shell().queueAnswer(ui::Answer::Yes);
    EXPECT_EQ(list.Eliminar(), ListForm::Borrado::Hecho);
    EXPECT_EQ(valor("SELECT tip_nor FROM TMP_F7716NORMAS").toInt(), 5);
}

class FextTest : public PaymentsFixture {
protected:
    // Each test starts with four countries installed in parameter list 976.
    FextTest() {
        for (const auto& [code, name] : {std::pair{"9589", "PERU"}, std::pair{"9249", "ESTADOS UNIDOS"},
                                         std::pair{"9023", "ALEMANIA"}, std::pair{"9211", "CHILE"}})
            installed.insertParam("976", code, name);
    }
    FextDetalle detalle() { return FextDetalle(nuevo("122"), CargaComboSinNadeku(database())); }
    static int posicion(const FextDetalle& d, const char* code) { return posicionCodigo(d.items(), code); }
};

// One of the four, kPaisPropio, is left out. The rest come back ordered by code, which here is
// also alphabetical by name, with item text of the code, five blanks and the name.
TEST_F(FextTest, HomeCountryIsLeftOutAndNamesAreSorted) {
    const std::vector<app::ComboItem> items = CargaComboSinNadeku(database());
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].code, "9023");
    EXPECT_EQ(items[0].text, "9023     ALEMANIA");
    EXPECT_EQ(items[1].code, "9211");
    EXPECT_EQ(items[2].code, "9249");
    EXPECT_EQ(descripcionPais(items[2]), "ESTADOS UNIDOS");
    for (const app::ComboItem& item : items)
        EXPECT_NE(item.code, kPaisPropio);
}

// Checks run in order: country, then a nonzero amount, then at most 10 integer digits.
TEST_F(FextTest, ChecksSaveAndDuplicate) {
    FextDetalle d = detalle();
    EXPECT_TRUE(d.Valida_Datos().has_value());
    EXPECT_EQ(ultimo(), "Debe selecionar el país o territorio");
    d.eligePais(posicion(d, "9211"));
    EXPECT_EQ(d.lblPais(), "CHILE");
    d.setMonto("0.00");
    EXPECT_TRUE(d.Valida_Datos().has_value());
    EXPECT_EQ(ultimo(), "Debe registrar el monto del impuesto");
    d.setMonto("12345678901");
    EXPECT_TRUE(d.Valida_Datos().has_value());
    EXPECT_EQ(ultimo(), "Registre como máximo 10 enteros y 2 decimales");
    d.setMonto("1,234.5");
    // After saving, cambios() is false and the amount is stored as "1234.50" in box 122.
    EXPECT_EQ(d.Aceptar(), Resultado::Grabado);
    EXPECT_FALSE(d.cambios());
    EXPECT_EQ(valor("SELECT mto_retenido FROM TMP_F7716FEXT WHERE cod_pais = '9211'").toString(), "1234.50");
    EXPECT_EQ(valor("SELECT casilla FROM TMP_F7716FEXT").toString(), "122");

    // Choosing the same country again is refused, so the table still holds one row.
    d.eligePais(posicion(d, "9211"));
    d.setMonto("5");
    EXPECT_EQ(d.Aceptar(), Resultado::Rechazado);
    EXPECT_EQ(ultimo(), "Datos ya fueron ingresados. ");
    EXPECT_EQ(filas(kTablaFext), 1);

    ListForm list(descripcionFext(listaValores(database(), "976")), lista(""));
    EXPECT_EQ(list.celda(0, 0), "CHILE");
    // The list total 1234.50 is shown rounded to "1,235" and Salir writes that text for box 122.
    EXPECT_EQ(list.lblTotal_ITF(), "1,235");
    EXPECT_TRUE(list.Salir());
    EXPECT_EQ(sink.boxes.at(122), "1,235");
}

// The stored '70.5' is shown unchanged; with no changes, closing asks nothing.
TEST_F(FextTest, ModifyShowsTheStoredAmountAndAsksNothing) {
    database().execute("INSERT INTO TMP_F7716FEXT VALUES ('122', '9249', '70.5')");
    ListForm list(descripcionFext(listaValores(database(), "976")), lista(""));
    FextDetalle d(*list.Modificar(), CargaComboSinNadeku(database()));
    EXPECT_TRUE(d.paisBloqueado());
    EXPECT_EQ(d.lblPais(), "ESTADOS UNIDOS");
    EXPECT_EQ(d.monto(), "70.5");
    EXPECT_FALSE(d.cambios());
    EXPECT_EQ(d.alCerrar(), FextDetalle::Cierre::Cerrar);
    d.setMonto("80");
    EXPECT_EQ(d.Aceptar(), Resultado::Cerrar);
    EXPECT_EQ(valor("SELECT mto_retenido FROM TMP_F7716FEXT").toString(), "80.00");
}

// Closing with changes asks Yes/No/Cancel. Cancel stays and keeps the typed amount; No closes
// without saving.
TEST_F(FextTest, ClosingQuestionCancelNoAndYes) {
    {
        FextDetalle d = detalle();
        d.eligePais(posicion(d, "9023"));
        d.setMonto("10");
        shell().queueAnswer(ui::Answer::Cancel);
        EXPECT_EQ(d.alCerrar(), FextDetalle::Cierre::Quedarse);
        const ui::Message pregunta = shell().messages().back();
        EXPECT_EQ(pregunta.text, "La información ha sido modificada. ¿Desea guardar los cambios?");
        EXPECT_EQ(pregunta.title, "Confirma Salir");
        EXPECT_EQ(pregunta.buttons, ui::Buttons::YesNoCancel);
        EXPECT_EQ(pregunta.icon, ui::Icon::Question);
        EXPECT_EQ(d.monto(), "10");
        shell().queueAnswer(ui::Answer::No);
        EXPECT_EQ(d.alCerrar(), FextDetalle::Cierre::Cerrar);
        EXPECT_EQ(filas(kTablaFext), 0);
    }
    {
        // Yes with a failing check keeps the entry on screen.
        FextDetalle d = detalle();
        d.eligePais(posicion(d, "9023"));
        shell().queueAnswer(ui::Answer::Yes);
        EXPECT_EQ(d.alCerrar(), FextDetalle::Cierre::Quedarse);
        EXPECT_EQ(ultimo(), "Debe registrar el monto del impuesto");
        EXPECT_EQ(d.lblPais(), "ALEMANIA");
        d.setMonto("10");
        shell().queueAnswer(ui::Answer::Yes);
        EXPECT_EQ(d.alCerrar(), FextDetalle::Cierre::Cerrar);
        EXPECT_EQ(filas(kTablaFext), 1);
    }
}

} // namespace
} // namespace details::payments
