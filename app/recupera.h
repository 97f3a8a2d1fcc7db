#pragma once

#include "platform/db/database.h"
#include "schema/return_key.h"

#include <QString>
#include <QStringList>
#include <functional>

// Recovery of a sent return: one sending copied back from the history family into the definitive
// tables of the same return, so that it can be opened and saved again.
namespace app {

inline constexpr char16_t kSobreescribir[] =
    u"Periodo destino ya tiene una declaración activa. ¿Desea sobreescribirla?";
inline constexpr char16_t kRecuperada[] = u"Se termino de recuperar la información satisfactoriamente.";
inline constexpr char16_t kNoRecuperada[] = u"No se recupero la información.";

// The sending to bring back.
struct Envio {
    QString formulario = schema::formulario();
    QString ruc;
    QString periodo;
    QString correl;
};

// The definitive tables of a return that envio_t lists for the form (its "CONTROL" row left out),
// as the engine returns them. A name that is not one of the module's own return tables (a header,
// box or detail table with a history twin) is not returned but added to `rechazadas`.
QStringList TablasDeEnvio(db::Database& database, const QString& formulario,
                          QStringList* rechazadas = nullptr);

// RecuperaDeclaracion: when the return already has a header, asks `sobreescribir` first (false:
// nothing changes and the result is false); then replaces the return's rows of each listed table
// by the sending's history rows, column by column by name (Correl left out; the header without
// CONTROL and with estado 9). Failures reach the caller; run it inside a transaction.
bool RecuperaDeclaracion(db::Database& database, const Envio& envio,
                         const std::function<bool(const QString& question)>& sobreescribir,
                         QStringList* rechazadas = nullptr);

// RecuperaImporta: the import marker again when the sending's box 554 is "1", none otherwise.
void RecuperaImporta(db::Database& database, const Envio& envio);

// What "&Recuperar" ended with.
struct ResultadoRecuperar {
    bool recuperada = false;
    QString mensaje;        // kRecuperada or kNoRecuperada
    QStringList rechazadas; // envio_t names that were refused
};

// "&Recuperar" without its window: both procedures in one transaction. A refusal or any failure
// keeps every table as it was and gives kNoRecuperada.
ResultadoRecuperar Recuperar(db::Database& database, const Envio& envio,
                             const std::function<bool(const QString& question)>& sobreescribir);

} // namespace app
