/*
 * Recovers a sending chosen in the register of sent returns without a window. datosOrigen reads
 * the register's row into trimmed source data, converting the stored sending date to "dd/mm/yyyy".
 * recupera fills an app::Envio with the form, taxpayer, period and correlative and passes it to
 * app::Recuperar. The user answers its question through a message box.
 */
#include "registers/recovery.h"

#include "platform/text/vb_date.h"
#include "platform/text/vb_string.h"
#include "platform/ui/shell.h"
#include "registers/sent_register.h"
#include "schema/return_key.h"

namespace registers::recuperar {

DatosOrigen datosOrigen(const Fila& fila) {
    using namespace abrirenv;
    return {vb::Trim(fila(Ruc)), vb::Trim(fila(Nombre)), vb::Trim(fila(NOrden)),
            vb::dmyFromStored(vb::Trim(fila(FecEnv))), vb::Trim(fila(Correl))};
}

app::ResultadoRecuperar recupera(db::Database& database, const QString& periodo, const DatosOrigen& origen) {
    app::Envio envio;
    envio.formulario = schema::formulario();
    // The RUC is trimmed here as well, because origen need not come from datosOrigen.
    envio.ruc = vb::Trim(origen.ruc);
    envio.periodo = periodo;
    envio.correl = origen.correl;
    // The callback returns true only when the user answers Yes.
    const app::ResultadoRecuperar r = app::Recuperar(database, envio, [](const QString& question) {
        return ui::showMessage(question, QStringLiteral("Recuperar"), ui::Icon::Question, ui::Buttons::YesNo,
                               1) == ui::Answer::Yes;
    });
    // The outcome's message is shown whether the recovery succeeded or not, and the result is then
    // returned to the caller.
    ui::showMessage(r.mensaje, QString::fromUtf16(kCaption), ui::Icon::Exclamation);
    return r;
}

} // namespace registers::recuperar
