#pragma once

#include "returnform/return_engine.h"
#include "returnform/return_to_load.h"

#include <QString>
#include <cstdint>
#include <vector>

// Opening a return in the return form's engine, without widgets: the working tables emptied and
// refilled, the saved box rows put into the boxes and controls, the states that follow from the
// loaded values, the read-only view of a sent return, the purge of orphan detail rows.
namespace returnform {

// The label texts the load writes; the window shows them.
struct LoadCaptions {
    QString lblCompras30; // total income of the fiscal year
    QString lblCompras35; // rent expenses of the year
    QString Label17;      // beside the trust total
    QString lblCompras26; // beside box 167
    QString saldoColumn;  // heading of the trust grid's year-end balance column
    QString lblVentas4;   // beside box 507: its deduction and its limit
};

// A stored value the load could not read: the box keeps the stored text (an amount) or stays
// empty (the date of box 234), and the user was told through the engine's Prompts.
struct UnreadableValue {
    int box = 0;
    QString stored;
};

struct LoadResult {
    LoadCaptions captions;
    std::vector<UnreadableValue> unreadable;
};

// Loads the return into the engine, on the database of its context. Sets the mode and key of the
// context (operacion, enviada, recupera, ruc, periodo, semana, correl, nOrden, control) from `ret`
// and the year's values (the tax unit, the dividend rate); runs inside a ReturnEngine::LoadScope,
// so that at its end the engine is loaded and unchanged. A failing statement of the load (a copy,
// a query) reaches the caller as db::DbError: the form is then not shown.
LoadResult CargaDeclaracion(ReturnEngine& engine, const ReturnToLoad& ret);

// ---- Purge of detail rows whose payer has no header row in the box --------------------------
// Removes, in one statement, the vouchers of TMP_F7716RETDET of the box whose payer has no
// header row in the box. A failure is reported through the prompts and the opening goes on.
void BorroDetSinCab(db::Database& database, const QString& sCasilla, Prompts& prompts);
// Removes the period rows of TMP_F7716DETRTA of the box whose payer has no header row.
void BorroDetSinCab108(db::Database& database, const QString& sCasilla, Prompts& prompts);

} // namespace returnform
