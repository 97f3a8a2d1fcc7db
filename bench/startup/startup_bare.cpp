// A bare Qt Widgets main window of the main window's size and title, up to its first paint: what
// any program of the toolkit pays to show a window.
#include "bench/startup/first_paint.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("7724  Morvena - v 1.0"));
    window.resize(637, 488);
    const QuitAfterFirstPaint quit(window);
    window.show();
    return application.exec();
}
