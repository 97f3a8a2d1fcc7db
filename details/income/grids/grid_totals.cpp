/*
 * Computes the counts and sums shown under the dividend, trust and co-owner grids, and carries out
 * their deletions. Deletions confirm first and then mark the return as modified.
 */
#include "details/income/grids/grid_totals.h"

#include "app/input_checks.h"
#include "app/table_copies.h"
#include "details/common/amounts.h"
#include "details/common/messages.h"
#include "details/income/grids/fideicomisos.h"
#include "platform/db/database.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"
#include "platform/ui/shell.h"
#include "platform/validation/validacion.h"
#include "returnform/return_engine.h"

namespace details::income::grids {

namespace {

bool confirmaEliminar() {
    return ui::shell().message({details::kPreguntaEliminar, details::kTituloEliminarRegistro,
                                ui::Icon::Question, ui::Buttons::YesNo, 1}) == ui::Answer::Yes;
}

} // namespace

// Adds the column's non-null values after normalizing each amount text. A negative total is shown
// as zero: for example, 100 and -300 sum to -200, which gives 0.
vb::Decimal Suma_Retencion(db::Database& base, const QString& tabla, const QString& columna) {
    vb::Decimal suma;
    base.forEachRow(QStringLiteral("SELECT [%1] FROM [%2]").arg(columna, tabla), {},
                    [&suma](const QVariantList& row) {
                        if (!row.at(0).isNull())
                            suma = suma + vb::Val(app::NormalizaMonto(row.at(0).toString()));
                    });
    return suma < vb::Decimal() ? vb::Decimal() : suma;
}

// Each label stays empty when its count or sum is zero.
EtiquetasDividendos Cuenta_y_Suma_Dividendos(db::Database& base) {
    EtiquetasDividendos out;
    const std::int32_t n = app::CuentaRegistros(base, kTablaDividendos);
    if (n != 0)
        out.cantidad = QStringLiteral("Cantidad de Retenciones: ") + QString::number(n);
    const vb::Decimal distribuido = Suma_Retencion(base, kTablaDividendos, QStringLiteral("mto_distribuido"));
    if (!distribuido.isZero()) {
        out.distribuido = vb::Format(distribuido, "###,###,###,##0");
        // Box 118 takes the dividend total without thousands separators.
        out.casilla118 = vb::Format(distribuido, "##########");
    }
    const vb::Decimal retenido = Suma_Retencion(base, kTablaDividendos, QStringLiteral("mto_retenido"));
    if (!retenido.isZero())
        out.retencion = vb::Format(retenido, "###,###,###,##0");
    return out;
}

EtiquetasFideicomiso Cuenta_y_Suma_Fideicomiso7716(db::Database& base) {
    EtiquetasFideicomiso out;
    const std::int32_t n = app::CuentaRegistros(base, kTablaFideicomisos);
    out.ctd = QString::number(n);
    if (n != 0)
        out.cantidad = QStringLiteral("Cantidad de registros: ") + QString::number(n);
    const vb::Decimal saldo = Suma_Retencion(base, kTablaFideicomisos, QStringLiteral("mto_saldo"));
    if (!saldo.isZero())
        out.total = vb::Format(saldo, "###,###,###,##0.#0");
    return out;
}

QString Cuenta_condomino(db::Database& base) {
    const std::int32_t n = app::CuentaRegistros(base, kTablaCondominios);
    return n == 0 ? QString() : QString::number(n) + QStringLiteral(" Registro(s)");
}

void escribeCasilla118(returnform::ReturnEngine& engine) {
    engine.setText(118, Cuenta_y_Suma_Dividendos(*engine.context().database).casilla118);
}

bool Eliminar_Dividendos(returnform::ReturnEngine& engine, const StoredRow& fila) {
    if (!confirmaEliminar())
        return false;
    // The stored date is passed through its display form and back, so the delete key has the same
    // date shape as the rows written by the dialog.
    const QVariant fecha =
        details::fechaAlmacenada(details::fechaMostrada(valorColumna(fila, QStringLiteral("fec_retenida"))));
    details::eliminaFila(*engine.context().database, kTablaDividendos,
                         {{QStringLiteral("num_RUC"), details::storedText(fila, QStringLiteral("num_RUC"))},
                          {QStringLiteral("fec_retenida"), fecha}});
    engine.setModificado(true);
    return true;
}

bool Eliminar_Fideicomiso(returnform::ReturnEngine& engine, const StoredRow& fila) {
    if (!confirmaEliminar())
        return false;
    details::eliminaFila(*engine.context().database, kTablaFideicomisos, claveFideicomiso(fila));
    engine.setModificado(true);
    return true;
}

bool eliminaCondomino(returnform::ReturnEngine& engine, const std::optional<StoredRow>& fila,
                      const QString& titulo) {
    const validation::cValidacion util;
    // A missing row and a row with a blank document type both give the same request to select a
    // row.
    const QString tipo = fila ? details::storedText(*fila, QStringLiteral("tip_doc_con")) : QString();
    if (tipo.trimmed().isEmpty()) {
        util.MuestraMensaje(QStringLiteral("Tiene que Seleccionar un registro"), titulo);
        return false;
    }
    if (vb::Val(engine.NumSuministros()).isZero()) {
        util.MuestraMensaje(details::kNadaQueEliminar, titulo);
        return false;
    }
    if (ui::shell().message({QStringLiteral("¿Confirma que va eliminar el registro seleccionado?"),
                             QStringLiteral("Eliminar condómino"), ui::Icon::Exclamation, ui::Buttons::YesNo,
                             2}) != ui::Answer::Yes)
        return false;
    engine.eliminar_sum(static_cast<std::int16_t>(vb::Val(tipo).toInt64()),
                        details::storedText(*fila, QStringLiteral("num_RUC")));
    auto& controls = engine.controls();
    controls.setText(returnform::Control::lblNumSum,
                     engine.NumSuministros() + QStringLiteral(" Registro(s)"));
    // After the last co-owner is removed, and when neither box 100 nor box 102 holds a positive
    // amount, the co-owner option is unset and its frame, buttons and options are disabled.
    if (vb::Val(engine.NumSuministros()).isZero() && !(engine.Vale(100) > vb::Decimal()) &&
        !(engine.Vale(102) > vb::Decimal())) {
        controls.setChosen(returnform::OptionGroup::optCondomino, std::nullopt);
        controls.setEnabled(returnform::Control::fraCondominios, false);
        controls.setEnabled(returnform::Control::cmdCondominio0, false);
        controls.setEnabled(returnform::Control::cmdCondominio1, false);
        controls.setOptionEnabled(returnform::OptionGroup::optCondomino, 0, false);
        controls.setOptionEnabled(returnform::OptionGroup::optCondomino, 1, false);
    }
    // A co-owner is part of the return: losing one is a change to save.
    engine.setModificado(true);
    return true;
}

bool puedeAgregarCondomino(const returnform::ReturnEngine& engine, const QString& titulo) {
    // The count is compared as a number against kMaxCondominos, so reaching the limit already
    // refuses a new co-owner.
    if (vb::Val(engine.NumSuministros()) >= vb::Decimal(kMaxCondominos)) {
        validation::cValidacion().MuestraMensaje(QStringLiteral("¡No puede ingresar más condóminos!"),
                                                 titulo);
        return false;
    }
    return true;
}

} // namespace details::income::grids
