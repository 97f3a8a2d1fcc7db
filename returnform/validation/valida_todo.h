#pragma once

#include "returnform/return_engine.h"
#include "returnform/validation/rule_context.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace returnform::validation {

// What a listing validation that found no fault says, and the inconsistency report shows.
inline const QString kSinInconsistencias =
    QStringLiteral("La información de la declaración no presenta inconsistencias.");

// How a validation treats faults.
enum class Modo {
    Lista,        // "0": every fault becomes a line of "Mens.txt", then the report or "no faults"
    PrimeraFalta, // "2": silent, stops at the first fault (the save)
};

// The mode of its text: "0" or "2"; any other text is refused (std::invalid_argument).
Modo modoDe(const QString& modo);

// Where a validation shows what it found.
struct Entorno {
    // The messages; none: the engine's own Prompts.
    Prompts* prompts = nullptr;
    // The installation folder, ending with "/": "Mens.txt" is written there. Empty: the context's.
    QString sysPath;
    // Shows the inconsistency report on the list's file (FrmConsist); empty: nothing shown.
    std::function<void(const QString& path)> muestraInconsistencias;
    Checks checks = Checks::standard();
};

// What a validation found.
struct Resultado {
    bool sinInconsistencias = true;
    // The fault lines in order (in mode "2" at most the first).
    QStringList lineas;
};

// Records one fault, its message followed by its location suffix: in listing mode it becomes a line
// of the list and the run goes on (false); in mode "2" nothing is written and the run must stop
// (true).
bool DatoMal(Modo modo, const QString& linea, QStringList& lineas);

// The whole-return validation: the balance-to-pay and spouse's-age notices, the identification
// checks (listing mode), every rule of the return in order; in listing mode the list is written
// to "Mens.txt" and shown, or the return is declared free of faults.
Resultado ValidaTodo(ReturnEngine& engine, Modo modo, Entorno& entorno);
Resultado ValidaTodo(ReturnEngine& engine, const QString& modo, Entorno& entorno);

// The rules alone, without notices, identification checks, file or messages: the fault lines in
// order, stopping at the first in mode "2". ValidaTodo runs them after its own checks.
Resultado aplicaReglas(const ReturnEngine& engine, Modo modo, const Checks& checks = Checks::standard());

} // namespace returnform::validation
