/*
 * Holds one co-owner entry — the index of the chosen type in the type items loaded at
 * construction, the typed number and a changed mark — and turns it into a TMP_F7716CONDOMI row.
 * Aceptar runs ValidaCondomino and GrabarDet, then marks the return engine modified, refreshes the
 * grid and rewrites the count label. It then either clears the entry for the next one or closes
 * the form at the limit. Salir asks about unsaved changes and may save through Aceptar.
 */
#include "details/income/grids/condominios.h"

#include "app/input_checks.h"
#include "app/messages.h"
#include "app/param_lookups.h"
#include "details/common/messages.h"
#include "details/income/grids/fideicomisos.h"
#include "details/income/grids/grid_totals.h"
#include "platform/db/database.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "platform/ui/shell.h"
#include "platform/validation/validacion.h"
#include "returnform/return_engine.h"

namespace details::income::grids {

CondominioEntrada::CondominioEntrada(GridContext context)
    : context_(std::move(context)), tipos_(app::ItemsComboTipoDoc(context_.base(), 96, false)) {}

// A negative or out-of-range index yields an empty item, which the code, name and data-type
// helpers receive as text with no type.
QString CondominioEntrada::item() const {
    return tipo_ >= 0 && tipo_ < static_cast<int>(tipos_.size())
               ? tipos_.at(static_cast<std::size_t>(tipo_)).text
               : QString();
}

void CondominioEntrada::eligeTipo(int index) {
    tipo_ = index;
    // The number is emptied because its length and characters depend on the type. Only setNumero
    // sets the changed mark, so choosing a type alone does not prompt on exit.
    numero_.clear();
}

QString CondominioEntrada::descripcion() const {
    return nombreTipoDoc(item());
}

int CondominioEntrada::longitudNumero() const {
    // The code goes through Val and CStr, so "06" is looked up as "6".
    return app::LongitudDocumento(context_.base(), vb::CStr(vb::Val(codigoTipoDoc(item()))));
}

bool CondominioEntrada::numeroHabilitado() const {
    // With no type chosen the number stays enabled, while a chosen item with a blank code disables
    // it.
    return tipo_ < 0 || !codigoTipoDoc(item()).trimmed().isEmpty();
}

bool CondominioEntrada::numeroAlfanumerico() const {
    return tipoDatoTipoDoc(item()).trimmed() == QStringLiteral("0");
}

void CondominioEntrada::setNumero(const QString& text) {
    numero_ = text;
    cambios_ = true;
}

std::optional<CondominioEntrada::Campo> CondominioEntrada::ValidaCondomino(bool adding) const {
    const validation::cValidacion util;
    const QString code = codigoTipoDoc(item());
    const qint64 tipo = vb::Val(code).toInt64();
    auto error = [](const QString& text, Campo campo) {
        app::MensajeError(text, kCaptionCondominio);
        return std::optional<Campo>(campo);
    };
    // The duplicate check runs only when adding with a type chosen. It compares the type as a
    // number and the number without trailing spaces, which is the form GrabarDet inserts. Ninguno
    // means no field takes the focus.
    if (adding && tipo_ >= 0) {
        const QVariant n = context_.base().scalar(
            QStringLiteral(
                "SELECT COUNT(*) FROM [TMP_F7716CONDOMI] WHERE [tip_doc_con] = ? AND [num_RUC] = ?"),
            {static_cast<qlonglong>(tipo), vb::RTrim(numero_)});
        if (n.toInt() > 0) {
            util.MuestraMensaje(QStringLiteral("Ya se ingresó el condómino y/o Sociedad Conyugal"),
                                kCaptionCondominio);
            return Campo::Ninguno;
        }
    }
    // For code "06", the declarant's own RUC is refused even before the type is checked.
    if (code == QStringLiteral("06") && numero_ == context_.engine->context().ruc)
        return error(details::kRucDelDeclarante, Campo::Numero);
    if (tipo_ < 0 || item().trimmed().isEmpty())
        return error(QStringLiteral("Debe ingresar el tipo de documento del condómino y/o Sociedad Conyugal"),
                     Campo::Tipo);
    const QString numero = vb::Trim(numero_);
    // The length and format check depends on the type. Type 6 gets the RUC length message and then
    // the check-digit test.
    if (!app::ValidaNumDoc(context_.base(), vb::CStr(vb::Val(code)), numero))
        return error(tipo == 6 ? details::kLongitudRuc : details::kLongitudDocumento, Campo::Numero);
    if (tipo == 6 && !util.ValidaRUC(numero))
        return error(details::kRucNoValido, Campo::Numero);
    return std::nullopt;
}

void CondominioEntrada::GrabarDet(bool adding) {
    // With adding false nothing is written and no message is shown, yet Aceptar still goes on to
    // refresh.
    if (!adding)
        return;
    context_.base().execute(
        QStringLiteral("INSERT INTO [TMP_F7716CONDOMI] ([tip_doc_con], [num_RUC]) VALUES (?, ?)"),
        {valorEntero(codigoTipoDoc(item())), vb::RTrim(numero_)});
    validation::cValidacion().MuestraMensaje(details::kGrabadoConExito, kCaptionCondominio);
}

void CondominioEntrada::LimpiaTextos() {
    numero_.clear();
    tipo_ = -1;
    cambios_ = false;
}

Resultado CondominioEntrada::Aceptar() {
    // bNuevoRuc decides both whether the duplicate check runs and whether the row is inserted.
    if (ValidaCondomino(bNuevoRuc))
        return Resultado::Rechazado;
    try {
        GrabarDet(bNuevoRuc);
    } catch (const db::DbError& e) {
        // On a database failure the entry keeps its text and its changed mark, so the user can
        // retry.
        app::MensajeErrorDatos(e);
        return Resultado::Rechazado;
    }
    returnform::ReturnEngine& engine = *context_.engine;
    // A new co-owner is part of the return: it must be saved with it.
    engine.setModificado(true);
    if (context_.refrescaGrid)
        context_.refrescaGrid();
    engine.controls().setText(returnform::Control::lblNumSum,
                              engine.NumSuministros() + QStringLiteral(" Registro(s)"));
    cambios_ = false;
    // The count is read after the insert, so the save that reaches kMaxCondominos closes the form
    // instead of clearing it.
    if (vb::Val(engine.NumSuministros()) >= vb::Decimal(kMaxCondominos)) {
        app::MensajeError(QStringLiteral("Solo puede ingresar hasta 50 condóminos y/o Sociedades Conyugales"),
                          kCaptionCondominio);
        return Resultado::Cerrar;
    }
    LimpiaTextos();
    return Resultado::Grabado;
}

Salida CondominioEntrada::Salir() {
    // Nothing is asked when the entry is unchanged or the return is already marked enviada.
    if (!cambios_ || context_.engine->context().enviada)
        return Salida::Cerrar;
    const ui::Answer answer = ui::shell().message({details::kPreguntaGuardarCambios, kCaptionCondominio,
                                                   ui::Icon::Question, ui::Buttons::YesNoCancel, 1});
    if (answer == ui::Answer::No)
        return Salida::Cerrar;
    // Cancel stays, and Yes stays too unless Aceptar returns Cerrar. A rejected save therefore
    // keeps the form open with its text.
    if (answer == ui::Answer::Yes && Aceptar() == Resultado::Cerrar)
        return Salida::Cerrar;
    return Salida::Quedar;
}

} // namespace details::income::grids
