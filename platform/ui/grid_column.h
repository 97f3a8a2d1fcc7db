#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

namespace ui {

// What a grid column shows of a stored value.
using DisplayText = std::function<QString(const QVariant& stored)>;

// One column of a grid: the stored field it shows (by name, without letter case), its caption,
// its width in twips (0: the grid's default), its alignment, an optional translation of the
// stored value into the text shown, and whether it is shown at all. A list's column may instead
// compose its text from several stored values of its row (`compose`, field ""); a bound grid
// shows fields only. A field the rows lack gives an empty column.
struct GridColumn {
    QString field;
    QString caption;
    int widthTwips = 0;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    DisplayText display = {};
    bool visible = true;
    std::function<QString(const QVariantMap& row)> compose = {};
};

} // namespace ui
