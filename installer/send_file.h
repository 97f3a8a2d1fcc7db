#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace installer {

// One line of the send configuration, as it goes into envio_t.
struct LineaEnvio {
    int linea = 0;    // 1-based line number in the file
    QString tablaO;   // field 2, trimmed
    QString tablaD;   // field 3 as written; one blank when empty
    QString tablaExt; // field 4, trimmed
    int indice = 0;   // fields 5 to 7: whole numbers 0 to 255
    int obliga = 0;
    int cTipDocD = 0;
    double cDocIdD = 0; // fields 8 to 13: numbers
    double cFormulario = 0;
    double cPeriodo = 0;
    double cEstado = 0;
    double cEnvio = 0;
    double cSemana = 0;
};

// A line that cannot be installed, and why.
struct LineaDefectuosa {
    int linea = 0;
    QString motivo;
};

struct ArchivoEnvio {
    std::vector<LineaEnvio> lineas;
    std::vector<LineaDefectuosa> defectuosas;
};

// Reads the 8-bit file's lines up to the first blank one. A line ends at a carriage
// return, a carriage return and line feed, or a line feed alone.
ArchivoEnvio leeArchivoEnvio(const QByteArray& contenido);

} // namespace installer
