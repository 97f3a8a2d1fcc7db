/*
 * Tests the trust entry detail (Fide7716Detalle) on its own, without its dialog. Each test builds
 * one on the fixture's context, fills it through its list choices and setters, and then checks
 * Valida_Datos, the messages left on the test shell, Aceptar's result, and the rows and totals in
 * the trusts table. The fixture's constructor loads the patrimony and trust types before any entry
 * is built, so the combos' items already exist.
 */
#include "details/income/grids/fideicomisos.h"
#include "details/income/grids/grid_totals.h"
#include "tests/details/income/grids/grids_fixture.h"

namespace details::income::grids {
namespace {

using fixtures::GridsFixture;
using fixtures::ruc;
using L = Fide7716Detalle::Lista;
using C = Fide7716Detalle::Campo;

class Fideicomisos : public GridsFixture {
protected:
    Fideicomisos() { cargaTiposFideicomiso(); }

    // Returns the position of the first item whose text starts with the prefix, so "06" picks the
    // item listed under code 06. With no match it records a test failure and returns -1, which the
    // caller still passes on to elige.
    static int indice(const std::vector<app::ComboItem>& items, const QString& prefijo) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].text.startsWith(prefijo))
                return static_cast<int>(i);
        }
        ADD_FAILURE() << "no item " << prefijo.toStdString();
        return -1;
    }

    // A complete valid entry: trustee a RUC, settlor a DNI, cash in a guarantee trust.
    void llena(Fide7716Detalle& d, const QString& fiduciario = ruc(QStringLiteral("2050000001"))) {
        d.elige(L::Fiduciario, indice(d.items(L::Fiduciario), QStringLiteral("06")));
        d.setNumFiduciario(fiduciario);
        d.elige(L::Fideicomitente, indice(d.items(L::Fideicomitente), QStringLiteral("01")));
        d.setNumFideicomitente(QStringLiteral("12345678"));
        d.elige(L::Patrimonio, indice(d.items(L::Patrimonio), QStringLiteral("1")));
        d.elige(L::Fideicomiso, indice(d.items(L::Fideicomiso), QStringLiteral("2")));
        d.setSaldo(QStringLiteral("1500.5"));
    }
};

// Each case starts from llena's complete valid entry and breaks one thing, so the field returned
// and the last message show which check fires first. "nothing chosen" clears every field, and the
// first check to fail is then the trustee's document type.
TEST_F(Fideicomisos, ChecksInOrder) {
    const struct {
        const char* nombre;
        std::function<void(Fideicomisos&, Fide7716Detalle&)> cambia;
        QString mensaje;
        std::optional<C> campo;
    } cases[] = {
        {"nothing chosen", [](Fideicomisos&, Fide7716Detalle& d) { d.Limpia_variables(); },
         "Debe selecionar el tipo documento del Fiduciario", C::Fiduciario},
        {"settlor as trustee",
         [](Fideicomisos& f, Fide7716Detalle& d) {
             // Giving the settlor the trustee's own type 06 and RUC makes both documents equal;
             // the refusal is reported on the trustee's field, not the settlor's.
             d.elige(L::Fideicomitente, f.indice(d.items(L::Fideicomitente), QStringLiteral("06")));
             d.setNumFideicomitente(ruc(QStringLiteral("2050000001")));
         },
         "El tipo y número de documento del fiduciario y del fideicomitente no pueden ser iguales",
         C::Fiduciario},
        {"settlor number empty", [](Fideicomisos&, Fide7716Detalle& d) { d.setNumFideicomitente(QString()); },
         "El número de documento del Fideicomitente no es válido", C::NumFideicomitente},
        {"patrimony 7 without text",
         [](Fideicomisos& f, Fide7716Detalle& d) {
             // Code 7 is the type with a free description, so choosing it without typing one fails
             // on the description field; the same holds for the trust type in the next case.
             d.elige(L::Patrimonio, f.indice(d.items(L::Patrimonio), QStringLiteral("7")));
         },
         "Debe ingresar la descripción del tipo de Patrimonio", C::DesPatrimonio},
        {"trust 7 without text",
         [](Fideicomisos& f, Fide7716Detalle& d) {
             d.elige(L::Fideicomiso, f.indice(d.items(L::Fideicomiso), QStringLiteral("7")));
         },
         "Debe ingresar la descripción del tipo de fideicomiso", C::DesFideicomiso},
        {"empty balance", [](Fideicomisos&, Fide7716Detalle& d) { d.setSaldo(QString()); },
         "Debe registrar el saldo al 31/12/2009", C::Saldo},
        {"zero balance", [](Fideicomisos&, Fide7716Detalle& d) { d.setSaldo(QStringLiteral("0")); },
         "Debe registrar el saldo al 31/12/2009", C::Saldo},
        {"too many digits",
         [](Fideicomisos&, Fide7716Detalle& d) { d.setSaldo(QStringLiteral("12345678901")); },
         "Registre como máximo 10 enteros y 2 decimales", C::Saldo},
        {"valid", [](Fideicomisos&, Fide7716Detalle&) {}, "", std::nullopt},
    };
    // Each case gets fresh messages and a fresh entry, so ultimo() reads only that case's message.
    // An empty balance and a zero balance give the same message, and 12345678901 has 11 integer
    // digits, one over the 10 allowed.
    for (const auto& c : cases) {
        shell().clearMessages();
        Fide7716Detalle d(contexto());
        llena(d);
        c.cambia(*this, d);
        EXPECT_EQ(d.Valida_Datos(), c.campo) << c.nombre;
        EXPECT_EQ(ultimo(), c.mensaje) << c.nombre;
    }
}

