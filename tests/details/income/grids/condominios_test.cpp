/*
 * Tests the co-owner entry dialog, CondominioEntrada, against a form installed by GridsFixture.
 * They cover the order of its checks and saving into TMP_F7716CONDOMI, which marks the return as
 * changed, refreshes its record-count label and clears the dialog for the next entry. They also
 * cover the limit of 50 co-owners, the question asked on leaving with typed data, and deletion.
 * Rows are often put straight into the table with agrega, so a test can start from a given count
 * or a given duplicate.
 */
#include "details/income/grids/condominios.h"
#include "details/income/grids/grid_totals.h"
#include "tests/details/income/grids/grids_fixture.h"

namespace details::income::grids {
namespace {

using fixtures::GridsFixture;
using fixtures::ruc;

class Condominios : public GridsFixture {
protected:
    // Position of the first document-type item whose text starts with the prefix. Returns -1 and
    // records a test failure when none does.
    static int indice(const CondominioEntrada& e, const QString& prefijo) {
        for (std::size_t i = 0; i < e.tipos().size(); ++i) {
            if (e.tipos()[i].text.startsWith(prefijo))
                return static_cast<int>(i);
        }
        ADD_FAILURE() << "no item " << prefijo.toStdString();
        return -1;
    }
    // Inserts a raw (type, number) row, bypassing the dialog and its checks.
    void agrega(int tipo, const QString& numero) {
        installed.database().execute(QStringLiteral("INSERT INTO TMP_F7716CONDOMI VALUES (?, ?)"),
                                     {tipo, numero});
    }
};

// The stored type-1 row makes the "01" case a duplicate, reported as Ninguno rather than as a
// field. After that come the own RUC, no type chosen, RUC length, document length, the RUC digit,
// and finally a valid RUC.
TEST_F(Condominios, ChecksInOrder) {
    agrega(1, QStringLiteral("12345678"));
    const QString valido = ruc(QStringLiteral("2050000001"));
    // Adds one modulo 10 to the last digit, so only the digit check fails.
    const QString malDigito = valido.left(10) + QString::number((valido.right(1).toInt() + 1) % 10);
    const struct {
        const char* tipo; // "" none chosen
        QString numero;
        QString mensaje;
        std::optional<CondominioEntrada::Campo> campo;
    } cases[] = {
        {"01", "12345678", "Ya se ingresó el condómino y/o Sociedad Conyugal",
         CondominioEntrada::Campo::Ninguno},
        {"06", declarante, "El RUC es igual al del declarante", CondominioEntrada::Campo::Numero},
        {"", "12345678", "Debe ingresar el tipo de documento del condómino y/o Sociedad Conyugal",
         CondominioEntrada::Campo::Tipo},
        {"06", "2050", "La longitud del RUC no es válida", CondominioEntrada::Campo::Numero},
        {"01", "123", "La longitud del documento  no es válida", CondominioEntrada::Campo::Numero},
        {"06", malDigito, "El número de RUC no es válido", CondominioEntrada::Campo::Numero},
        {"06", valido, "", std::nullopt},
    };
    for (const auto& c : cases) {
        shell().clearMessages();
        CondominioEntrada e(contexto());
        // An empty type string means no item is chosen.
        if (*c.tipo)
            e.eligeTipo(indice(e, QString::fromLatin1(c.tipo)));
        e.setNumero(c.numero);
        EXPECT_EQ(e.ValidaCondomino(true), c.campo) << c.mensaje.toStdString();
        EXPECT_EQ(ultimo(), c.mensaje);
        if (!c.mensaje.isEmpty()) {
            EXPECT_EQ(shell().messages().back().title, kCaptionCondominio);
        }
    }
}

// Only the duplicate outcome is ruled out for type 04, since another check may still flag that
// entry. One save triggers one refresh, and after saving the chosen type resets to -1.
TEST_F(Condominios, SameNumberUnderAnotherTypeIsAcceptedAndAddingMarksTheReturn) {
    CondominioEntrada e(contexto());
    e.eligeTipo(indice(e, QStringLiteral("01")));
    e.setNumero(QStringLiteral("12345678"));
    EXPECT_EQ(e.Aceptar(), Resultado::Grabado);
    EXPECT_TRUE(engine->modificado());
    EXPECT_EQ(engine->controls().text(returnform::Control::lblNumSum), QStringLiteral("1 Registro(s)"));
    EXPECT_EQ(e.tipo(), -1);
    e.eligeTipo(indice(e, QStringLiteral("04")));
    e.setNumero(QStringLiteral("12345678"));
    const auto campo = e.ValidaCondomino(true);
    EXPECT_NE(campo, CondominioEntrada::Campo::Ninguno) << ultimo().toStdString();
    EXPECT_EQ(refrescos, 1);
}

// The 49 stored numbers are "4" plus the index padded to seven digits (i = 5 gives "40000005").
// The fiftieth is saved and closes the dialog with the limit message. Afterwards
// puedeAgregarCondomino refuses, with the caption it was given.
TEST_F(Condominios, TheFiftiethIsSavedAndClosesTheFormTheFiftyFirstIsRefused) {
    for (int i = 0; i < 49; ++i)
        agrega(1, QStringLiteral("4%1").arg(i, 7, 10, QLatin1Char('0')));
    EXPECT_TRUE(puedeAgregarCondomino(*engine, QStringLiteral("Formulario 7724")));
    CondominioEntrada e(contexto());
    e.eligeTipo(indice(e, QStringLiteral("01")));
    e.setNumero(QStringLiteral("12345678"));
    EXPECT_EQ(e.Aceptar(), Resultado::Cerrar);
    EXPECT_EQ(ultimo(), QStringLiteral("Solo puede ingresar hasta 50 condóminos y/o Sociedades Conyugales"));
    EXPECT_EQ(engine->controls().text(returnform::Control::lblNumSum), QStringLiteral("50 Registro(s)"));
    EXPECT_EQ(filas(kTablaCondominios), 50);

    EXPECT_FALSE(puedeAgregarCondomino(*engine, QStringLiteral("Formulario 7724")));
    EXPECT_EQ(ultimo(), QStringLiteral("¡No puede ingresar más condóminos!"));
    EXPECT_EQ(shell().messages().back().title, QStringLiteral("Formulario 7724"));
}

// An untouched entry closes without asking. After typing, Cancel stays. Yes tries to save, but the
// 4-digit document fails its length check, so the dialog stays and keeps the number. No discards
// the entry and saves nothing.
TEST_F(Condominios, TypingMarksTheEntrySoLeavingAsks) {
    CondominioEntrada e(contexto());
    EXPECT_EQ(e.Salir(), Salida::Cerrar);
    e.eligeTipo(indice(e, QStringLiteral("01")));
    e.setNumero(QStringLiteral("1234"));
    shell().queueAnswer(ui::Answer::Cancel);
    EXPECT_EQ(e.Salir(), Salida::Quedar);
    shell().queueAnswer(ui::Answer::Yes); // the check fails: the entry stays
    EXPECT_EQ(e.Salir(), Salida::Quedar);
    EXPECT_EQ(e.numero(), QStringLiteral("1234"));
    shell().queueAnswer(ui::Answer::No);
    EXPECT_EQ(e.Salir(), Salida::Cerrar);
    EXPECT_EQ(filas(kTablaCondominios), 0);
}

// Deleting with no row selected only shows a message. Answering No leaves the return unchanged.
// Deleting the last row marks the return, disables the co-owner frame and makes Cuenta_condomino
// return an empty string.
TEST_F(Condominios, DeletingTheLastCoOwnerMarksTheReturnAndClosesTheOptions) {
    agrega(1, QStringLiteral("12345678"));
    StoredRow fila = primeraFila(kTablaCondominios);
    EXPECT_FALSE(eliminaCondomino(*engine, std::nullopt, QStringLiteral("F")));
    EXPECT_EQ(ultimo(), QStringLiteral("Tiene que Seleccionar un registro"));
    shell().queueAnswer(ui::Answer::No);
    EXPECT_FALSE(eliminaCondomino(*engine, fila, QStringLiteral("F")));
    EXPECT_FALSE(engine->modificado());
    shell().queueAnswer(ui::Answer::Yes);
    EXPECT_TRUE(eliminaCondomino(*engine, fila, QStringLiteral("F")));
    EXPECT_TRUE(engine->modificado());
    EXPECT_EQ(filas(kTablaCondominios), 0);
    EXPECT_FALSE(engine->controls().enabled(returnform::Control::fraCondominios));
    EXPECT_EQ(Cuenta_condomino(installed.database()), QString());
}

} // namespace
} // namespace details::income::grids
