// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/windows/PlasmaWindows.h"

#include <unistd.h>

#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "plasma-window-management-client-protocol.h"
#include "platform/linux/windows/WaylandConnection.h"
#include "platform/linux/windows/WindowRoute.h"

// Lists the windows of KDE Plasma's compositor over Wayland and closes or activates those that
// belong to a row's processes. Opening the route does the gathering: its constructor waits through
// three roundtrips while the listeners fill one record per window. After that, reach() copies the
// records, picks the matching ones by pid and hands back their positions in the list. close() and
// activate() take those positions as window ids, so they need ids that came from reach() on the
// same route object.
std::vector<size_t> windowsOfPids(const std::vector<PlasmaWindowInfo>& windows, const std::vector<int32_t>& pids,
                                  int32_t ownPid)
{
    std::vector<size_t> found;
    for (size_t i = 0; i < windows.size(); ++i) {
        // The protocol's pid is unsigned: a value beyond int32_t turns negative here and is
        // dropped by the same test that drops an unknown pid of 0. With window pids 0, 40, 50, 40,
        // pids {40, 50} and ownPid 50, the result is {1, 3}.
        const auto pid = static_cast<int32_t>(windows[i].pid);
        if (!windows[i].unmapped && pid > 0 && pid != ownPid && std::ranges::find(pids, pid) != pids.end())
            found.push_back(i);
    }
    return found;
}

namespace {

// The version this code knows every event of; window_with_uuid (and windows
// asked for by uuid) from 13 on, plain ids before.
constexpr uint32_t kVersion = 16;
constexpr uint32_t kUuidSince = ORG_KDE_PLASMA_WINDOW_MANAGEMENT_WINDOW_WITH_UUID_SINCE_VERSION;

// One listed window. Its address is the listener data of its handle, so it must not move while the
// handle lives.
struct Window {
    org_kde_plasma_window* handle = nullptr;
    PlasmaWindowInfo info;
};

class PlasmaWindows {
public:
    PlasmaWindows()
    {
        // The global() callback runs inside this call, so a null manager_ afterwards means that
        // nothing was bound.
        connection_.roundtrip();  // the globals
        if (manager_ == nullptr)
            return;
        // Two more waits are needed because each answer prompts a new request: this one delivers
        // the window announcements, whose callbacks ask for the window objects, and the events of
        // those objects arrive only in the next.
        connection_.roundtrip();  // the windows, each asked for
        connection_.roundtrip();  // each window's pid and state
    }
    ~PlasmaWindows()
    {
        for (const auto& window : windows_) {
            // The destroy request exists only from a certain protocol version on; for an older
            // object just the client's side is freed and nothing is sent.
            if (org_kde_plasma_window_get_version(window->handle) >= ORG_KDE_PLASMA_WINDOW_DESTROY_SINCE_VERSION)
                org_kde_plasma_window_destroy(window->handle);
            else
                wl_proxy_destroy(reinterpret_cast<wl_proxy*>(window->handle));
        }
        if (manager_ != nullptr)
            org_kde_plasma_window_management_destroy(manager_);
    }
    PlasmaWindows(const PlasmaWindows&) = delete;
    PlasmaWindows& operator=(const PlasmaWindows&) = delete;

    // Why there is nothing to ask; empty when the compositor offers the protocol.
    std::string unavailable() const
    {
        // Tested first, since manager_ is null without a connection too and the second reason
        // would then mislead.
        if (!connection_)
            return "no Wayland compositor";
        return manager_ == nullptr ? "the compositor does not offer org_kde_plasma_window_management" : "";
    }

    // Copies in the order of windows_, so an index into the result names the same window in
    // close() and activate().
    std::vector<PlasmaWindowInfo> infos() const
    {
        std::vector<PlasmaWindowInfo> infos;
        for (const auto& window : windows_)
            infos.push_back(window->info);
        return infos;
    }

    void close(size_t i) { org_kde_plasma_window_close(windows_[i]->handle); }

    void activate(size_t i)
    {
        // The first argument says which state bits to change, the second their new values: ACTIVE
        // is in both and gets set, MINIMIZED is only in the first and gets cleared.
        org_kde_plasma_window_set_state(windows_[i]->handle,
                                        ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_ACTIVE |
                                            ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_MINIMIZED,
                                        ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_ACTIVE);
    }

private:
    // The record lives on the heap because the listener keeps a pointer to it, which growth of
    // windows_ must not invalidate.
    void add(org_kde_plasma_window* handle)
    {
        auto window = std::make_unique<Window>();
        window->handle = handle;
        org_kde_plasma_window_add_listener(handle, &windowListener, window.get());
        windows_.push_back(std::move(window));
    }

    static void global(void* data, wl_registry* registry, uint32_t id, const char* interface, uint32_t version)
    {
        auto* self = static_cast<PlasmaWindows*>(data);
        // Binds the first manager offered, at the lower of both sides' versions: an offer of 20 is
        // bound at 16, an offer of 9 at 9. Asking for more than is offered is a protocol error,
        // and a newer version could send events the listeners have no entry for.
        if (std::strcmp(interface, org_kde_plasma_window_management_interface.name) == 0 && self->manager_ == nullptr) {
            self->manager_ = static_cast<org_kde_plasma_window_management*>(wl_registry_bind(
                registry, id, &org_kde_plasma_window_management_interface, std::min(version, kVersion)));
            org_kde_plasma_window_management_add_listener(self->manager_, &managerListener, self);
        }
    }
    static void globalRemove(void*, wl_registry*, uint32_t) {}

