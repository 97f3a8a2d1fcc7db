/*
 * Drives a generic list form from a ListDescription. Get_RET loads the rows, the record count and
 * the totals from the description's table. The other methods map grid cells, move the current row,
 * and give detail editors a DetailContext for new or modified entries. Eliminar deletes the
 * current row by its key columns after a confirmation, then reloads. Salir checks how wide the
 * total is and runs the description's writeBack. rows_, actual_ (the current row, -1 when there
 * are none) and remembered_ carry state between calls: Modificar saves the current row and
 * restaura reapplies it after a reload.
 */
#include "details/payments/list_form.h"

#include "app/globals.h"
#include "app/messages.h"
#include "app/table_copies.h"
#include "details/payments/row_store.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_string.h"
#include "platform/ui/shell.h"

#include <algorithm>

namespace details::payments {

void escribeTotalSimple(const ListForm& list, const ListContext& context, int box) {
    // The total label is trimmed and reformatted as a whole number with thousands separators
    // before it goes to the box.
    context.boxes->setBoxText(box, vb::Format(vb::Trim(list.lblTotal_ITF()), "###,###,###,###"));
}

ListForm::ListForm(ListDescription description, ListContext context)
    : description_(std::move(description)), context_(std::move(context)) {
    Get_RET();
}

void ListForm::Get_RET() {
    QStringList fields;
    for (const GridColumn& c : description_.columns)
        fields << QStringLiteral("[%1]").arg(c.field);
    // Key columns missing from the grid are still selected so that fila() and deletion can read
    // them. A key already listed as a grid column is not added twice.
    for (const QString& k : description_.keyColumns) {
        if (!fields.contains(QStringLiteral("[%1]").arg(k)))
            fields << QStringLiteral("[%1]").arg(k);
    }
    QString sql =
        QStringLiteral("SELECT %1 FROM [%2]").arg(fields.join(QStringLiteral(", ")), description_.table);
    QVariantList params;
    // Only lists that work per box filter by box, passing it as a bound parameter.
    if (description_.listsByBox) {
        sql += QStringLiteral(" WHERE [casilla] = ?");
        params << context_.casilla;
    }
    rows_ = app::goBase->query(sql, params);

    // An empty box makes the count and the sum cover the whole table.
    const QString box = description_.countsByBox ? context_.casilla : QString();
    const int n =
        app::CuentaRegistros(description_.table, box.isEmpty() ? std::nullopt : std::optional<QString>(box));
    // With no records the count text is empty. With 3 records it reads "Cantidad de registros: 3".
    count_ = n == 0 ? QString() : QStringLiteral("Cantidad de registros: %1").arg(n);
    const auto total = [&](const QString& column) {
        // With no amount column, or no rows, the total is an empty string rather than zero.
        if (column.isEmpty() || rows_.empty())
            return QString();
        return vb::Format(app::SumaCampo(description_.table, column, box), "###,###,###,##0");
    };
    total_ = total(description_.amountColumn);
    secondTotal_ = total(description_.secondAmountColumn);
    // After each reload the current row goes back to the first row.
    actual_ = rows_.empty() ? -1 : 0;
}

StoredRow ListForm::fila(int row) const {
    StoredRow out;
    for (int c = 0; c < rows_.columnCount(); ++c)
        out.insert(rows_.columns().at(c), rows_.value(row, c));
    return out;
}

QString ListForm::celda(int row, int column) const {
    const GridColumn& c = description_.columns.at(static_cast<std::size_t>(column));
    const QVariant& value = rows_.value(row, c.field);
    if (c.display)
        return c.display(value);
    return value.isNull() ? QString() : value.toString();
}

void ListForm::setActual(int row) {
    // The row is kept in range: asking for row 7 with 5 rows selects row 4, and a negative row
    // selects row 0.
    actual_ = rows_.empty() ? -1 : std::clamp(row, 0, rowCount() - 1);
}

DetailContext ListForm::detalle(Modo modo) const {
    DetailContext d;
    d.casilla = context_.casilla;
    d.modo = modo;
    d.periodo = context_.periodo;
    d.today = context_.today;
    // The stored row goes to the editor only in modify mode and only when a current row exists.
    if (modo == Modo::Modifica && actual_ >= 0)
        d.fila = fila(actual_);
    return d;
}

std::optional<DetailContext> ListForm::Nuevo() const {
    if (!editable())
        return std::nullopt;
    return detalle(Modo::Nuevo);
}

std::optional<DetailContext> ListForm::Modificar() {
    if (!editable())
        return std::nullopt;
    if (rows_.empty()) {
        app::MensajeError(QStringLiteral("No existen registros para modificar"), description_.caption);
        return std::nullopt;
    }
    // Remembered so that restaura can select the same row after the list reloads.
    remembered_ = actual_;
    return detalle(Modo::Modifica);
}

void ListForm::restaura() {
    if (!rows_.empty() && remembered_ >= 0)
        setActual(remembered_);
}

ListForm::Borrado ListForm::Eliminar() {
    if (!editable())
        return Borrado::NoEditable;
    if (rows_.empty()) {
        app::MensajeError(QStringLiteral("No existen registros para eliminar"), description_.caption);
        return Borrado::SinFilas;
    }
    return Eliminar_ITF();
}

ListForm::Borrado ListForm::Eliminar_ITF() {
    if (actual_ < 0)
        return Borrado::SinFilas;
    const ui::Answer answer =
        ui::showMessage(description_.deleteQuestion, QStringLiteral("Eliminar Registro"), ui::Icon::Question,
                        ui::Buttons::YesNo, 1);
    if (answer != ui::Answer::Yes)
        return Borrado::Cancelado;
    // The key values come from the current row. For the country list this is cod_pais alone.
    Columns key;
    for (const QString& column : description_.keyColumns)
        key.emplace_back(column, rows_.value(actual_, column));
    eliminaFila(description_.table, key);
    // The reload sends the selection back to the first row.
    Get_RET();
    return Borrado::Hecho;
}

bool ListForm::Salir() {
    // The sent view is read-only: its boxes keep what was sent.
    if (context_.enviada)
        return true;
    // The total is reformatted without grouping. If that text is longer than 15 characters,
    // leaving is refused and nothing is written back.
    if (vb::Format(total_, "###########0.#0").size() > 15) {
        ui::showMessage(QStringLiteral("El total es demasiado grande. Debe modificar alguno de los montos. "),
                        description_.caption, ui::Icon::Critical);
        return false;
    }
    // writeBack runs only once the checks above have passed.
    if (description_.writeBack)
        description_.writeBack(*this, context_);
    return true;
}

} // namespace details::payments
