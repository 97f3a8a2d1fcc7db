#pragma once

#include "tests/platform/session/child_process.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace qz7724::testing {

// An Xvfb server on a free display, made this process's DISPLAY while it runs. The server keeps
// its screen in a file (-fbdir), so the test reads what the screen shows from the server's own
// memory rather than through a client's reading of a window: a GetImage of the root (xwd -root,
// import) returns some dialogs all black while the screen shows them drawn.
class XvfbDisplay {
public:
    XvfbDisplay() {
        using namespace std::chrono_literals;
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
            reason_ = "Xvfb is not installed";
            return;
        }
        if (!screenDir_.isValid()) {
            reason_ = "no temporary folder for the screen";
            return;
        }
        // -displayfd: a free display, told once the server accepts clients; -noreset: the server
        // stays up when its last client leaves.
        server_ = std::make_unique<session::testing_support::ChildProcess>(
            std::vector<std::string>{"Xvfb", "-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen",
                                     "0", "1280x1024x24", "-fbdir", screenDir_.path().toStdString()},
            session::testing_support::ChildProcess::Options{std::nullopt, true});
        const auto number = server_->readLine(20s);
        if (!number) {
            reason_ = "Xvfb did not say which display it took";
            server_.reset();
            return;
        }
        setenv("DISPLAY", (":" + *number).c_str(), 1);
    }
    ~XvfbDisplay() {
        using namespace std::chrono_literals;
        if (server_)
            server_->stop(5s);
    }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool started() const { return server_ != nullptr; }
    const std::string& reason() const { return reason_; }

    // The whole screen as the server holds it: its screen file is in the XWD layout (a header of
    // big-endian 32-bit fields, a colour table, then the pixels, 32 bits each).
    QImage screen() const {
        QFile file(screenDir_.filePath(QStringLiteral("Xvfb_screen0")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        const auto field = [&bytes](int index) {
            return qFromBigEndian<quint32>(bytes.constData() + 4 * index);
        };
        if (bytes.size() < 100 || field(11) != 32)
            return {};
        const qsizetype pixels = qsizetype(field(0)) + qsizetype(field(19)) * 12;
        const int width = static_cast<int>(field(4));
        const int height = static_cast<int>(field(5));
        const qsizetype bytesPerLine = field(12);
        if (bytes.size() < pixels + bytesPerLine * height)
            return {};
        // 0x00RRGGBB words in the server's (little-endian) order: the layout of Format_RGB32.
        return QImage(reinterpret_cast<const uchar*>(bytes.constData() + pixels), width, height, bytesPerLine,
                      QImage::Format_RGB32)
            .copy();
    }

private:
    QTemporaryDir screenDir_;
    std::unique_ptr<session::testing_support::ChildProcess> server_;
    std::string reason_;
};

// The display the test program made for its tests (started or not); none while listing them.
XvfbDisplay*& currentDisplay();

} // namespace qz7724::testing
