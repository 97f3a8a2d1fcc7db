/*
 * Tests the proposed dividend withholding and the dividend dialog, RetencionesDetalle. The dialog
 * fills in the withholding from the amount received and checks its fields in a fixed order. It
 * saves into the dividend table, and its effects are read back through Cuenta_y_Suma_Dividendos,
 * box 118 and Eliminar_Dividendos. GridsFixture supplies the installed form, the engine and the
 * shell, and counts refreshes.
 */
#include "details/income/grids/dividendos.h"
#include "details/income/grids/grid_totals.h"
#include "tests/details/income/grids/grids_fixture.h"

namespace details::income::grids {
namespace {

using fixtures::GridsFixture;
using fixtures::ruc;

// The cases fix the effective rate, since 1000 gives 41. Then 1500 gives 61.5, rounded to 62, and
// 2500 gives 102.5, rounded to 103. Thousands separators are accepted on input and written on
// output, and an empty amount gives an empty proposal.
TEST(PropuestaRetencion, DividendTimesTheRateHalvesAwayFromZero) {
    const vb::Decimal tasa = vb::Decimal::fromRaw(410);
    const struct {
        const char* dividendo;
        const char* retencion;
    } cases[] = {{"12,345", "506"}, {"1,500", "62"}, {"12345", "506"}, {"1000", "41"},
                 {"2500", "103"},   {"0", "0"},      {"", ""},         {"1,000,000", "41,000"}};
    for (const auto& c : cases)
        EXPECT_EQ(propuestaRetencion(QString::fromUtf8(c.dividendo), tasa), QString::fromUtf8(c.retencion))
            << c.dividendo;
}

class Dividendos : public GridsFixture {
protected:
    const QString pagadora = ruc(QStringLiteral("2050000001"));

