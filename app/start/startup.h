#pragma once

namespace session {
class cWindows;
class SingleInstance;
} // namespace session

namespace app {

enum class Inicio {
    Continuar,     // show the main window
    SinIntegrador, // the launcher is not open
    YaEnEjecucion, // another copy runs
    SinBloqueo,    // the single-instance lock file cannot be used, so another copy may run
    SinInstalacion // no usable settings file or installation folder
};

inline constexpr const char* kTituloIntegrador = "Velunta";

// The start: the launcher test, the single-instance test and the installation check, each failure
// reported with its message. The caller shows the main window when the answer is Continuar and
// ends the program otherwise; the main window's load then opens the session (AbreSesion).
Inicio Main(const session::cWindows& ventanas, session::SingleInstance& instancia);

} // namespace app
