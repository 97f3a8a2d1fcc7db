#pragma once

#include "app/start/globals.h"
#include "app/window_common/help.h"
#include "platform/ui/test_shell.h"

#include <QDir>
#include <QFile>
#include <QShortcut>
#include <QTemporaryDir>
#include <QWidget>
#include <stdexcept>

namespace testkit {

// A help file in a temporary installation folder, so that F1 opens the file at a topic the test
// can read; the installation folder is cleared again when it goes.
class HelpFile {
public:
    ~HelpFile() { app::gsSysPath.clear(); }
    HelpFile(const HelpFile&) = delete;
    HelpFile& operator=(const HelpFile&) = delete;
    HelpFile() {
        app::gsSysPath = dir_.path() + QStringLiteral("/");
        QFile file(app::ArchivoAyuda());
        if (!QDir().mkpath(dir_.path() + QStringLiteral("/7724")) || !file.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the help file");
    }

    // F1 over the form: the topic the help file was opened at; 0 when F1 is not bound there.
    static int topic(QWidget& form, ui::TestShell& shell) {
        auto* f1 = form.findChild<QShortcut*>(QStringLiteral("AyudaF1"));
        if (f1 == nullptr || f1->key() != QKeySequence(Qt::Key_F1))
            return 0;
        shell.clearOpenedUrls();
        emit f1->activated();
        return shell.openedUrls().empty() ? -1 : shell.openedUrls().back().fragment().toInt();
    }

private:
    QTemporaryDir dir_;
};

} // namespace testkit
