// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <wayland-server-core.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "plasma-window-management-server-protocol.h"

// KWin's task-manager protocol as a test needs it: a Wayland display of its own
// (WAYLAND_DISPLAY and XDG_RUNTIME_DIR point at it while it lives), serving
// org_kde_plasma_window_management at a given version with the windows given,
// each with its pid, and recording what clients ask of each, on a thread of its own.
class FakePlasmaCompositor {
public:
    // A window's place in the list is its identity: clients get that index as its number, or as
    // text for its uuid.
    struct Window {
        uint32_t pid = 0;
        bool active = false;
    };
    // `window` is the index into the list given to the constructor; flags and state stay 0 for
    // requests other than set_state.
    struct Request {
        size_t window;
        std::string name;  // "close", "set_state", ...
        uint32_t flags = 0, state = 0;  // set_state's arguments
        bool operator==(const Request&) const = default;
    };

    FakePlasmaCompositor(std::vector<Window> windows, uint32_t version)
        : windows_(std::move(windows)), runtimeDir_(makeRuntimeDir())
    {
        ::setenv("XDG_RUNTIME_DIR", runtimeDir_.c_str(), 1);
        // XDG_RUNTIME_DIR has to be set by now, because libwayland creates the socket in that
        // folder when it is added below.
        display_ = wl_display_create();
        wl_global_create(display_, &org_kde_plasma_window_management_interface, static_cast<int>(version), this, bind);
        ::setenv("WAYLAND_DISPLAY", wl_display_add_socket_auto(display_), 1);
        // Started last, once the global and the socket exist. From here the display belongs to
        // this thread until the destructor joins it.
        thread_ = std::thread([this] {
            wl_event_loop* loop = wl_display_get_event_loop(display_);
            while (!stop_) {
                // Waits at most 20 ms for a request, so a change of stop_ is noticed soon without
                // anything having to wake the loop.
                wl_event_loop_dispatch(loop, 20);
                // Events sent by the handlers sit in a buffer until they are flushed to the
                // clients.
                wl_display_flush_clients(display_);
            }
        });
    }
    ~FakePlasmaCompositor()
    {
        stop_ = true;
        // The loop must have ended before the display is torn down, since both would otherwise use
        // it at once.
        thread_.join();
        wl_display_destroy_clients(display_);
        // Also removes the socket and its lock file, so the rmdir below finds the folder empty.
        wl_display_destroy(display_);
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("XDG_RUNTIME_DIR");
        ::rmdir(runtimeDir_.c_str());
    }
    FakePlasmaCompositor(const FakePlasmaCompositor&) = delete;
    FakePlasmaCompositor& operator=(const FakePlasmaCompositor&) = delete;

    // Returns a copy taken under the lock; a request the loop has not handled yet is not in it.
    std::vector<Request> requests() const
    {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    static std::string makeRuntimeDir()
    {
        // mkdtemp writes the final name over the X's, so this has to be a writable array.
        char dir[] = "/tmp/lumora-wayland-XXXXXX";
        return ::mkdtemp(dir) != nullptr ? dir : "/tmp";
    }

    // Runs on the compositor's thread each time a client binds the global, and announces every
    // window to that client.
    static void bind(wl_client* client, void* data, uint32_t version, uint32_t id)
    {
        auto* self = static_cast<FakePlasmaCompositor*>(data);
        wl_resource* manager =
            wl_resource_create(client, &org_kde_plasma_window_management_interface, static_cast<int>(version), id);
        // One dispatcher takes all requests of the manager and tells them apart by name; `self`
        // comes back to it as the resource's user data.
        wl_resource_set_dispatcher(manager, dispatchManager, self, self, nullptr);
        for (size_t i = 0; i < self->windows_.size(); ++i) {
            if (version >= ORG_KDE_PLASMA_WINDOW_MANAGEMENT_WINDOW_WITH_UUID_SINCE_VERSION)
                org_kde_plasma_window_management_send_window_with_uuid(manager, i, std::to_string(i).c_str());
            else
                org_kde_plasma_window_management_send_window(manager, static_cast<uint32_t>(i));
        }
    }

    // get_window (by number) and get_window_by_uuid (the number as text).
    static int dispatchManager(const void*, void* target, uint32_t, const wl_message* message, wl_argument* args)
    {
        auto* manager = static_cast<wl_resource*>(target);
        auto* self = static_cast<FakePlasmaCompositor*>(wl_resource_get_user_data(manager));
        // In both requests args[0] is the id of the new window object and args[1] says which
        // window is meant.
        size_t index = 0;
        if (std::strcmp(message->name, "get_window") == 0)
            index = args[1].u;
        else if (std::strcmp(message->name, "get_window_by_uuid") == 0)
            index = std::stoul(args[1].s);
        else
            return 0;
        wl_resource* window = wl_resource_create(wl_resource_get_client(manager), &org_kde_plasma_window_interface,
                                                 wl_resource_get_version(manager), args[0].n);
        // The index itself is stored in the user data pointer, not an address: window 1 is the
        // pointer value 1, and dispatchWindow casts it back.
        wl_resource_set_dispatcher(window, dispatchWindow, self, reinterpret_cast<void*>(index), nullptr);
        org_kde_plasma_window_send_pid_changed(window, self->windows_.at(index).pid);
        org_kde_plasma_window_send_state_changed(
            window, self->windows_[index].active ? ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_ACTIVE : 0);
        // Sent after pid and state, so a client that waits for it already has both.
        org_kde_plasma_window_send_initial_state(window);
        return 0;
    }

    static int dispatchWindow(const void* self, void* target, uint32_t, const wl_message* message, wl_argument* args)
    {
        auto* window = static_cast<wl_resource*>(target);
        // Destroying the object is housekeeping by the client and is not recorded as a request.
        if (std::strcmp(message->name, "destroy") == 0) {
            wl_resource_destroy(window);
            return 0;
        }
        Request request{reinterpret_cast<size_t>(wl_resource_get_user_data(window)), message->name};
        if (request.name == "set_state") {
            request.flags = args[0].u;
            request.state = args[1].u;
        }
        // libwayland hands the dispatcher's first pointer back as const; the compositor object
        // itself is not const.
        auto* compositor = const_cast<FakePlasmaCompositor*>(static_cast<const FakePlasmaCompositor*>(self));
        std::lock_guard lock(compositor->mutex_);
        compositor->requests_.push_back(request);
        return 0;
    }

    // Not changed once the thread runs, so the handlers read it without the lock.
    std::vector<Window> windows_;
    std::string runtimeDir_;
    wl_display* display_ = nullptr;
    std::thread thread_;
    // Atomic because the destructor sets it on the test's thread while the loop reads it.
    std::atomic<bool> stop_ = false;
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
};
