/*
 * Drives a list form without widgets: it loads the box's rows, count and totals from the working
 * table, hands detail forms their context, deletes rows and writes the total back into the
 * return's boxes. Get_RET is the single reload; the constructor, a delete, a closing detail and
 * each detail save (through recargaLista) all run it, and it resets the current row to the first.
 * Modificar remembers the current row, and alCerrarDetalle reloads and then restores it. With
 * boxFollows, the write-back also runs after the other buttons, not only on Salir; the sent view
 * skips every write.
 */
#include "details/common/list_form.h"

#include "app/messages.h"
#include "app/table_copies.h"
#include "details/common/messages.h"
#include "details/common/row_store.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_string.h"
#include "platform/ui/shell.h"

#include <algorithm>

namespace details {

void escribeTotalSimple(const ListForm& list, const ListContext& context, int box) {
    // The trimmed total label is reformatted with no decimals before it reaches the box.
    context.boxes->setBoxText(box, vb::Format(vb::Trim(list.lblTotal_ITF()), "###,###,###,###"));
}

ListForm::ListForm(ListDescription description, ListContext context)
    : description_(std::move(description)), context_(std::move(context)) {
    Get_RET();
}

void ListForm::Get_RET() {
    QStringList fields;
    // Skips empty and repeated fields: columns "ruc", "monto" and keys "casilla", "ruc" give
    // SELECT [ruc], [monto], [casilla].
    const auto add = [&](const QString& field) {
        const QString quoted = QStringLiteral("[%1]").arg(field);
        if (!field.isEmpty() && !fields.contains(quoted))
            fields << quoted;
    };
    for (const GridColumn& c : description_.columns)
        add(c.field);
    for (const QString& k : description_.keyColumns)
        add(k);
    QString sql =
        QStringLiteral("SELECT %1 FROM [%2]").arg(fields.join(QStringLiteral(", ")), description_.table);
    QVariantList params;
    if (description_.listsByBox) {
        sql += QStringLiteral(" WHERE [casilla] = ?");
        params << context_.casilla;
    }
    db::Database& base = *context_.database;
    rows_ = base.query(sql, params);

    // An empty box makes the count and sums cover the whole table.
    const QString box = description_.countsByBox ? context_.casilla : QString();
    const int n = app::CuentaRegistros(base, description_.table,
                                       box.isEmpty() ? std::nullopt : std::optional<QString>(box));
    // A count of zero shows no count line at all.
    count_ = n == 0 ? QString() : QStringLiteral("Cantidad de registros: %1").arg(n);
    const auto total = [&](const QString& column) {
        // An empty list shows empty totals without querying the sums.
        if (column.isEmpty() || rows_.empty())
            return QString();
        return vb::Format(app::SumaCampo(base, description_.table, column, box), "###,###,###,##0");
    };
    // A custom first total is asked for only when there are rows.
    total_ = description_.total && !rows_.empty() ? description_.total(context_)
                                                  : total(description_.amountColumn);
    secondTotal_ = total(description_.secondAmountColumn);
    // Every reload puts the current row back on the first; restaura is what returns to the
    // remembered one.
    actual_ = rows_.empty() ? -1 : 0;
}

StoredRow ListForm::fila(int row) const {
    StoredRow out;
    // The row's keys are the recordset's column names, as selected above.
    for (int c = 0; c < rows_.columnCount(); ++c)
        out.insert(rows_.columns().at(c), rows_.value(row, c));
    return out;
}

QString ListForm::celda(int row, int column) const {
    const GridColumn& c = description_.columns.at(static_cast<std::size_t>(column));
    // A composed column wins over a display function, which wins over the raw value.
    if (c.compose)
        return c.compose(fila(row));
    const QVariant& value = rows_.value(row, c.field);
    if (c.display)
        return c.display(value);
    return value.isNull() ? QString() : value.toString();
}

void ListForm::setActual(int row) {
    // For example, with 5 rows, 9 becomes 4 and -3 becomes 0.
    actual_ = rows_.empty() ? -1 : std::clamp(row, 0, rowCount() - 1);
}

QString ListForm::modificarCaption() const {
    return !editable() && description_.detailInSentView ? QStringLiteral("&Detalle")
                                                        : QStringLiteral("&Modificar");
}

DetailContext ListForm::detalle(Modo modo) {
    DetailContext d;
    d.database = context_.database;
    d.casilla = context_.casilla;
    d.modo = modo;
    d.periodo = context_.periodo;
    d.today = context_.today;
    // With no current row a Modifica context carries no row.
    if (modo == Modo::Modifica && actual_ >= 0)
        d.fila = fila(actual_);
    // A detail form writes its rows at once: the list follows each of them.
    d.recargaLista = [this] { Get_RET(); };
    return d;
}

void ListForm::sigueCaja() {
    if (description_.boxFollows && editable() && description_.writeBack)
        description_.writeBack(*this, context_);
}

std::optional<DetailContext> ListForm::Nuevo() {
    if (!editable())
        return std::nullopt;
    // A refused "&Nuevo" still lets the box follow the list.
    if (description_.admitsNew && !description_.admitsNew(*this)) {
        sigueCaja();
        return std::nullopt;
    }
    return detalle(Modo::Nuevo);
}

std::optional<DetailContext> ListForm::Modificar() {
    if (!puedeModificar())
        return std::nullopt;
    if (rows_.empty()) {
        app::MensajeError(details::kNadaQueModificar, description_.caption);
        sigueCaja();
        return std::nullopt;
    }
    // The reloads a detail triggers reset actual_, so the place is kept here for restaura.
    remembered_ = actual_;
    return detalle(Modo::Modifica);
}

void ListForm::restaura() {
    // The remembered row may be gone after the reload; then the grid stays on the first row.
    if (remembered_ >= 0 && remembered_ < rowCount())
        actual_ = remembered_;
}

void ListForm::alCerrarDetalle() {
    Get_RET();
    if (description_.countAfterDetail)
        count_ = description_.countAfterDetail(context_);
    restaura();
    remembered_ = -1;
    sigueCaja();
}

ListForm::Borrado ListForm::Eliminar() {
    if (!editable())
        return Borrado::NoEditable;
    if (rows_.empty()) {
        app::MensajeError(details::kNadaQueEliminar, description_.caption);
        sigueCaja();
        return Borrado::SinFilas;
    }
    const Borrado result = Eliminar_ITF();
    sigueCaja();
    return result;
}

ListForm::Borrado ListForm::Eliminar_ITF() {
    if (actual_ < 0)
        return Borrado::SinFilas;
    const ui::Answer answer = ui::showMessage(description_.deleteQuestion, kTituloEliminarRegistro,
                                              ui::Icon::Question, ui::Buttons::YesNo, 1);
    if (answer != ui::Answer::Yes)
        return Borrado::Cancelado;
    // Without a custom delete, the row is found again by its key columns' current values.
    if (description_.deleteRow) {
        description_.deleteRow(fila(actual_));
    } else {
        Columns key;
        for (const QString& column : description_.keyColumns)
            key.emplace_back(column, rows_.value(actual_, column));
        eliminaFila(*context_.database, description_.table, key);
    }
    Get_RET();
    return Borrado::Hecho;
}

bool ListForm::Salir() {
    // The sent view is read-only: its boxes keep what was sent.
    if (context_.enviada)
        return true;
    // The total, reformatted without separators, must fit 15 characters; otherwise nothing is
    // written and the list stays open.
    if (vb::Format(total_, "###########0.#0").size() > 15) {
        ui::showMessage(details::kTotalDemasiadoGrande, description_.caption, ui::Icon::Critical);
        return false;
    }
    if (description_.writeBack)
        description_.writeBack(*this, context_);
    return true;
}

} // namespace details
