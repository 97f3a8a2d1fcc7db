#pragma once

#include <QTabWidget>

namespace ui {

// A tabbed dialog control: click(previousTab) each time another tab becomes current, by the
// user or by code, with the tab that was left (the new one is currentIndex()); gotFocus() when
// the tab strip takes the focus from another control. A disabled tab cannot be chosen.
class TabControl : public QTabWidget {
    Q_OBJECT

public:
    explicit TabControl(QWidget* parent = nullptr);

signals:
    void click(int previousTab);
    void gotFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int current_ = -1;
};

} // namespace ui