    // Builds a dialog with every field filled except the withholding, which keeps the proposal.
    RetencionesDetalle lleno(const QString& r, const QString& fecha, const QString& monto) {
        RetencionesDetalle d(contexto());
        d.setRuc(r);
        d.setEntidad(QStringLiteral("EMPRESA SA"));
        d.setFecha(fecha);
        d.setDistribuido(monto);
        return d;
    }
};

// Checks run in this order: RUC missing, a RUC starting with 10, length, digit, then the business
// name. The payment date must be filled and between 01/01/2009 and 30/06/2009. The dividend must
// not be zero, and the withholding must not be blank. Every message is titled "Error".
TEST_F(Dividendos, ChecksInOrder) {
    const QString malDigito = pagadora.left(10) + QString::number((pagadora.right(1).toInt() + 1) % 10);
    const struct {
        QString ruc;
        QString entidad;
        QString fecha;
        QString monto;
        QString retenido; // "-" keeps the proposal
        QString mensaje;
        std::optional<RetencionesDetalle::Campo> campo;
    } cases[] = {
        {"", "X", "15/03/2009", "1000", "-", "Debe registrar el número de RUC",
         RetencionesDetalle::Campo::Ruc},
        {ruc("1012345678"), "X", "15/03/2009", "1000", "-",
         "El número de RUC no aplica a la Distribución de dividendos", RetencionesDetalle::Campo::Ruc},
        {"2012345", "X", "15/03/2009", "1000", "-", "Verifique la longitud del número de RUC",
         RetencionesDetalle::Campo::Ruc},
        {malDigito, "X", "15/03/2009", "1000", "-", "El número de RUC es inválido",
         RetencionesDetalle::Campo::Ruc},
        {pagadora, "  ", "15/03/2009", "1000", "-", "Debe registrar la razón social",
         RetencionesDetalle::Campo::Entidad},
        {pagadora, "X", "__/__/____", "1000", "-", "La Fecha de Pago del Dividendo no es válida",
         RetencionesDetalle::Campo::Fecha},
        {pagadora, "X", "31/12/2008", "1000", "-", "La Fecha de Pago del Dividendo no es válida",
         RetencionesDetalle::Campo::Fecha},
        {pagadora, "X", "01/07/2009", "1000", "-", "La Fecha de Pago del Dividendo no es válida",
         RetencionesDetalle::Campo::Fecha},
        {pagadora, "X", "30/06/2009", "0", "-", "Debe registrar el Dividendo Percibido",
         RetencionesDetalle::Campo::Distribuido},
        {pagadora, "X", "30/06/2009", "1000", "", "Debe registrar la retención",
         RetencionesDetalle::Campo::Retenido},
        {pagadora, "X", "30/06/2009", "1000", "0", "", std::nullopt},
    };
    // A withholding of "-" skips setRetenido, so the proposal computed from the amount stays.
    for (const auto& c : cases) {
        shell().clearMessages();
        RetencionesDetalle d(contexto());
        d.setRuc(c.ruc);
        d.setEntidad(c.entidad);
        d.setFecha(c.fecha);
        d.setDistribuido(c.monto);
        if (c.retenido != QStringLiteral("-"))
            d.setRetenido(c.retenido);
        EXPECT_EQ(d.Valida_Datos(), c.campo) << c.mensaje.toStdString();
        EXPECT_EQ(ultimo(), c.mensaje);
        if (!c.mensaje.isEmpty()) {
            EXPECT_EQ(shell().messages().back().title, QStringLiteral("Error"));
        }
    }
}

// 1000 proposes 41 and 2500 proposes 103, so the labels show 3,500 and 144. Box 118 receives the
// sum without separators. Each save clears the dialog and refreshes once. Deleting every row
// empties the labels and box 118 and marks the return.
TEST_F(Dividendos, TwoDividendsGiveTheLabelsAndBox118AndDeletingThemEmptiesThem) {
    RetencionesDetalle d = lleno(pagadora, QStringLiteral("15/03/2009"), QStringLiteral("1000"));
    EXPECT_EQ(d.retenido(), QStringLiteral("41"));
    EXPECT_EQ(d.Aceptar(), Resultado::Grabado);
    EXPECT_EQ(d.ruc(), QString()); // cleared for the next
    d.setRuc(ruc(QStringLiteral("2060000001")));
    d.setEntidad(QStringLiteral("OTRA SA"));
    d.setFecha(QStringLiteral("20/04/2009"));
    d.setDistribuido(QStringLiteral("2500"));
    EXPECT_EQ(d.retenido(), QStringLiteral("103"));
    EXPECT_EQ(d.Aceptar(), Resultado::Grabado);
    EXPECT_EQ(refrescos, 2);
    escribeCasilla118(*engine);

    const EtiquetasDividendos e = Cuenta_y_Suma_Dividendos(installed.database());
    EXPECT_EQ(e.cantidad, QStringLiteral("Cantidad de Retenciones: 2"));
    EXPECT_EQ(e.distribuido, QStringLiteral("3,500"));
    EXPECT_EQ(e.retencion, QStringLiteral("144"));
    EXPECT_EQ(engine->boxes().text(118), QStringLiteral("3500"));

    while (filas(kTablaDividendos) > 0) {
        shell().queueAnswer(ui::Answer::Yes);
        ASSERT_TRUE(Eliminar_Dividendos(*engine, primeraFila(kTablaDividendos)));
    }
    escribeCasilla118(*engine);
    const EtiquetasDividendos vacias = Cuenta_y_Suma_Dividendos(installed.database());
    EXPECT_EQ(vacias.cantidad, QString());
    EXPECT_EQ(vacias.distribuido, QString());
    EXPECT_EQ(vacias.retencion, QString());
    EXPECT_EQ(engine->boxes().text(118), QString());
    EXPECT_TRUE(engine->modificado());
}

// The same RUC and payment date is refused whatever the amount, while the next day is accepted.
TEST_F(Dividendos, DuplicateRucAndDateIsRefused) {
    RetencionesDetalle a = lleno(pagadora, QStringLiteral("15/03/2009"), QStringLiteral("1000"));
    ASSERT_EQ(a.Aceptar(), Resultado::Grabado);
    RetencionesDetalle b = lleno(pagadora, QStringLiteral("15/03/2009"), QStringLiteral("2000"));
    EXPECT_EQ(b.Aceptar(), Resultado::Rechazado);
    EXPECT_EQ(ultimo(), QStringLiteral("Datos ya fueron ingresados. "));
    EXPECT_EQ(filas(kTablaDividendos), 1);
    RetencionesDetalle c = lleno(pagadora, QStringLiteral("16/03/2009"), QStringLiteral("2000"));
    EXPECT_EQ(c.Aceptar(), Resultado::Grabado);
}

// In modify mode the key is locked, and the stored amount comes back formatted. Entering and
// leaving the amount box, and the change events that rewrite the same text, do not replace a
// hand-typed withholding. Only a new amount recomputes it: 1500 gives 62. Saving a modification
// returns Cerrar.
TEST_F(Dividendos, ModifyKeepsAHandTypedWithholdingUntilTheAmountChanges) {
    RetencionesDetalle a = lleno(pagadora, QStringLiteral("15/03/2009"), QStringLiteral("12345"));
    a.setRetenido(QStringLiteral("500"));
    ASSERT_EQ(a.Aceptar(), Resultado::Grabado);

    RetencionesDetalle m(contexto(Modo::Modifica, primeraFila(kTablaDividendos)));
    EXPECT_TRUE(m.claveBloqueada());
    EXPECT_EQ(m.distribuido(), QStringLiteral("12,345"));
    EXPECT_EQ(m.retenido(), QStringLiteral("500"));
    EXPECT_FALSE(m.cambios());
    // Tabbing through the dividend reformats it and nothing more.
    m.entraDistribuido();
    m.setDistribuido(m.distribuido()); // the box's own change on entry
    m.saleDistribuido();
    m.setDistribuido(m.distribuido());
    EXPECT_EQ(m.distribuido(), QStringLiteral("12,345"));
    EXPECT_EQ(m.retenido(), QStringLiteral("500"));
    m.setEntidad(QStringLiteral("NUEVO NOMBRE"));
    EXPECT_EQ(m.Aceptar(), Resultado::Cerrar);
    EXPECT_EQ(
        installed.database().scalar(QStringLiteral("SELECT mto_retenido FROM TMP_F7712DIVID")).toString(),
        QStringLiteral("500"));

    RetencionesDetalle otra(contexto(Modo::Modifica, primeraFila(kTablaDividendos)));
    otra.entraDistribuido();
    otra.setDistribuido(QStringLiteral("1500"));
    EXPECT_EQ(otra.retenido(), QStringLiteral("62"));
}

// On leaving, Yes saves, but the missing business name fails, so the dialog stays with its data
// and nothing is stored. Cancel stays, and No closes. A dialog with nothing typed closes without
// showing any message.
TEST_F(Dividendos, SaveOnLeavingWithAFailingCheckKeepsTheDialogAndItsData) {
    RetencionesDetalle d(contexto());
    d.setRuc(pagadora);
    d.setDistribuido(QStringLiteral("1000"));
    shell().queueAnswer(ui::Answer::Yes);
    EXPECT_EQ(d.Salir(), Salida::Quedar);
    EXPECT_EQ(ultimo(), QStringLiteral("Debe registrar la razón social"));
    EXPECT_EQ(d.ruc(), pagadora);
    EXPECT_EQ(d.distribuido(), QStringLiteral("1000"));
    EXPECT_EQ(filas(kTablaDividendos), 0);

    shell().queueAnswer(ui::Answer::Cancel);
    EXPECT_EQ(d.Salir(), Salida::Quedar);
    shell().queueAnswer(ui::Answer::No);
    EXPECT_EQ(d.Salir(), Salida::Cerrar);

    RetencionesDetalle limpio(contexto());
    const std::size_t antes = shell().messages().size();
    EXPECT_EQ(limpio.Salir(), Salida::Cerrar);
    EXPECT_EQ(shell().messages().size(), antes);
}

} // namespace
} // namespace details::income::grids
