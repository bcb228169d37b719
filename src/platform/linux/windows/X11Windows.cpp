// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The X11 route: top-level windows of the row's processes (XWayland's too),
// reached through the window manager's EWMH lists by _NET_WM_PID. It opens its
// own connection to $DISPLAY.

#include <xcb/res.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/windows/WindowRoute.h"

namespace {

// Requests from a pager or taskbar, which window managers honour unconditionally.
constexpr auto fromPager = XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER;

class Ewmh {
public:
    Ewmh()
    {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            unavailable_ = "no X11 display";
            return;
        }
        connection_ = xcb_connect(nullptr, &screen_);
        if (xcb_connection_has_error(connection_)) {
            unavailable_ = "cannot connect to the X server";
            return;
        }
        xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(connection_, &ewmh_);
        ready_ = xcb_ewmh_init_atoms_replies(&ewmh_, cookies, nullptr) != 0;
        if (!ready_)
            unavailable_ = "the X server did not name the EWMH atoms";
        const xcb_query_extension_reply_t* res = xcb_get_extension_data(connection_, &xcb_res_id);
        canAskClientPids_ = res != nullptr && res->present;
    }
    ~Ewmh()
    {
        if (ready_)
            xcb_ewmh_connection_wipe(&ewmh_);
        if (connection_ != nullptr) {
            // A round trip, so the server has taken every request before the
            // connection closes; a bare flush can lose the last ones.
            if (ready_)
                free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
            xcb_disconnect(connection_);
        }
    }
    Ewmh(const Ewmh&) = delete;
    Ewmh& operator=(const Ewmh&) = delete;

    // Why there is nothing to ask; empty when the connection is ready.
    const std::string& unavailable() const { return unavailable_; }

    // Managed top-level windows of the processes; bottom to top when stacked.
    // Nothing when the window manager keeps no such list.
    std::optional<std::vector<xcb_window_t>> windowsOf(const std::vector<WindowOwner>& processes, bool stacked)
    {
        xcb_ewmh_get_windows_reply_t clients;
        const xcb_get_property_cookie_t listCookie = stacked
            ? xcb_ewmh_get_client_list_stacking(&ewmh_, screen_)
            : xcb_ewmh_get_client_list(&ewmh_, screen_);
        if (xcb_ewmh_get_windows_reply(&ewmh_, listCookie, &clients, nullptr) == 0)
            return std::nullopt;
        std::vector<xcb_window_t> windows;
        std::vector<xcb_get_property_cookie_t> pidCookies;
        for (uint32_t i = 0; i < clients.windows_len; ++i)
            pidCookies.push_back(xcb_ewmh_get_wm_pid(&ewmh_, clients.windows[i]));
        for (uint32_t i = 0; i < clients.windows_len; ++i) {
            uint32_t wmPid = 0;
            if (xcb_ewmh_get_wm_pid_reply(&ewmh_, pidCookies[i], &wmPid, nullptr) == 0)
                continue;
            const auto names = [&](const WindowOwner& p) { return p.ownPid == static_cast<int32_t>(wmPid); };
            if (std::none_of(processes.begin(), processes.end(), names))
                continue;
            // Every sandbox numbers its processes from 1: where the server can
            // tell which process connected, the window must be that one's.
            const std::optional<int32_t> connected = clientPid(clients.windows[i]);
            if (std::any_of(processes.begin(), processes.end(), [&](const WindowOwner& p) {
                    return names(p) && (!connected || *connected == p.pid);
                }))
                windows.push_back(clients.windows[i]);
        }
        xcb_ewmh_get_windows_reply_wipe(&clients);
        return windows;
    }

    // Whether the window manager lists `atom` in _NET_SUPPORTED: the requests it acts on.
    bool supports(xcb_atom_t atom)
    {
        if (!supported_) {
            supported_.emplace();
            xcb_ewmh_get_atoms_reply_t atoms;
            if (xcb_ewmh_get_supported_reply(&ewmh_, xcb_ewmh_get_supported(&ewmh_, screen_), &atoms, nullptr) != 0) {
                supported_->assign(atoms.atoms, atoms.atoms + atoms.atoms_len);
                xcb_ewmh_get_atoms_reply_wipe(&atoms);
            }
        }
        return std::ranges::find(*supported_, atom) != supported_->end();
    }
    const xcb_ewmh_connection_t& atoms() const { return ewmh_; }

    // Whether the window's client takes WM_DELETE_WINDOW (ICCCM), so it can be
    // asked to close without the window manager.
    bool takesDeleteWindow(xcb_window_t window)
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, ewmh_.WM_PROTOCOLS, XCB_ATOM_ATOM, 0, 64), nullptr);
        bool takes = false;
        if (reply != nullptr) {
            const auto* protocols = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            const auto count = static_cast<size_t>(xcb_get_property_value_length(reply)) / sizeof(xcb_atom_t);
            takes = reply->format == 32 && std::find(protocols, protocols + count, deleteWindow()) != protocols + count;
            free(reply);
        }
        return takes;
    }

    // Asks the client itself to close the window, as a window manager passes
    // on its close button (ICCCM 4.2.8.1).
    void askToDelete(xcb_window_t window)
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = ewmh_.WM_PROTOCOLS;
        event.data.data32[0] = deleteWindow();
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    }

    xcb_window_t activeWindow()
    {
        xcb_window_t active = XCB_NONE;
        xcb_ewmh_get_active_window_reply(&ewmh_, xcb_ewmh_get_active_window(&ewmh_, screen_), &active, nullptr);
        return active;
    }

    void close(xcb_window_t window)
    {
        xcb_ewmh_request_close_window(&ewmh_, screen_, window, XCB_CURRENT_TIME, fromPager);
    }

    void activate(xcb_window_t window)
    {
        xcb_ewmh_request_change_active_window(&ewmh_, screen_, window, fromPager, XCB_CURRENT_TIME, XCB_NONE);
    }

