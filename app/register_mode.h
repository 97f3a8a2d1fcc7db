#pragma once

#include <cstdint>

namespace app {

// What a command of the main window opens a register for, handed to the register as it opens:
// the register reads its list, captions and buttons from it and from nothing shared.
struct ModoRegistro {
    std::int16_t operacion = 2; // 2 modify or work on a sending, 3 delete
    bool enviada = false;       // the register of sent returns
    bool historico = false;     // the sendings in the history tables, to delete
    bool recupera = false;      // the recovery command

    friend bool operator==(const ModoRegistro&, const ModoRegistro&) = default;
};

} // namespace app
