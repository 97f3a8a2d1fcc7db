#pragma once

#include <QFont>
#include <QStringList>

namespace ui {

// The families the windows are written in, the first the machine has: both come with the
// installation's packages. A desktop's own font and size would lay the forms out otherwise, and
// the return form's widest page fits a 1024 x 768 screen only in these.
QStringList programFontFamilies();

// The windows' font: the first of `programFontFamilies()` the machine has, at 9 points, or the
// machine's own sans-serif where it has neither.
QFont programFont();

} // namespace ui
