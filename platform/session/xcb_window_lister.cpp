#include "platform/session/xcb_window_lister.h"

#include <QByteArray>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <xcb/xcb.h>

namespace session {

namespace {

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

// xcb hands replies and errors over in malloc'ed memory.
struct Free {
    void operator()(void* memory) const { std::free(memory); }
};
template <typename T> using Reply = std::unique_ptr<T, Free>;

// ICCCM WM_STATE values; a window manager keeps the state of each window it manages.
constexpr std::uint32_t kNormalState = 1;
constexpr std::uint32_t kIconicState = 3;

// Far beyond any title or client list: the server sends only what the property holds.
constexpr std::uint32_t kMaxPropertyLongs = 1U << 20;

// How deep a window manager's frames may nest around a client window.
constexpr int kMaxFrameDepth = 3;

struct Atoms {
    xcb_atom_t netClientList = XCB_ATOM_NONE;
    xcb_atom_t netSupportingWmCheck = XCB_ATOM_NONE;
    xcb_atom_t netWmName = XCB_ATOM_NONE;
    xcb_atom_t utf8String = XCB_ATOM_NONE;
    xcb_atom_t wmState = XCB_ATOM_NONE;
    xcb_atom_t netWmState = XCB_ATOM_NONE;
    xcb_atom_t netWmStateHidden = XCB_ATOM_NONE;
};

Atoms internAtoms(xcb_connection_t* connection) {
    constexpr std::array names = {
        "_NET_CLIENT_LIST", "_NET_SUPPORTING_WM_CHECK", "_NET_WM_NAME", "UTF8_STRING", "WM_STATE",
        "_NET_WM_STATE",    "_NET_WM_STATE_HIDDEN"};
    std::array<xcb_intern_atom_cookie_t, names.size()> cookies{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Only existing atoms: a name nobody interned is set on no window, and NONE says so.
        cookies[i] =
            xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    }
    std::array<xcb_atom_t, names.size()> atoms{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookies[i], nullptr));
        atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    return Atoms{atoms[0], atoms[1], atoms[2], atoms[3], atoms[4], atoms[5], atoms[6]};
}

using PropertyReply = Reply<xcb_get_property_reply_t>;

// A property request that is sent only when its atom exists.
class PropertyRequest {
public:
    PropertyRequest(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
        if (property != XCB_ATOM_NONE) {
            cookie_ = xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                                       kMaxPropertyLongs);
        }
    }

    // Null when the property is missing or the window went away meanwhile.
    PropertyReply take(xcb_connection_t* connection) const {
        if (!cookie_) {
            return nullptr;
        }
        xcb_generic_error_t* error = nullptr;
        PropertyReply reply(xcb_get_property_reply(connection, *cookie_, &error));
        // A window destroyed during the walk answers with an error: it is simply not listed.
        std::free(error);
        if (reply && reply->type == XCB_ATOM_NONE) {
            return nullptr;
        }
        return reply;
    }

private:
    std::optional<xcb_get_property_cookie_t> cookie_;
};

std::vector<std::uint32_t> longsOf(const xcb_get_property_reply_t* reply) {
    if (reply == nullptr || reply->format != 32) {
        return {};
    }
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    const auto count = static_cast<std::size_t>(xcb_get_property_value_length(reply)) / sizeof(std::uint32_t);
    return {values, values + count};
}

// The text of an 8-bit property up to its first NUL, as a C string would read it.
QByteArray bytesOf(const xcb_get_property_reply_t* reply) {
    if (reply == nullptr || reply->format != 8) {
        return {};
    }
    const QByteArray bytes(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    const qsizetype end = bytes.indexOf('\0');
    return end < 0 ? bytes : bytes.left(end);
}

std::vector<xcb_window_t> childrenOf(xcb_connection_t* connection, xcb_window_t window) {
    xcb_generic_error_t* error = nullptr;
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), &error));
    // A window destroyed during the walk has no children to look at.
    std::free(error);
    if (!tree) {
        return {};
    }
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return {children, children + xcb_query_tree_children_length(tree.get())};
}

bool hasWmState(xcb_connection_t* connection, xcb_window_t window, const Atoms& atoms) {
    return PropertyRequest(connection, window, atoms.wmState).take(connection) != nullptr;
}

// The client window inside a window manager's frame: the first descendant carrying WM_STATE.
std::optional<xcb_window_t> clientIn(xcb_connection_t* connection, xcb_window_t window, const Atoms& atoms,
                                     int depth) {
    if (hasWmState(connection, window, atoms)) {
        return window;
    }
    if (depth == kMaxFrameDepth) {
        return std::nullopt;
    }
    for (const xcb_window_t child : childrenOf(connection, window)) {
        if (const auto client = clientIn(connection, child, atoms, depth + 1)) {
            return client;
        }
    }
    return std::nullopt;
}

// A window manager that offers the EWMH lists proves it runs: the root names a check window
// that names itself. A list left behind by a window manager that has gone is not trusted.
bool ewmhManagerRuns(xcb_connection_t* connection, xcb_window_t root, const Atoms& atoms) {
    const auto fromRoot =
        longsOf(PropertyRequest(connection, root, atoms.netSupportingWmCheck).take(connection).get());
    if (fromRoot.empty()) {
        return false;
    }
    const auto fromCheck = longsOf(
        PropertyRequest(connection, fromRoot.front(), atoms.netSupportingWmCheck).take(connection).get());
    return !fromCheck.empty() && fromCheck.front() == fromRoot.front();
}

