// The window search against a real X server: Xvfb started by the fixture, the launcher program,
// and windows made directly through xcb to stand for what window managers do.
#include "platform/session/window_search.h"
#include "platform/session/xcb_window_lister.h"
#include "tests/platform/session/child_process.h"

#include <QByteArray>
#include <QStandardPaths>
#include <cstdlib>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace session {
namespace {

using namespace std::chrono_literals;
using testing_support::ChildProcess;
using testing_support::environmentWith;
using testing_support::eventually;

// Values of the ICCCM WM_STATE property that a window manager sets on the clients it manages.
constexpr std::uint32_t kWithdrawnState = 0;
constexpr std::uint32_t kNormalState = 1;
constexpr std::uint32_t kIconicState = 3;

// A plain X client that makes windows and sets properties the way programs and window managers do.
class XClient {
public:
    // xcb_connect returns a connection object even when connecting fails, so connected() reports
    // the failure and the destructor can still disconnect.
    explicit XClient(const std::string& display) : connection_(xcb_connect(display.c_str(), nullptr)) {}
    ~XClient() { xcb_disconnect(connection_); }
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool connected() const { return xcb_connection_has_error(connection_) == 0; }
    xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root; }

    // Makes a 100 by 100 input-output window under parent and maps it only when asked; like the
    // other requests here it waits in xcb's buffer until sync() or a call awaiting a reply flushes
    // it.
    xcb_window_t window(xcb_window_t parent, bool mapped) {
        const xcb_window_t id = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, id, parent, 0, 0, 100, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        if (mapped) {
            xcb_map_window(connection_, id);
        }
        return id;
    }

    void destroy(xcb_window_t window) { xcb_destroy_window(connection_, window); }

    // Replaces _NET_WM_NAME with the bytes as UTF8_STRING in 8-bit format.
    void netWmName(xcb_window_t window, const QByteArray& utf8) {
        setBytes(window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), utf8);
    }
    // Replaces the older WM_NAME as type STRING, whose bytes are Latin-1.
    void wmName(xcb_window_t window, const QByteArray& latin1) {
        setBytes(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, latin1);
    }
    // Writes the values as 32-bit items; the length passed is the number of values, not of bytes.
    void longs(xcb_window_t window, const char* property, xcb_atom_t type,
               const std::vector<std::uint32_t>& values) {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atom(property), type, 32,
                            static_cast<std::uint32_t>(values.size()), values.data());
    }
    // WM_STATE holds the state followed by an icon window, here none.
    void wmState(xcb_window_t window, std::uint32_t state) {
        longs(window, "WM_STATE", atom("WM_STATE"), {state, XCB_WINDOW_NONE});
    }

    // Interns the atom, creating it if the server lacks it; XCB_ATOM_NONE comes back when no reply
    // arrives, and the reply is freed either way.
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return atom;
    }

    // Every request so far has reached the server.
    void sync() {
        // GetInputFocus needs a reply, so waiting for it flushes the buffer and returns only once
        // the server has handled every earlier request.
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

private:
    void setBytes(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, const QByteArray& bytes) {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, property, type, 8,
                            static_cast<std::uint32_t>(bytes.size()), bytes.constData());
    }

    xcb_connection_t* connection_;
};

class XvfbWindowSearch : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty()) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        // -displayfd 1: Xvfb takes a free display and writes its number on its standard output once
        // it accepts clients. -noreset: by default the server resets whenever its last client leaves,
        // and a client connecting during the reset is refused; the search's short connections would
        // race the launcher's first one.
        xvfb_ = std::make_unique<ChildProcess>(std::vector<std::string>{"Xvfb", "-displayfd", "1", "-noreset",
                                                                        "-nolisten", "tcp", "-screen", "0",
                                                                        "800x600x24"},
                                               ChildProcess::Options{std::nullopt, true});
        // The display number is the first line Xvfb writes; 20 seconds allows for a slow start.
        const auto number = xvfb_->readLine(20s);
        ASSERT_TRUE(number.has_value()) << "Xvfb did not say which display it took";
        display_ = ":" + *number;
        // The DISPLAY in force before the test is kept so TearDown can restore it; the tests below
        // use cWindows() without naming a display.
        if (const char* previous = std::getenv("DISPLAY")) {
            previousDisplay_ = previous;
        }
        setenv("DISPLAY", display_.c_str(), 1);
    }

    // TearDown also runs after GTEST_SKIP, when no Xvfb was started, which is why xvfb_ is
    // checked.
    void TearDown() override {
        if (previousDisplay_) {
            setenv("DISPLAY", previousDisplay_->c_str(), 1);
        } else {
            unsetenv("DISPLAY");
        }
        if (xvfb_) {
            xvfb_->stop(5s);
        }
    }

    // Builds a fresh lister on every call, so each lookup sees the server as it is now, and
    // returns the first window whose title matches exactly.
    std::optional<TopLevelWindow> listed(const QString& title) const {
        for (const TopLevelWindow& window : XcbWindowLister(QString::fromStdString(display_)).list()) {
            if (window.title == title) {
                return window;
            }
        }
        return std::nullopt;
    }

    std::string display_;
    std::optional<std::string> previousDisplay_;
    std::unique_ptr<ChildProcess> xvfb_;
};

