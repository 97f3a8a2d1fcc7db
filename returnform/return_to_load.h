#pragma once

#include <QString>
#include <cstdint>

// The return a register or a menu command asks the return form to open.
namespace returnform {

enum class LoadMode {
    New,   // a new return: no declarant yet, working tables left empty
    Saved, // a saved return to modify: definitive tables, CAB and DET
    Sent,  // a sent return to view or to register its order number: history tables, HCAB and HDET
};

// The return to open, as the register that opens it knows it.
struct ReturnToLoad {
    LoadMode mode = LoadMode::New;
    QString ruc;           // the declarant (saved and sent)
    std::int16_t semana = 0; // the week of its header and box rows, as the register's row gives it
    QString correl;        // the sending (sent)
    QString nOrden;        // the sending's order number (sent)
    QString control;       // the sending's control number (sent)
    bool recupera = false; // a sent return opened to recover its sending

    static ReturnToLoad nueva() { return {}; }
    static ReturnToLoad guardada(const QString& ruc, std::int16_t semana = 0) {
        ReturnToLoad r;
        r.mode = LoadMode::Saved;
        r.ruc = ruc;
        r.semana = semana;
        return r;
    }
    static ReturnToLoad enviada(const QString& ruc, const QString& correl, const QString& nOrden,
                                const QString& control, bool recupera = false, std::int16_t semana = 0) {
        ReturnToLoad r;
        r.mode = LoadMode::Sent;
        r.ruc = ruc;
        r.semana = semana;
        r.correl = correl;
        r.nOrden = nOrden;
        r.control = control;
        r.recupera = recupera;
        return r;
    }
};

} // namespace returnform
