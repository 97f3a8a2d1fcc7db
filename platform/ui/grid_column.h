#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <vector>

namespace ui {

// What a grid column shows of a stored value.
using DisplayText = std::function<QString(const QVariant& stored)>;

// A picture a cell shows in place of one stored value, with the value's meaning as its tool tip.
enum class CellPicture { Correct, Warning };
struct ValuePicture {
    QVariant value;
    CellPicture picture;
    QString meaning;
};

// One column of a grid: the stored field it shows (by name, without letter case), its caption,
// its width in twips (0: the grid's default), its alignment, an optional translation of the
// stored value into the text shown, and whether it is shown at all. A list's column may instead
// compose its text from several stored values of its row (`compose`, field ""); a bound grid
// shows fields only. A field the rows lack gives an empty column. A bound grid's column may show
// some stored values as pictures (`pictures`); other values show as text.
struct GridColumn {
    QString field;
    QString caption;
    int widthTwips = 0;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    DisplayText display = {};
    bool visible = true;
    std::function<QString(const QVariantMap& row)> compose = {};
    std::vector<ValuePicture> pictures = {};
};

} // namespace ui