// A trustee equal to the declarant's RUC is reported but does not stop the other checks. With the
// balance also empty, both messages appear, the own-RUC one first, and the balance field is
// returned.
TEST_F(Fideicomisos, OwnRucIsReportedTheOtherChecksRunAndTheEntryIsRefused) {
    Fide7716Detalle d(contexto());
    llena(d, declarante);
    d.setSaldo(QString());
    EXPECT_EQ(d.Valida_Datos(), C::Saldo);
    ASSERT_EQ(shell().messages().size(), 2U);
    EXPECT_EQ(shell().messages()[0].text,
              QStringLiteral("El número de documento del Fiduciario no puede ser igual al del declarante"));
    EXPECT_EQ(shell().messages()[1].text, QStringLiteral("Debe registrar el saldo al 31/12/2009"));

    shell().clearMessages();
    // With a balance of 100 every check passes and only the own-RUC message remains, yet Aceptar
    // still refuses and no row is stored.
    d.setSaldo(QStringLiteral("100"));
    EXPECT_EQ(d.Valida_Datos(), C::Ninguno);
    EXPECT_EQ(shell().messages().size(), 1U);
    EXPECT_EQ(d.Aceptar(), Resultado::Rechazado);
    EXPECT_EQ(filas(kTablaFideicomisos), 0);
}

TEST_F(Fideicomisos, SavesRefusesTheDuplicateAndModifiesTheBalance) {
    Fide7716Detalle d(contexto());
    llena(d);
    EXPECT_EQ(d.Aceptar(), Resultado::Grabado);
    EXPECT_EQ(d.elegido(L::Fiduciario), -1);
    EXPECT_EQ(Cuenta_y_Suma_Fideicomiso7716(installed.database()).total, QStringLiteral("1,500.50"));
    EXPECT_EQ(Cuenta_y_Suma_Fideicomiso7716(installed.database()).cantidad,
              QStringLiteral("Cantidad de registros: 1"));

    llena(d);
    EXPECT_EQ(d.Aceptar(), Resultado::Rechazado);
    EXPECT_EQ(ultimo(), QStringLiteral("Datos ya fueron ingresados. "));
    EXPECT_EQ(filas(kTablaFideicomisos), 1);

    // An entry opened to modify the stored row locks its key and starts unchanged. Setting the
    // balance marks it changed, so Salir asks, and the queued Yes saves 2000 before closing.
    Fide7716Detalle m(contexto(Modo::Modifica, primeraFila(kTablaFideicomisos)));
    EXPECT_TRUE(m.claveBloqueada());
    EXPECT_EQ(m.numFideicomitente(), QStringLiteral("12345678"));
    EXPECT_FALSE(m.cambios());
    m.setSaldo(QStringLiteral("2000"));
    EXPECT_TRUE(m.cambios()); // typing marks it, so leaving asks
    shell().queueAnswer(ui::Answer::Yes);
    EXPECT_EQ(m.Salir(), Salida::Cerrar);
    EXPECT_EQ(Cuenta_y_Suma_Fideicomiso7716(installed.database()).total, QStringLiteral("2,000.00"));

    shell().queueAnswer(ui::Answer::Yes);
    // Deleting also asks. After the Yes the table is empty, so the total reads as an empty string
    // and the count as "0".
    ASSERT_TRUE(Eliminar_Fideicomiso(*engine, primeraFila(kTablaFideicomisos)));
    EXPECT_EQ(Cuenta_y_Suma_Fideicomiso7716(installed.database()).total, QString());
    EXPECT_EQ(Cuenta_y_Suma_Fideicomiso7716(installed.database()).ctd, QStringLiteral("0"));
}

// Choosing code 7 enables the description and labels it with the loaded name "OTROS". Switching to
// code 1 disables the description and empties it, so text typed under 7 does not outlive that
// choice.
TEST_F(Fideicomisos, CodeSevenOpensTheDescriptionAndAnotherCodeEmptiesIt) {
    Fide7716Detalle d(contexto());
    d.elige(L::Patrimonio, indice(d.items(L::Patrimonio), QStringLiteral("7")));
    EXPECT_TRUE(d.descripcionHabilitada(L::Patrimonio));
    EXPECT_EQ(d.etiqueta(L::Patrimonio), QStringLiteral("OTROS"));
    d.setDesPatrimonio(QStringLiteral("ACCIONES"));
    d.elige(L::Patrimonio, indice(d.items(L::Patrimonio), QStringLiteral("1")));
    EXPECT_FALSE(d.descripcionHabilitada(L::Patrimonio));
    EXPECT_EQ(d.desPatrimonio(), QString());
}

} // namespace
} // namespace details::income::grids
