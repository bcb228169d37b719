// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A client with one top-level window, for the window tests: it names itself in
// _NET_WM_PID by the pid it sees (its own namespace's, inside a sandbox) and
// exits with 42 when the window manager passes it WM_DELETE_WINDOW.
#include <xcb/xcb.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, strlen(name), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : XCB_NONE;
    free(reply);
    return value;
}

}  // namespace

int main()
{
    constexpr int gotDeleteWindow = 42;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 200, 100, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &events);
    const xcb_atom_t protocols = atom(c, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = atom(c, "WM_DELETE_WINDOW");
    const uint32_t pid = getpid();
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, protocols, XCB_ATOM_ATOM, 32, 1, &deleteWindow);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
    xcb_map_window(c, window);
    xcb_flush(c);
    // Everything is freed before exit: the sanitizer build checks this client for leaks too.
    int outcome = 1;
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
        const bool askedToClose = (event->response_type & 0x7f) == XCB_CLIENT_MESSAGE
            && message->type == protocols && message->data.data32[0] == deleteWindow;
        free(event);
        if (askedToClose) {
            outcome = gotDeleteWindow;
            break;
        }
    }
    xcb_disconnect(c);
    return outcome;
}
