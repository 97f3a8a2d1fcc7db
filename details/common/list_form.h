#pragma once

#include "details/common/context.h"
#include "details/common/messages.h"
#include "platform/db/recordset.h"
#include "platform/ui/grid_column.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The list half of a list-and-detail pair, without widgets: the box's rows of a working table
// with their count and totals, the delete with its question, the detail form's context for a new
// or a chosen row, the row kept across a modification, and the total written back into the box.
// Every list of the detail forms is one ListForm over its ListDescription.
namespace details {

using ui::GridColumn;

class ListForm;

struct ListDescription {
    QString name; // the form's name
    QString table;
    QString amountColumn;       // the first total
    QString secondAmountColumn; // a second total ("" for none)
    bool listsByBox = true;     // the list shows the box's rows only
    bool countsByBox = true;    // the count and the totals take the box's rows only
    QStringList keyColumns;     // what identifies a row (casilla first where it is part of it)
    std::vector<GridColumn> columns;
    QString caption;
    QString frameCaption;
    QString totalCaption;
    QString secondTotalCaption;
    int helpTopic = 1042;
    QString deleteQuestion = details::kPreguntaEliminar;
    // Writes the totals into the return's boxes when the list is left.
    std::function<void(const ListForm&, const ListContext&)> writeBack;
    // The box follows the list: the write-back also runs after every other button.
    bool boxFollows = false;
    // In the sent view "&Modificar" reads "&Detalle" and still opens the chosen row, read-only.
    bool detailInSentView = false;
    // The first total ("###,###,###,##0") when it is not the sum of amountColumn over the rows.
    std::function<QString(const ListContext&)> total;
    // Deletes a row that takes more with it than itself; else the row goes by its key columns.
    std::function<void(const StoredRow&)> deleteRow;
    // "&Nuevo" may refuse (it shows why); nothing refuses when empty.
    std::function<bool(const ListForm&)> admitsNew;
    // The count line a closing detail form leaves behind, when it writes one of its own; the
    // list's own line comes back at its next reload.
    std::function<QString(const ListContext&)> countAfterDetail;
};

// The plain write-back: the total into the box as "###,###,###,###" (empty for zero or none).
void escribeTotalSimple(const ListForm& list, const ListContext& context, int box);

class ListForm {
public:
    // Loads the list (Get_RET).
    ListForm(ListDescription description, ListContext context);

    const ListDescription& description() const { return description_; }
    const ListContext& context() const { return context_; }
    const QString& sCasilla() const { return context_.casilla; }

    // Reloads the rows, the count and the totals.
    void Get_RET();

    int rowCount() const { return rows_.rowCount(); }
    StoredRow fila(int row) const;
    // The text a grid cell shows.
    QString celda(int row, int column) const;
    // The current row, -1 for none.
    int actual() const { return actual_; }
    void setActual(int row);

    const QString& LblCtd_ITF() const { return count_; }
    const QString& lblTotal_ITF() const { return total_; }
    const QString& lblTotal_trib() const { return secondTotal_; }

    // Adding, changing and deleting; false in the sent view.
    bool editable() const { return !context_.enviada; }
    // "&Modificar" opens the chosen row: always outside the sent view, there as its detail.
    bool puedeModificar() const { return editable() || description_.detailInSentView; }
    QString modificarCaption() const;

    // "&Nuevo": the detail form's context.
    std::optional<DetailContext> Nuevo();
    // "&Modificar" (and the grid's double click): the current row's context; with no rows the
    // message "No existen registros para modificar". The row's place is kept for restaura().
    std::optional<DetailContext> Modificar();
    // The grid back on the row the detail form was opened for, when it is still in the list.
    void restaura();
    // After a detail form closed: the rows again, the row it showed, the box when it follows.
    void alCerrarDetalle();

    enum class Borrado { Hecho, Cancelado, SinFilas, NoEditable };
    // "&Eliminar": with no rows the message "No existen registros para eliminar" (the focus then
    // goes to "&Nuevo"); else Eliminar_ITF.
    Borrado Eliminar();
    // Asks, deletes the current row and reloads.
    Borrado Eliminar_ITF();

    // "&Salir": false when the total does not fit its box (the list stays open). A sent view
    // writes nothing into its boxes.
    bool Salir();

private:
    DetailContext detalle(Modo modo);
    // The box following the list after a button (boxFollows).
    void sigueCaja();

    ListDescription description_;
    ListContext context_;
    db::Recordset rows_;
    int actual_ = -1;
    int remembered_ = -1;
    QString count_;
    QString total_;
    QString secondTotal_;
};

} // namespace details
