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
};

class X11Route final : public WindowRoute {
public:
    std::string unavailable() const override { return ewmh_.unavailable(); }

    RouteReach reach(const RouteRow& row, RouteAction action) override
    {
        const bool activating = action == RouteAction::activate;
        const std::optional<std::vector<xcb_window_t>> windows = ewmh_.windowsOf(row.processes, activating);
        if (!windows)
            return {{}, "the window manager keeps no client list"};
        const xcb_window_t active = activating ? ewmh_.activeWindow() : XCB_NONE;
        RouteReach reach;
        for (const xcb_window_t window : *windows)
            reach.windows.push_back({window, window == active});
        return reach;
    }

    bool close(const std::vector<RouteWindow>& windows) override
    {
        for (const RouteWindow& window : windows)
            ewmh_.close(static_cast<xcb_window_t>(window.id));
        return true;
    }

    bool activate(const RouteWindow& window) override
    {
        ewmh_.activate(static_cast<xcb_window_t>(window.id));
        return true;
    }

private:
    Ewmh ewmh_;
};

}  // namespace

std::unique_ptr<WindowRoute> openX11Route()
{
    return std::make_unique<X11Route>();
}
