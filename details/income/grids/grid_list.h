#pragma once

#include "details/income/grids/grids_context.h"

#include <QString>
#include <functional>
#include <optional>

// The list rules of the return form's dividend and trust grids, without the grid: "&Nuevo",
// "&Modificar" (also the double click) and "&Eliminar", the refusal on an empty grid, the rows
// shown again and the row kept after a modification.
namespace details::income::grids {

// The grid's rows as the list reads them when a button is pressed.
struct FilasGrid {
    int cantidad = 0;
    int actual = -1;                  // -1: none chosen
    std::optional<StoredRow> elegida; // the chosen row's stored values
};

struct DescripcionGrid {
    std::function<void(const GridContext&)> abre;  // the grid's dialog, modal
    std::function<void(const StoredRow&)> elimina; // deletes the chosen row
    bool enfocaNuevoSinFilas = false;              // "&Eliminar" on no rows puts the focus on "&Nuevo"
    std::function<void()> alFinal;                 // after every button (none: nothing)
};

// What the window does after a button.
struct TrasBoton {
    std::optional<int> fila; // the row to make current again
    bool enfocaNuevo = false;
};

class GridList {
public:
    // filas: the grid's rows, read again after they are shown anew; refresca: shows them anew.
    GridList(DescripcionGrid descripcion, std::function<FilasGrid()> filas, std::function<void()> refresca,
             QString caption);

    // index 0 "&Nuevo", 1 "&Modificar", 2 "&Eliminar"; `context` gives the engine and "today".
    TrasBoton pulsa(int index, GridContext context) const;

private:
    TrasBoton boton(int index, GridContext context) const;

    DescripcionGrid descripcion_;
    std::function<FilasGrid()> filas_;
    std::function<void()> refresca_;
    QString caption_;
};

} // namespace details::income::grids
