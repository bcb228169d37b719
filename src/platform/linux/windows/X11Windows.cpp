#include "platform/linux/windows/X11Windows.h"

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Requests from a pager or taskbar, which window managers honour unconditionally.
constexpr auto fromPager = XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER;

class Ewmh {
public:
    Ewmh()
    {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0')
            return;
        connection_ = xcb_connect(nullptr, &screen_);
        if (xcb_connection_has_error(connection_))
            return;
        xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(connection_, &ewmh_);
        ready_ = xcb_ewmh_init_atoms_replies(&ewmh_, cookies, nullptr) != 0;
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

    // Managed top-level windows owned by pids; bottom to top when stacked.
    std::vector<xcb_window_t> windowsOf(const std::vector<int32_t>& pids, bool stacked)
    {
        std::vector<xcb_window_t> windows;
        if (!ready_)
            return windows;
        xcb_ewmh_get_windows_reply_t clients;
        const xcb_get_property_cookie_t listCookie = stacked
            ? xcb_ewmh_get_client_list_stacking(&ewmh_, screen_)
            : xcb_ewmh_get_client_list(&ewmh_, screen_);
        if (xcb_ewmh_get_windows_reply(&ewmh_, listCookie, &clients, nullptr) == 0)
            return windows;
        std::vector<xcb_get_property_cookie_t> pidCookies;
        for (uint32_t i = 0; i < clients.windows_len; ++i)
            pidCookies.push_back(xcb_ewmh_get_wm_pid(&ewmh_, clients.windows[i]));
        for (uint32_t i = 0; i < clients.windows_len; ++i) {
            uint32_t pid = 0;
            if (xcb_ewmh_get_wm_pid_reply(&ewmh_, pidCookies[i], &pid, nullptr) != 0
                && std::find(pids.begin(), pids.end(), static_cast<int32_t>(pid)) != pids.end())
                windows.push_back(clients.windows[i]);
        }
        xcb_ewmh_get_windows_reply_wipe(&clients);
        return windows;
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
    xcb_connection_t* connection_ = nullptr;
    xcb_ewmh_connection_t ewmh_{};
    int screen_ = 0;
    bool ready_ = false;
};

}  // namespace

int closeWindowsOf(const std::vector<int32_t>& pids)
{
    Ewmh ewmh;
    const std::vector<xcb_window_t> windows = ewmh.windowsOf(pids, false);
    for (const xcb_window_t window : windows)
        ewmh.close(window);
    return static_cast<int>(windows.size());
}

void activateWindowOf(const std::vector<int32_t>& pids)
{
    Ewmh ewmh;
    const std::vector<xcb_window_t> windows = ewmh.windowsOf(pids, true);
    if (!windows.empty())
        ewmh.activate(windows.back());
}