std::vector<xcb_window_t> clientWindows(xcb_connection_t* connection, xcb_window_t root, const Atoms& atoms) {
    if (ewmhManagerRuns(connection, root, atoms)) {
        const PropertyReply list = PropertyRequest(connection, root, atoms.netClientList).take(connection);
        if (list && list->type == XCB_ATOM_WINDOW) {
            return longsOf(list.get());
        }
    }
    std::vector<xcb_window_t> clients;
    for (const xcb_window_t child : childrenOf(connection, root)) {
        // Without a window manager no window carries WM_STATE: the root's child is the client.
        const auto client =
            atoms.wmState == XCB_ATOM_NONE ? std::nullopt : clientIn(connection, child, atoms, 0);
        clients.push_back(client.value_or(child));
    }
    return clients;
}

QString titleFrom(const xcb_get_property_reply_t* netWmName, const xcb_get_property_reply_t* wmName,
                  const Atoms& atoms) {
    if (netWmName != nullptr && netWmName->type == atoms.utf8String) {
        const QByteArray bytes = bytesOf(netWmName);
        if (!bytes.isEmpty()) {
            return QString::fromUtf8(bytes);
        }
    }
    const QByteArray bytes = bytesOf(wmName);
    if (wmName != nullptr && wmName->type == atoms.utf8String) {
        return QString::fromUtf8(bytes);
    }
    // STRING is Latin-1; compound text holds plain titles in the same bytes.
    return QString::fromLatin1(bytes);
}

struct PendingWindow {
    xcb_get_window_attributes_cookie_t attributes;
    PropertyRequest wmState;
    PropertyRequest netWmState;
    PropertyRequest netWmName;
    PropertyRequest wmName;
};

std::optional<TopLevelWindow> collect(xcb_connection_t* connection, const PendingWindow& pending,
                                      const Atoms& atoms) {
    xcb_generic_error_t* error = nullptr;
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, pending.attributes, &error));
    // Gone during the walk: not listed.
    std::free(error);
    if (!attributes) {
        return std::nullopt;
    }
    const PropertyReply wmState = pending.wmState.take(connection);
    const PropertyReply netWmState = pending.netWmState.take(connection);
    const PropertyReply netWmName = pending.netWmName.take(connection);
    const PropertyReply wmName = pending.wmName.take(connection);

    // Minimised is still visible: an iconified window keeps WM_STATE Iconic (or the EWMH hidden
    // flag), and one on another desktop keeps Normal, though both are unmapped. A window its
    // program hid is unmapped and withdrawn.
    bool visible = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    if (wmState && wmState->type == atoms.wmState) {
        const auto state = longsOf(wmState.get());
        visible =
            visible || (!state.empty() && (state.front() == kNormalState || state.front() == kIconicState));
    }
    for (const std::uint32_t flag : longsOf(netWmState.get())) {
        visible = visible || (atoms.netWmStateHidden != XCB_ATOM_NONE && flag == atoms.netWmStateHidden);
    }
    return TopLevelWindow{titleFrom(netWmName.get(), wmName.get(), atoms), visible};
}

} // namespace

XcbWindowLister::XcbWindowLister(QString display) : display_(std::move(display)) {}

XcbWindowLister::XcbWindowLister(xcb_connection_t* shared) : shared_(shared) {}

std::vector<TopLevelWindow> XcbWindowLister::list() const {
    Connection own;
    if (shared_ == nullptr) {
        const QByteArray displayName = display_.toLocal8Bit();
        own.reset(xcb_connect(display_.isEmpty() ? nullptr : displayName.constData(), nullptr));
    }
    xcb_connection_t* const c = shared_ != nullptr ? shared_ : own.get();
    if (xcb_connection_has_error(c) != 0) {
        return {};
    }
    const Atoms atoms = internAtoms(c);

    std::vector<xcb_window_t> clients;
    for (auto roots = xcb_setup_roots_iterator(xcb_get_setup(c)); roots.rem > 0; xcb_screen_next(&roots)) {
        const auto found = clientWindows(c, roots.data->root, atoms);
        clients.insert(clients.end(), found.begin(), found.end());
    }

    // All requests first, then the replies: one round trip for the whole list.
    std::vector<PendingWindow> pending;
    pending.reserve(clients.size());
    for (const xcb_window_t window : clients) {
        pending.push_back(PendingWindow{
            xcb_get_window_attributes(c, window), PropertyRequest(c, window, atoms.wmState),
            PropertyRequest(c, window, atoms.netWmState), PropertyRequest(c, window, atoms.netWmName),
            PropertyRequest(c, window, XCB_ATOM_WM_NAME)});
    }
    std::vector<TopLevelWindow> windows;
    for (const PendingWindow& window : pending) {
        if (auto listed = collect(c, window, atoms)) {
            windows.push_back(std::move(*listed));
        }
    }
    return windows;
}

} // namespace session
