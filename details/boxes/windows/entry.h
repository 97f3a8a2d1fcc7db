#pragma once

#include "returnform/return_engine.h"

#include <QString>

// What the return form's dispatch calls for the boxes split into lines; each runs its form
// modally through the shell and returns the form's result code.
namespace details::boxes {

struct BoxEntryContext {
    returnform::ReturnEngine* engine = nullptr; // the open return
    QString casilla;      // the box the form was opened from ("102", "115", "151", "125", ...)
    bool enviada = false; // a sent return shown read-only; the forms write no box
};

int abreFrmExoneradas(const BoxEntryContext& context);   // box 200
int abreFrmInafectas(const BoxEntryContext& context);    // box 201
int abreFrmFicta(const BoxEntryContext& context);        // box 102
int abreFrmPerdidas(const BoxEntryContext& context);     // boxes 115 and 151
int abreFrmEjercicioAnt(const BoxEntryContext& context); // boxes 125 and 156
int abreFrmAmazonia(const BoxEntryContext& context);     // box 117

} // namespace details::boxes