TEST_F(XvfbWindowSearch, LauncherIsFoundWhileItRunsAndNotAfterItEnds) {
    // On the fresh server, before the launcher runs, no window carries its title.
    EXPECT_FALSE(cWindows().CorreApp("Velunta"));

    // QT_QPA_PLATFORM=xcb makes the launcher open its window on this X server.
    ChildProcess velunta({VELUNTA_PATH}, ChildProcess::Options{environmentWith(
                                             {"DISPLAY=" + display_, "QT_QPA_PLATFORM=xcb"})});
    // The launcher needs time to start and map its window, so the search is polled for up to 20
    // seconds.
    EXPECT_TRUE(eventually([] { return cWindows().CorreApp("Velunta"); }, 20s))
        << "launcher still running: " << velunta.running();
    EXPECT_FALSE(cWindows().CorreApp("velunta"));

    velunta.stop(5s);
    EXPECT_TRUE(eventually([] { return !cWindows().CorreApp("Velunta"); }, 10s));
}

TEST_F(XvfbWindowSearch, ListsTopLevelClientsWithTheirTitlesAndVisibility) {
    XClient x(display_);
    ASSERT_TRUE(x.connected());
    const xcb_window_t shown = x.window(x.root(), true);
    // One window gets both titles; the table expects it listed only under the UTF-8 one, so
    // _NET_WM_NAME takes precedence over WM_NAME.
    x.netWmName(shown, "Declaración 7724");
    x.wmName(shown, "Declaracion 7724");
    x.netWmName(x.window(shown, true), "Hija");
    x.netWmName(x.window(x.root(), false), "Oculta");
    x.wmName(x.window(x.root(), true), "A\xf1o");

    // A window manager's frames: the client inside carries WM_STATE and the title.
    const xcb_window_t frame = x.window(x.root(), true);
    const xcb_window_t framed = x.window(frame, true);
    x.wmState(framed, kNormalState);
    x.netWmName(framed, "Enmarcada");

    // Minimised: frame and client unmapped, the client iconic.
    const xcb_window_t iconFrame = x.window(x.root(), false);
    const xcb_window_t iconic = x.window(iconFrame, false);
    x.wmState(iconic, kIconicState);
    x.netWmName(iconic, "Minimizada");

    // Hidden by its program: unmapped and withdrawn.
    const xcb_window_t withdrawn = x.window(x.root(), false);
    x.wmState(withdrawn, kWithdrawnState);
    x.netWmName(withdrawn, "Retirada");
    x.sync();

    // Children of a top-level window are not listed. An unmapped window with no WM_STATE is listed
    // but not visible. An iconic client counts as visible, and a withdrawn one does not.
    const struct {
        const char* title;
        bool listed;
        bool visible;
    } expected[] = {
        {"Declaración 7724", true, true},
        {"Declaracion 7724", false, false},
        {"Hija", false, false},
        {"Oculta", true, false},
        {"Año", true, true},
        {"Enmarcada", true, true},
        {"Minimizada", true, true},
        {"Retirada", true, false},
    };
    for (const auto& e : expected) {
        const auto window = listed(QString::fromUtf8(e.title));
        EXPECT_EQ(window.has_value(), e.listed) << e.title;
        if (window) {
            EXPECT_EQ(window->visible, e.visible) << e.title;
        }
    }
    // Worked count: six windows are made directly under the root (titled, unmapped, Latin-1,
    // frame, minimised frame, withdrawn), and each frame is listed once, under its client's title.
    EXPECT_EQ(XcbWindowLister(QString::fromStdString(display_)).list().size(), 6U)
        << "a frame stands for its client";

    // CorreApp follows visibility: the minimised window matches, while the unmapped one and the
    // unlisted child do not.
    const cWindows search;
    EXPECT_TRUE(search.CorreApp("Minimizada"));
    EXPECT_FALSE(search.CorreApp("Oculta"));
    EXPECT_FALSE(search.CorreApp("Hija"));
}

TEST_F(XvfbWindowSearch, ClientListOfARunningWindowManagerIsUsedAndALeftoverOneIgnored) {
    XClient x(display_);
    ASSERT_TRUE(x.connected());
    const xcb_window_t managed = x.window(x.root(), true);
    x.netWmName(managed, "Gestionada");
    const xcb_window_t minimised = x.window(x.root(), false);
    x.netWmName(minimised, "Minimizada");
    x.longs(minimised, "_NET_WM_STATE", XCB_ATOM_ATOM, {x.atom("_NET_WM_STATE_HIDDEN")});
    const xcb_window_t unlisted = x.window(x.root(), true);
    x.netWmName(unlisted, "Fuera de lista");

    // Under EWMH, a root _NET_SUPPORTING_WM_CHECK naming a window whose own property names itself
    // marks a running window manager, whose _NET_CLIENT_LIST is then used.
    const xcb_window_t check = x.window(x.root(), false);
    x.longs(check, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {check});
    x.longs(x.root(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {check});
    x.longs(x.root(), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW, {managed, minimised});
    x.sync();

    EXPECT_TRUE(listed("Gestionada").has_value());
    ASSERT_TRUE(listed("Minimizada").has_value());
    // Though unmapped, the window whose _NET_WM_STATE holds _NET_WM_STATE_HIDDEN is listed as
    // visible, as a minimised one is.
    EXPECT_TRUE(listed("Minimizada")->visible);
    // While the client list is used, a mapped top-level window left out of it is not listed.
    EXPECT_FALSE(listed("Fuera de lista").has_value());

    // The window manager has gone: its check window with it, its list left behind.
    x.destroy(check);
    x.sync();
    // With the check window destroyed, the root property points at nothing, so the leftover client
    // list is ignored and the window tree is walked again.
    EXPECT_TRUE(listed("Fuera de lista").has_value());
    EXPECT_TRUE(listed("Gestionada").has_value());
}

} // namespace
} // namespace session
