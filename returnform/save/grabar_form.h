#pragma once

#include "returnform/form_controls.h"
#include "returnform/return_engine.h"
#include "returnform/validation/rule_context.h"

#include <QString>
#include <optional>

// Saving the open return ("&Grabar", or leaving the form and agreeing to keep the changes).
namespace returnform::save {

inline constexpr char16_t kOrdenNoValido[] = u"     El número de orden no es válido";
inline constexpr char16_t kVerificadorIncorrecto[] = u"     El dígito Verificador es incorrecto";
inline constexpr char16_t kOrdenGrabado[] =
    u"El número de orden y el dígito verificador fueron grabados satisfactoriamente.";
inline constexpr char16_t kGrabadoSinFaltas[] =
    u"Toda la información del formulario fue grabada satisfactoriamente.";
inline constexpr char16_t kGrabadoConFaltas[] =
    u"La información del formulario fue grabada con inconsistencias.\nEn estas condiciones no podrá ser "
    u"enviado a KAVEL.";

// What a save needs besides the engine.
struct EntornoGrabar {
    Prompts* prompts = nullptr; // required: the outcome messages
    validation::Checks checks = validation::Checks::standard();
    // bCerrarAlGrabar: the exit question was answered; the form closes after a save that ends.
    bool cerrarAlGrabar = false;
};

enum class Desenlace {
    NoGrabado,                 // a check refused the save before anything was written
    Grabado,                   // saved; no inconsistency (or the order number recorded)
    GrabadoConInconsistencias, // saved with state 9
    Fallo,                     // the database refused a step: nothing was kept, the form stays open
};

struct ResultadoGrabar {
    Desenlace desenlace = Desenlace::NoGrabado;
    bool cerrarForm = false;     // the form must be unloaded (its period was cleared)
    std::optional<Control> foco; // where a refused save puts the focus
};

// What is wrong with the order number typed for a sent return (txtOrden) and its check digits
// (txtVerifica, against the sending's control number); nothing when both are right.
enum class FaltaOrden {
    Corto,       // under 8 characters
    Verificador, // check digits that do not belong to the number
};
std::optional<FaltaOrden> revisaOrden(const ReturnEngine& engine);

// GrabarForm. In sent-return mode records the typed order number in the sending's HCAB row; else
// writes the whole return: header, box rows, the fifteen detail tables, the clean-up of the income
// type not declared, the import marker and the state found by the silent validation. Everything
// is written in one transaction: on any failure nothing is kept, the form keeps the user's data,
// the failure is reported once and no success message is shown.
ResultadoGrabar GrabarForm(ReturnEngine& engine, EntornoGrabar& entorno);

} // namespace returnform::save