private:
    xcb_atom_t deleteWindow()
    {
        if (deleteWindow_ == XCB_NONE) {
            constexpr std::string_view name = "WM_DELETE_WINDOW";
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
                connection_, xcb_intern_atom(connection_, 0, name.size(), name.data()), nullptr);
            if (reply != nullptr) {
                deleteWindow_ = reply->atom;
                free(reply);
            }
        }
        return deleteWindow_;
    }

    // The pid of the process whose connection made the window, as the server
    // saw it connect; nothing when the server cannot tell (no X-Resource
    // extension, a remote client).
    std::optional<int32_t> clientPid(xcb_window_t window)
    {
        if (!canAskClientPids_)
            return std::nullopt;
        const xcb_res_client_id_spec_t pidOfWindow{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
        xcb_res_query_client_ids_reply_t* reply =
            xcb_res_query_client_ids_reply(connection_, xcb_res_query_client_ids(connection_, 1, &pidOfWindow), nullptr);
        std::optional<int32_t> pid;
        if (reply != nullptr) {
            for (xcb_res_client_id_value_iterator_t it = xcb_res_query_client_ids_ids_iterator(reply); it.rem > 0;
                 xcb_res_client_id_value_next(&it)) {
                if ((it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) != 0
                    && xcb_res_client_id_value_value_length(it.data) == 1)
                    pid = static_cast<int32_t>(*xcb_res_client_id_value_value(it.data));
            }
            free(reply);
        }
        return pid;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_ewmh_connection_t ewmh_{};
    int screen_ = 0;
    bool ready_ = false;
    bool canAskClientPids_ = false;
    std::string unavailable_;
    std::optional<std::vector<xcb_atom_t>> supported_;
    xcb_atom_t deleteWindow_ = XCB_NONE;
};

// The route claims a window only where the desktop acts on what it sends. A
// window manager that takes a pager's requests lists _NET_CLOSE_WINDOW and
// _NET_ACTIVE_WINDOW; the minimal one a Wayland compositor runs for XWayland
// (wlroots', Weston's) lists no _NET_CLOSE_WINDOW and may turn
// _NET_ACTIVE_WINDOW into a mere urgent hint. There, a window is closed by
// asking its client directly (WM_DELETE_WINDOW), and Show is left to the
// compositor's own route, which moves the focus.
class X11Route final : public WindowRoute {
public:
    std::string unavailable() const override { return ewmh_.unavailable(); }

    RouteReach reach(const RouteRow& row, RouteAction action) override
    {
        const bool activating = action == RouteAction::activate;
        closesThroughManager_ = ewmh_.supports(ewmh_.atoms()._NET_CLOSE_WINDOW);
        if (activating && !(closesThroughManager_ && ewmh_.supports(ewmh_.atoms()._NET_ACTIVE_WINDOW)))
            return {{}, "the window manager lists no _NET_CLOSE_WINDOW or _NET_ACTIVE_WINDOW: it takes no "
                        "pager's requests, and may only mark the window urgent"};
        const std::optional<std::vector<xcb_window_t>> windows = ewmh_.windowsOf(row.processes, activating);
        if (!windows)
            return {{}, "the window manager keeps no client list"};
        const xcb_window_t active = activating ? ewmh_.activeWindow() : XCB_NONE;
        RouteReach reach;
        for (const xcb_window_t window : *windows) {
            if (activating || closesThroughManager_ || ewmh_.takesDeleteWindow(window))
                reach.windows.push_back({window, window == active});
        }
        if (reach.windows.empty() && !windows->empty())
            reach.none = "the window manager lists no _NET_CLOSE_WINDOW and no window of the row takes "
                         "WM_DELETE_WINDOW";
        return reach;
    }

    bool close(const std::vector<RouteWindow>& windows) override
    {
        for (const RouteWindow& window : windows) {
            if (closesThroughManager_)
                ewmh_.close(static_cast<xcb_window_t>(window.id));
            else
                ewmh_.askToDelete(static_cast<xcb_window_t>(window.id));
        }
        return true;
    }

    bool activate(const RouteWindow& window) override
    {
        ewmh_.activate(static_cast<xcb_window_t>(window.id));
        return true;
    }

private:
    Ewmh ewmh_;
    bool closesThroughManager_ = false;
};

}  // namespace

std::unique_ptr<WindowRoute> openX11Route()
{
    return std::make_unique<X11Route>();
}