    static void showDesktopChanged(void*, org_kde_plasma_window_management*, uint32_t) {}
    // Adds windows only for a manager too old for uuids; with a newer one windowWithUuid() does
    // it, and a window announced both ways would otherwise be listed twice.
    static void window(void* data, org_kde_plasma_window_management* manager, uint32_t id)
    {
        if (org_kde_plasma_window_management_get_version(manager) < kUuidSince)
            static_cast<PlasmaWindows*>(data)->add(org_kde_plasma_window_management_get_window(manager, id));
    }
    static void stackingOrderChanged(void*, org_kde_plasma_window_management*, wl_array*) {}
    static void stackingOrderUuidChanged(void*, org_kde_plasma_window_management*, const char*) {}
    static void windowWithUuid(void* data, org_kde_plasma_window_management* manager, uint32_t, const char* uuid)
    {
        static_cast<PlasmaWindows*>(data)->add(org_kde_plasma_window_management_get_window_by_uuid(manager, uuid));
    }

    static Window& of(void* data) { return *static_cast<Window*>(data); }
    static void titleChanged(void*, org_kde_plasma_window*, const char*) {}
    static void appIdChanged(void*, org_kde_plasma_window*, const char*) {}
    // The flags carry the whole state, so a missing ACTIVE bit clears an earlier true.
    static void stateChanged(void* data, org_kde_plasma_window*, uint32_t flags)
    {
        of(data).info.active = (flags & ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_ACTIVE) != 0;
    }
    static void virtualDesktopChanged(void*, org_kde_plasma_window*, int32_t) {}
    static void themedIconNameChanged(void*, org_kde_plasma_window*, const char*) {}
    // The window is marked, not erased, so the indexes of the others stay valid; windowsOfPids()
    // skips it.
    static void unmapped(void* data, org_kde_plasma_window*) { of(data).info.unmapped = true; }
    static void initialState(void*, org_kde_plasma_window*) {}
    static void parentWindow(void*, org_kde_plasma_window*, org_kde_plasma_window*) {}
    static void geometry(void*, org_kde_plasma_window*, int32_t, int32_t, uint32_t, uint32_t) {}
    static void iconChanged(void*, org_kde_plasma_window*) {}
    static void pidChanged(void* data, org_kde_plasma_window*, uint32_t pid) { of(data).info.pid = pid; }
    static void virtualDesktopEntered(void*, org_kde_plasma_window*, const char*) {}
    static void virtualDesktopLeft(void*, org_kde_plasma_window*, const char*) {}
    static void applicationMenu(void*, org_kde_plasma_window*, const char*, const char*) {}
    static void activityEntered(void*, org_kde_plasma_window*, const char*) {}
    static void activityLeft(void*, org_kde_plasma_window*, const char*) {}
    static void resourceNameChanged(void*, org_kde_plasma_window*, const char*) {}

    static constexpr wl_registry_listener registryListener{global, globalRemove};
    static constexpr org_kde_plasma_window_management_listener managerListener{
        showDesktopChanged, window, stackingOrderChanged, stackingOrderUuidChanged, windowWithUuid};
    // Entries must stand in the protocol's event order, as libwayland picks them by event number.
    // Events of no interest still need an empty function, because a null entry aborts the program
    // when its event arrives.
    static constexpr org_kde_plasma_window_listener windowListener{
        titleChanged, appIdChanged, stateChanged, virtualDesktopChanged, themedIconNameChanged, unmapped,
        initialState, parentWindow, geometry, iconChanged, pidChanged, virtualDesktopEntered, virtualDesktopLeft,
        applicationMenu, activityEntered, activityLeft, resourceNameChanged};

    // The destructor still uses the window and manager proxies, which need the open connection. It
    // also receives `this` before the members below are initialized, so callbacks may run only
    // from the constructor's body on.
    WaylandConnection connection_{&registryListener, this};  // first in, last out
    org_kde_plasma_window_management* manager_ = nullptr;
    std::vector<std::unique_ptr<Window>> windows_;
};

class PlasmaRoute final : public WindowRoute {
public:
    std::string unavailable() const override { return windows_.unavailable(); }

    // The action does not matter here: the same windows can be both closed and activated.
    RouteReach reach(const RouteRow& row, RouteAction) override
    {
        const std::vector<PlasmaWindowInfo> infos = windows_.infos();
        RouteReach reach;
        for (const size_t i : windowsOfPids(infos, row.pids(), getpid()))
            reach.windows.push_back({i, infos[i].active});
        return reach;
    }

    // True means the requests were made, not that the windows are gone; an application may still
    // ask about unsaved work.
    bool close(const std::vector<RouteWindow>& windows) override
    {
        for (const RouteWindow& window : windows)
            windows_.close(window.id);
        return true;
    }

    bool activate(const RouteWindow& window) override
    {
        windows_.activate(window.id);
        return true;
    }

private:
    PlasmaWindows windows_;
};

}  // namespace

// Blocks while the constructor waits for the compositor, and returns a route even when there is
// none to talk to; unavailable() then tells why.
std::unique_ptr<WindowRoute> openPlasmaRoute()
{
    return std::make_unique<PlasmaRoute>();
}
