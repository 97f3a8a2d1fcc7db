#pragma once

#include <QString>
#include <vector>

namespace installer {

enum class Escritura {
    Siempre,       // updated when present, inserted otherwise
    SoloActualiza, // updated when present, never inserted
};

// One PARAM row of the module, values exactly as stored, blanks included.
struct FilaParam {
    QString numero;
    QString argumento;
    QString funcion;
    QString correl;
    Escritura escritura = Escritura::Siempre;
};

// The module's PARAM rows in the order they are written.
const std::vector<FilaParam>& filasParam();

} // namespace installer
