#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <QVariantList>
#include <optional>

// The form this module declares, its fiscal year, and a return's key in the family's tables.
namespace schema {

// The fiscal year every return of the module declares; its period is the year's text.
inline constexpr int kEjercicio = 2009;
QString ejercicio();
// Its first and last day.
QDate inicioEjercicio();
QDate finEjercicio();
// The last day of the fiscal year a period names ("2009", blanks after it allowed); none when the
// text names no year.
std::optional<QDate> finEjercicio(QStringView periodo);

// The form number every return of the module carries.
QString formulario();

// The program's version, as its windows and printouts show it, a saved return records it (box
// 721) and its installed version row states it.
QString version();

// A return's rows in a table of the family: the declarant's document type (a taxpayer number is
// type 6) and number, the period and the form lead every such table's key in that order, so the
// key serves the lookup; then the week where a table keeps one (headers and box rows) and a
// sending's correlative in the history tables.
struct ReturnKey {
    int tipDoc = 6;
    QString ruc;
    QString periodo = ejercicio();
    QString formulario = schema::formulario();
    std::optional<qint64> semana;
    std::optional<QString> correl;

    // "[TIP_DOC_D] = ? AND [DOC_ID_D] = ? AND [PERIODO] = ? AND [FORMULARIO] = ?", then
    // " AND [SEMANA] = ?" and " AND [CORREL] = ?" when they are named; each column prefixed with
    // `alias` and a point when an alias is given.
    QString condition(QStringView alias = {}) const;
    // The values of condition()'s marks, in their order.
    QVariantList values() const;
};

} // namespace schema
