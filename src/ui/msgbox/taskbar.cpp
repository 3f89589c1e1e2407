/*
 * Sets or clears the EWMH _NET_WM_STATE_SKIP_TASKBAR state of a window on X11, through the xcb
 * connection Qt uses; where Qt offers no X11 native interface nothing happens. An unmapped window
 * has its _NET_WM_STATE property rewritten directly, while a mapped one is changed by a client
 * message to the root window, which the window manager handles.
 */
#include "ui/msgbox/taskbar.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <vector>
#include <xcb/xcb.h>

namespace zentavo {

namespace {

// Interns the atom with only_if_exists 0, so it is created if needed; a failed reply gives
// XCB_ATOM_NONE, which the caller takes as no support. xcb allocates the reply; it is freed here.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(c, 0, static_cast<uint16_t>(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    free(reply);
    return atom;
}

} // namespace

void SetSkipTaskbar(QWidget* window, bool skip) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !window)
        return;
    xcb_connection_t* c = x11->connection();
    const xcb_atom_t state = Atom(c, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = Atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE)
        return;
    // winId() creates the native window if there is none yet, so the id is valid before the first
    // show.
    const xcb_window_t id = static_cast<xcb_window_t>(window->winId());

    if (!window->isVisible()) {
        // An unmapped window: the window manager reads the state when the window is mapped,
        // and Qt keeps states it does not manage itself.
        std::vector<xcb_atom_t> atoms;
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(c, 0, id, state, XCB_ATOM_ATOM, 0, 1024);
        if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr)) {
            if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
                const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
                // The value length is in bytes and each atom takes 4: 12 bytes are 3 atoms.
                atoms.assign(data, data + xcb_get_property_value_length(reply) / 4);
            }
            free(reply);
        }
        // Removing first means adding never lists the atom twice, and removing an absent one
        // changes nothing.
        std::erase(atoms, skipTaskbar);
        if (skip)
            atoms.push_back(skipTaskbar);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(atoms.size()), atoms.data());
    } else {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = id;
        event.type = state;
        event.data.data32[0] = skip ? 1 : 0; // _NET_WM_STATE_ADD / _REMOVE
        event.data.data32[1] = skipTaskbar;
        event.data.data32[3] = 1; // from an ordinary application
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        // Sent to the root with the substructure masks, as the window manager selects these there
        // and so receives the message.
        xcb_send_event(c, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
    }
    // xcb buffers requests; the flush sends them now rather than at some later flush.
    xcb_flush(c);
}

} // namespace zentavo
