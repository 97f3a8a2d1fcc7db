/*
 * Builds the list description for boxes 128 and 133 and runs the payment detail model behind
 * frmPagosDet. descripcionPagos sets the grid columns, the captions and the writeBack that copies
 * the list totals into the return boxes; box 133 adds a taxed-income column and a second total
 * that is written to box 100. PagosDetalle holds four amount texts: payment without interest,
 * interest, their sum and, for box 133 only, taxed income. Each edit goes through cambia, which
 * recomputes the sum and, in box 133, derives income from payment or payment from income depending
 * on the form. Valida_Datos then checks the key and the amounts before Graba_Datos writes the row.
 */
#include "details/payments/pagos.h"

#include "app/input_checks.h"
#include "app/messages.h"
#include "details/common/messages.h"
#include "details/payments/payment_forms.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"

namespace details::payments {

namespace {

const QString kError = QStringLiteral("Error");
// Rate for the box 133 derivation: income = payment / kTasa and payment = income × kTasa.
const vb::Decimal kTasa = vb::Decimal::fromRaw(500); // 0.05

// Grid cells always show two decimals with thousands separators.
QString montoGrid(const QVariant& v) {
    return montoMostrado(v, "#,###,###,##0.00");
}

} // namespace

ListDescription descripcionPagos(const QString& casilla) {
    ListDescription d;
    d.name = QStringLiteral("frmPagos");
    d.table = kTablaPagos;
    d.amountColumn = QStringLiteral("mto_trib");
    d.keyColumns = kCamposClavePago;
    const bool primera = casilla == u"133";
    // The key columns come first. mto_gravado is added for every box but stays hidden outside box
    // 133, so the grid has the same number of columns either way.
    d.columns = columnasClavePago();
    d.columns.insert(
        d.columns.end(),
        {
            {.field = "mto_trib", .caption = "Pago sin Intereses", .display = montoGrid},
            {.field = "mto_int", .caption = "Intereses", .display = montoGrid},
            {.field = "mto_tot_pag", .caption = "Pago Total", .display = montoGrid},
            {.field = "mto_gravado", .caption = "Monto Gravado", .display = montoGrid, .visible = primera},
        });
    if (primera) {
        d.secondAmountColumn = QStringLiteral("mto_gravado");
        d.caption = QStringLiteral("Casilla 133 - Pagos Directos de Impto a la Rta de 1era Categoría");
        d.frameCaption = QStringLiteral("Detalle de Pagos Directos de Impto a la Rta de 1era Categoría");
        d.totalCaption = QStringLiteral("Total pagos sin intereses");
        d.secondTotalCaption = QStringLiteral("Total Monto Gravado:");
        d.deleteQuestion =
            QStringLiteral("¿Esta seguro de Eliminar?. La suma total del monto gravado será "
                           "diferente a la casilla 100. Esta información no podrá ser recuperada");
        // Writes the list's totals back into the return when the list closes. lblTotal_ITF sums
        // mto_trib, and lblTotal_trib sums mto_gravado through secondAmountColumn.
        d.writeBack = [](const ListForm& list, const ListContext& context) {
            // An empty total means no rows: box 133 gets the simple total and box 100 is blanked.
            if (vb::Format(list.lblTotal_ITF(), "###########0.#0").trimmed().isEmpty()) {
                escribeTotalSimple(list, context, 133);
                context.boxes->setBoxText(100, QString());
                return;
            }
            context.boxes->setBoxText(133, vb::Format(vb::Trim(list.lblTotal_ITF()), "(###,###,###,##0)"));
            context.boxes->setBoxText(100, vb::Format(vb::Trim(list.lblTotal_trib()), "###,###,###,##0"));
        };
    } else {
        d.caption = QStringLiteral("Casilla 128 - Pagos Directos de Impto a la Rta de 5ta Categoría");
        d.frameCaption = QStringLiteral("Detalle de Pagos Directos de Impto a la Rta de 5ta Categoría");
        d.totalCaption = QStringLiteral("Total monto pagado");
        // Any box other than "133" takes this branch, and its number comes from the text: "128"
        // gives 128.
        const int box = static_cast<int>(vb::Val(casilla).toInt64());
        d.writeBack = [box](const ListForm& list, const ListContext& context) {
            escribeTotalSimple(list, context, box);
        };
    }
    return d;
}

PagosDetalle::PagosDetalle(DetailContext context) : DetallePago(std::move(context)) {
    // Only an edit of an existing row copies values in. bCargando_ tells cambia to skip
    // recomputation for box 133 while the stored amounts are placed.
    if (context_.modo == Modo::Modifica && context_.fila) {
        bCargando_ = true;
        Captura_Datos();
        bCargando_ = false;
    }
}

QString PagosDetalle::caption() const {
    if (context_.casilla == u"133")
        return QStringLiteral(
            "Detalle de la Casilla 133 - Pagos Directos de Impto a la Rta de 1era. Categoría");
    if (context_.casilla == u"128")
        return QStringLiteral(
            "Detalle de la Casilla 128 - Pagos Directos de Impto a la Rta de 5ta Categoría");
    return {};
}

QString PagosDetalle::etiqueta(int i) {
    static const QStringList labels = {"Pago sin intereses", "Intereses",
                                       "Pago Total:", "Ingresos gravados declarados"};
    // Index 0 to 3 matches the monto index it labels.
    return labels.at(i);
}

bool PagosDetalle::ingresoPrimero() const {
    return muestraIngresos() && esIngresoPrimero(formulario());
}

void PagosDetalle::eligeFormulario(const QString& code) {
    DetallePago::eligeFormulario(code);
    // An income-first form in box 133 starts payment and interest at "0.00", because the payment
    // is then derived from the typed income.
    if (ingresoPrimero()) {
        setMonto(0, QStringLiteral("0.00"));
        setMonto(1, QStringLiteral("0.00"));
    }
}

// Reacts to an edit of amount i; the order of the steps matters.
void PagosDetalle::cambia(int i) {
    // Box 2 is the computed sum, so an edit to it starts no recomputation.
    if (i == 2 || (muestraIngresos() && bCargando_))
        return;
    CalcularMontoTotal();
    // Only box 133's payment (0) and income (3) drive the derivation.
    if (!muestraIngresos() || (i != 0 && i != 3))
        return;
    const QString& text = monto(i);
    vb::Decimal& anterior = i == 0 ? dPagoAnterior_ : dGravadoAnterior_;
    const auto recalcula = [&] {
        if (i == 0)
            CalcularMontoPago();
        else
            CalcularPagoSinIntereses();
    };
    // A numeric value equal to the one remembered on focus means only formatting changed, so
    // nothing is derived. Empty or non-numeric text always recomputes, which clears the derived
    // box.
    if (!vacio(text) && vb::IsNumeric(text)) {
        if (valeMonto(text) != anterior) {
            anterior = vb::Decimal();
            recalcula();
        }
    } else {
        recalcula();
    }
}

// Remembers the value of box 0 or 3 as it gains focus, for comparison in cambia.
void PagosDetalle::enfocaMonto(int i) {
    if (i != 0 && i != 3)
        return;
    (i == 0 ? dPagoAnterior_ : dGravadoAnterior_) = valeMonto(monto(i));
}

void PagosDetalle::CalcularMontoTotal() {
    // The sum is blanked only when both parts are empty; one empty part counts as zero.
    if (vacio(monto(0)) && vacio(monto(1))) {
        setMonto(2, QString());
        return;
    }
    setMonto(2, vb::Format(valeMonto(monto(0)) + valeMonto(monto(1)), "###,###,###,##0.#0"));
}

// Income from payment, used only by the forms that are not income-first: a payment of 1,000 gives
// 1,000 / 0.05 = 20,000.
void PagosDetalle::CalcularMontoPago() {
    if (esIngresoPrimero(formulario()))
        return;
    if (vacio(monto(0))) {
        setMonto(3, QString());
        return;
    }
    setMonto(3, vb::Format(valeMonto(monto(0)) / kTasa, "###,###,###,##0.#0"));
}

// Payment from income, used only by the income-first forms: an income of 20,000 gives 20,000 ×
// 0.05 = 1,000.
void PagosDetalle::CalcularPagoSinIntereses() {
    if (!esIngresoPrimero(formulario()))
        return;
    if (vacio(monto(3))) {
        setMonto(0, QString());
        return;
    }
    setMonto(0, vb::Format(valeMonto(monto(3)) * kTasa, "###,###,###,##0.#0"));
}

// The checks run in order and stop at the first failure. A Fallo with no field is used where a
// message was already shown.
std::optional<PagosDetalle::Fallo> PagosDetalle::Valida_Datos() const {
    if (auto fallo = validaClave(details::kPeriodoNoValido))
        return fallo;
    if (vacio(monto(0))) {
        app::MensajeError(QStringLiteral("Debe registrar el ") + etiqueta(0), kError);
        return Fallo{};
    }
    // A payment that reads as zero fails here, even when it is written as "0.00".
    if (valeMonto(monto(0)).isZero()) {
        app::MensajeError(QStringLiteral("El ") + etiqueta(0) + QStringLiteral(" debe ser mayor a cero"),
                          kError);
        return Fallo{};
    }
    // The digit limit holds for every form: the income-first forms' typed income and derived
    // payment must fit their columns as well.
    if (!app::ValidaDigitos(app::NormalizaMonto(monto(0)), kDigitosEnteros, 2, QString()))
        return Fallo{Campo::Monto0};
    // Interest may be empty, since only its digit count is checked.
    if (!app::ValidaDigitos(app::NormalizaMonto(monto(1)), kDigitosEnteros, 2, QString()))
        return Fallo{Campo::Monto1};
    // Taxed income is required only for box 133.
    if (muestraIngresos()) {
        if (vacio(monto(3))) {
            app::MensajeError(QStringLiteral("Debe registrar los ") + etiqueta(3), kError);
            return Fallo{};
        }
        if (!app::ValidaDigitos(app::NormalizaMonto(monto(3)), kDigitosEnteros, 2, QString()))
            return Fallo{Campo::Monto3};
    }
    return std::nullopt;
}

Grabado PagosDetalle::Graba_Datos() {
    RowWrite row = filaPago(kTablaPagos);
    row.data.emplace_back(QStringLiteral("mto_trib"), montoAlmacenado(monto(0)));
    row.data.emplace_back(QStringLiteral("mto_int"), montoAlmacenado(monto(1)));
    row.data.emplace_back(QStringLiteral("mto_tot_pag"), montoAlmacenado(monto(2)));
    // mto_gravado is stored only for box 133, and every saved row is marked with ind_importa "0".
    if (muestraIngresos())
        row.data.emplace_back(QStringLiteral("mto_gravado"), montoAlmacenado(monto(3)));
    row.data.emplace_back(QStringLiteral("ind_importa"), QStringLiteral("0"));
    return grabaFila(*context_.database, context_.modo, row, caption(), details::kDatosYaIngresados);
}

void PagosDetalle::Captura_Datos() {
    const StoredRow& fila = *context_.fila;
    capturaClave();
    const auto copia = [&](int i, const char* column, const char* pattern) {
        const QString text = montoMostrado(fila.value(QString::fromLatin1(column)), pattern);
        // An empty stored value leaves the box as it is rather than blanking it.
        if (!text.isEmpty())
            setMonto(i, text);
    };
    copia(0, "mto_trib", "#,###,###,##0.00");
    // The remembered values start at the loaded amounts, so reformatting them does not trigger a
    // derivation.
    dPagoAnterior_ = valeMonto(monto(0));
    copia(1, "mto_int", "#,###,###,##0.#0");
    copia(2, "mto_tot_pag", "#,###,###,##0.00");
    if (muestraIngresos()) {
        copia(3, "mto_gravado", "#,###,###,##0.00");
        dGravadoAnterior_ = valeMonto(monto(3));
    }
}

void PagosDetalle::Limpia_variables() {
    limpiaClave();
    // Calls the base version directly, so no "0.00" defaults are placed. The loop after it empties
    // every amount.
    DetallePago::eligeFormulario(QString());
    for (QString& m : monto_)
        m.clear();
}

} // namespace details::payments
