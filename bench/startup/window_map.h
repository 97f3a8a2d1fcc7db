#pragma once

#include "bench/whole_process.h"

#include <QElapsedTimer>
#include <QProcess>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <xcb/xcb.h>

// A program's start timed from outside, as a user sees it: from the process's start to the moment
// the X server maps its first top-level window, whatever the program does inside. The program is
// ended after that moment, outside the time.
namespace bench {

class MapWatcher {
public:
    // On the display in $DISPLAY.
    MapWatcher() : connection_(xcb_connect(nullptr, nullptr), &xcb_disconnect) {
        if (xcb_connection_has_error(connection_.get()))
            throw std::runtime_error("cannot reach the X display");
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_.get())).data->root;
        // Top-level windows are the root's children: their mapping reaches the root's listeners.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_.get(), root_, XCB_CW_EVENT_MASK, &mask);
        pidAtom_ = atom("_NET_WM_PID");
    }

    // Starts `command` and answers the milliseconds until its first top-level window is mapped;
    // then ends it. Throws when the program ends first or nothing is mapped within a minute.
    double startToMapped(const Command& command) {
        drain();
        QProcess process;
        process.setProcessEnvironment(command.environment);
        process.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer timer;
        timer.start();
        process.start(command.program, command.arguments);
        if (!process.waitForStarted(10000))
            throw std::runtime_error("cannot start " + command.program.toStdString());
        const auto pid = static_cast<uint32_t>(process.processId());
        double ms = -1;
        while (ms < 0) {
            if (timer.elapsed() > 60000)
                throw std::runtime_error("no window of " + command.program.toStdString() + " was mapped");
            pollfd ready{xcb_get_file_descriptor(connection_.get()), POLLIN, 0};
            ::poll(&ready, 1, 20);
            while (auto* event = xcb_poll_for_event(connection_.get())) {
                const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
                if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY || ms >= 0)
                    continue;
                const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
                if (!map->override_redirect && pidOf(map->window) == pid)
                    ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            }
            if (ms < 0 && process.waitForFinished(0))
                throw std::runtime_error(command.program.toStdString() + " ended before showing a window: " +
                                         process.readAllStandardError().toStdString());
        }
        process.terminate();
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished(10000);
        }
        return ms;
    }

private:
    xcb_atom_t atom(const char* name) {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection_.get(),
                                  xcb_intern_atom(connection_.get(), 0, static_cast<uint16_t>(std::strlen(name)), name),
                                  nullptr),
            &std::free);
        return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }

    // The process that says it owns the window (the toolkit sets it before mapping), or 0.
    uint32_t pidOf(xcb_window_t window) {
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection_.get(),
                                   xcb_get_property(connection_.get(), 0, window, pidAtom_,
                                                    XCB_ATOM_CARDINAL, 0, 1),
                                   nullptr),
            &std::free);
        if (!reply || xcb_get_property_value_length(reply.get()) != 4)
            return 0;
        return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    }

    // What earlier runs left: their windows' unmapping and destruction.
    void drain() {
        xcb_flush(connection_.get());
        while (auto* event = xcb_poll_for_event(connection_.get()))
            std::free(event);
    }

    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection_;
    xcb_window_t root_ = 0;
    xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
};

} // namespace bench
