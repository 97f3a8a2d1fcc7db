#pragma once

#include "returnform/return_engine.h"

#include <QString>
#include <cstdint>
#include <vector>

// Opening a return in the return form's engine, without widgets: the working tables emptied and
// refilled, the saved box rows put into the boxes and controls, the states that follow from the
// loaded values, the read-only view of a sent return, the purge of orphan detail rows.
namespace returnform {

enum class LoadMode {
    New,   // a new return: no declarant yet, working tables left empty
    Saved, // a saved return to modify: definitive tables, CAB and DET
    Sent,  // a sent return to view or to register its order number: history tables, HCAB and HDET
};

// The return to open, as the register that opens it knows it.
struct ReturnToLoad {
    LoadMode mode = LoadMode::New;
    QString ruc;     // the declarant (saved and sent)
    QString correl;  // the sending (sent)
    QString nOrden;  // the sending's order number (sent)
    QString control; // the sending's control number (sent)

    static ReturnToLoad nueva() { return {}; }
    static ReturnToLoad guardada(const QString& ruc) {
        ReturnToLoad r;
        r.mode = LoadMode::Saved;
        r.ruc = ruc;
        return r;
    }
    static ReturnToLoad enviada(const QString& ruc, const QString& correl, const QString& nOrden,
                                const QString& control) {
        ReturnToLoad r;
        r.mode = LoadMode::Sent;
        r.ruc = ruc;
        r.correl = correl;
        r.nOrden = nOrden;
        r.control = control;
        return r;
    }
};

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

// Loads the return into the engine. Sets the mode and key of the engine's context (operacion,
// enviada, ruc, periodo, semana, correl, nOrden, control) from `ret`; runs inside a ReturnEngine::LoadScope,
// so that at its end the engine is loaded and unchanged. Uses app::goBase. A failing statement of the load (a
// copy, a query) reaches the caller as db::DbError: the form is then not shown.
LoadResult CargaDeclaracion(ReturnEngine& engine, const ReturnToLoad& ret);

// ---- Purge of detail rows whose payer has no header row in the box --------------------------
// The header rows of TMP_F7718RETCAB of the box, payer type and number.
double TotDet(const QString& sCasilla, std::int16_t iTipo, const QString& NumRuc);
// Removes, in one statement, the vouchers of TMP_F7716RETDET of the box whose payer has no
// header row in the box. A failure is reported through the prompts and the opening goes on.
void BorroDetSinCab(const QString& sCasilla, Prompts& prompts);
// Removes the period rows of TMP_F7716DETRTA of the box whose payer has no header row.
void BorroDetSinCab108(const QString& sCasilla, Prompts& prompts);

} // namespace returnform
