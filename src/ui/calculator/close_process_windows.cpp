/*
 * CloseProcessWindows asks the window manager to close each top-level window that a process owns,
 * and does so only under X11 through xcb. It interns three EWMH atoms and reads the root window's
 * client list. It then reads each listed window's _NET_WM_PID and, for each window whose pid
 * matches, sends a _NET_CLOSE_WINDOW message to the root. Atom and Property wrap one request and
 * its reply each, and free the reply. Nothing happens for another platform, a pid of zero or
 * below, or an atom that could not be had.
 */
#include "ui/calculator/show_report.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <vector>
#include <xcb/xcb.h>

namespace zentavo {

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    // only_if_exists is 0, so the server creates the atom when it is missing; XCB_ATOM_NONE comes
    // back only when there is no reply.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(qstrlen(name)), name), nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// The 32-bit values of a window property.
std::vector<uint32_t> Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name,
                               xcb_atom_t type) {
    std::vector<uint32_t> values;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 65536), nullptr);
    if (!reply)
        return values;
    if (reply->format == 32 && reply->type == type) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    // xcb allocates each reply with malloc, and the caller frees it.
    std::free(reply);
    return values;
}

} // namespace

void CloseProcessWindows(qint64 pid) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || pid <= 0 || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    xcb_connection_t* c = x11->connection();
    if (!c)
        return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return;
    const xcb_window_t root = screen->root;
    const xcb_atom_t clientList = Atom(c, "_NET_CLIENT_LIST");
    const xcb_atom_t wmPid = Atom(c, "_NET_WM_PID");
    const xcb_atom_t closeWindow = Atom(c, "_NET_CLOSE_WINDOW");
    if (clientList == XCB_ATOM_NONE || wmPid == XCB_ATOM_NONE || closeWindow == XCB_ATOM_NONE)
        return;
    // The window manager's list holds the top-level windows it manages; each that the
    // process owns gets the close request a close box sends.
    for (const uint32_t window : Property(c, root, clientList, XCB_ATOM_WINDOW)) {
        const std::vector<uint32_t> owner = Property(c, window, wmPid, XCB_ATOM_CARDINAL);
        // A window without _NET_WM_PID gives an empty list and is skipped.
        if (owner.empty() || owner.front() != static_cast<uint32_t>(pid))
            continue;
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = closeWindow;
        event.data.data32[0] = XCB_CURRENT_TIME;
        event.data.data32[1] = 2; // the request comes from a program, not the user
        // Sent to the root with both substructure masks, so the window manager, not the window,
        // receives the request.
        xcb_send_event(c, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&event));
    }
    // xcb buffers requests; the flush sends the close messages now instead of at some later flush.
    xcb_flush(c);
}

} // namespace zentavo
