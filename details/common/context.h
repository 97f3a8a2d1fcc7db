#pragma once

#include "platform/db/database.h"
#include "platform/text/vb_clock.h"
#include "schema/return_key.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

// What the return form hands a list form and what a list hands its detail form: the open return's
// database, the box, the mode, the chosen row's stored values and the sent-view flag. No form reads
// another's widgets, and none finds the database by itself.
namespace details {

// Where a list writes its total: the return's boxes (the engine), or a test's record.
class BoxSink {
public:
    virtual ~BoxSink() = default;
    // A write by code: the box takes the whole text and its change runs the recalculation.
    virtual void setBoxText(int box, const QString& text) = 0;
};

// "Today" for the date checks: the session's clock, handed down (hoySegun); a test hands its own.
using Clock = std::function<QDate()>;
Clock hoySegun(vb::Clock reloj);

enum class Modo { Nuevo, Modifica };

struct ListContext {
    db::Database* database = nullptr; // the open return's working tables and codes; required
    BoxSink* boxes = nullptr;         // the return's boxes; required unless enviada
    QString casilla;                  // sCasilla: "128", "133", "124", ... (ignored by the single-box lists)
    bool enviada = false;             // a sent return shown read-only
    QString ruc;                      // the declarant, whose own number no payer may carry
    QString periodo;                  // the open return's fiscal period, handed down; required
    Clock today;                      // required
    // Box 540 only: the norm line of the box-201 form, which takes the same total.
    std::function<void(const QString&)> lineaNorma;
};

// The stored values of one row of a working table, by column name (letter case ignored by
// the readers below).
using StoredRow = QVariantMap;
QString storedText(const StoredRow& row, const QString& column);

// Puts what a stored payment row shows of its identification into the detail's fields: period,
// order and date (the empty date box when it holds none). A stored payment form missing from the
// offered list is added to it, so it shows as it is; the form to choose is returned.
QString restauraIdentificacion(const StoredRow& row, QStringList& formularios, QString& periodo,
                               QString& orden, QString& fecha);

struct DetailContext {
    db::Database* database = nullptr; // the list's
    QString casilla;
    Modo modo = Modo::Nuevo;
    std::optional<StoredRow> fila; // the chosen row in Modifica mode
    QString periodo;               // the list's
    Clock today;                   // the list's
    // The list's Get_RET, run after each save.
    std::function<void()> recargaLista;
};

} // namespace details
