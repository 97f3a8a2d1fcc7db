/*
 * Opens the program's HTML help through the shell's URL handler and binds F1 on a window to it. A
 * positive topic becomes the URL fragment. The int overload of EnlazaAyudaF1 wraps its constant in
 * a function, so both overloads share one shortcut setup. The function form is asked for its topic
 * at each press.
 */
#include "app/window_common/help.h"

#include "app/start/globals.h"
#include "platform/ui/application.h"
#include "platform/ui/shell.h"

#include <QFileInfo>
#include <QShortcut>
#include <QUrl>
#include <QWidget>

namespace app {

QString ArchivoAyuda() {
    return gsSysPath + QStringLiteral("7724/QZ7724.html");
}

void MuestraAyuda(const QString& titulo, int topico) {
    const QString file = ArchivoAyuda();
    QUrl url = QUrl::fromLocalFile(file);
    if (topico > 0)
        url.setFragment(QString::number(topico));
    // A missing file and a failed open get separate messages, both titled with the caller's text.
    if (!QFileInfo::exists(file)) {
        ui::showMessage(QStringLiteral("No hay un archivo de ayuda instalado (%1).").arg(file), titulo,
                        ui::Icon::Information);
    } else if (!ui::shell().openUrl(url)) {
        ui::showMessage(QStringLiteral("No se pudo mostrar la ayuda (%1): no hay un navegador que abra el "
                                       "archivo.")
                            .arg(file),
                        titulo, ui::Icon::Information);
    }
}

void EnlazaAyudaF1(QWidget& window, int topico) {
    EnlazaAyudaF1(window, [topico] { return topico; });
}

void EnlazaAyudaF1(QWidget& window, std::function<int()> topico) {
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    f1->setObjectName(QStringLiteral("AyudaF1"));
    QObject::connect(f1, &QShortcut::activated, &window, ui::guarded([&window, topico = std::move(topico)] {
                         MuestraAyuda(window.windowTitle(), topico());
                     }));
}

} // namespace app
