#pragma once

#include <QString>
#include <functional>

class QWidget;

// The program's help, which every window offers on F1.
namespace app {

// The program's help file, gsSysPath + "7724/QZ7724.html".
QString ArchivoAyuda();
// Shows the help file: its contents for topic 0, else the topic's anchor. Without a help file
// installed, says so in a box titled `titulo`.
void MuestraAyuda(const QString& titulo, int topico = 0);
// F1 over the window shows the help at the topic, titled with the window's caption.
void EnlazaAyudaF1(QWidget& window, int topico);
// The same for a window whose topic follows what it shows (a tab's topic): asked at each F1.
void EnlazaAyudaF1(QWidget& window, std::function<int()> topico);

// The help topic that F1 opens over the main window.
inline constexpr int kAyudaMDIFrm = 1039;
// The help topic of the sent returns: their register, print dialog, page range and preview.
inline constexpr int kAyudaEnviadas = 1041;

} // namespace app
