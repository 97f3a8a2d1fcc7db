#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The module's tables as the stored format fixes them, transcribed for the tests.
namespace expected {

struct Layout {
    QString name;
    QStringList columns; // "name TYPE" with the engine's declared type, in order
    QString keyName;
    QStringList key;
};

// All 51, in the order of creation.
std::vector<Layout> moduleLayouts();

// Columns that accept the empty text, as "TABLE.column".
QStringList zeroLengthColumns();

// Leading columns summed by the control value, for the tables that carry one.
std::vector<std::pair<QString, int>> controlColumns();

} // namespace expected
