// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The wlroots route: toplevel windows as a wlroots compositor (sway, Hyprland,
// labwc, ...) lists them to taskbars through zwlr_foreign_toplevel_management_v1,
// XWayland's among them. A toplevel says only its app_id, not its process: it
// belongs to an application when its app_id is one of the names its windows are
// known by (see windowNamesOf). It opens its own connection to $WAYLAND_DISPLAY.

#include <QGuiApplication>

#include <wayland-client.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/ProcessScanner.h"
#include "platform/linux/desktop-entries/DesktopIndex.h"
#include "platform/linux/processes/ProcAppDirectory.h"
#include "platform/linux/processes/ProcWalk.h"
#include "platform/linux/processes/ProcessFiles.h"
#include "platform/linux/windows/ToplevelClaims.h"
#include "platform/linux/windows/WaylandConnection.h"
#include "platform/linux/windows/WindowNames.h"
#include "platform/linux/windows/WindowRoute.h"
#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

namespace {

// One toplevel as the compositor described it. The handle's listener writes through this struct's
// address, so it must not move while the handle exists.
struct Toplevel {
    zwlr_foreign_toplevel_handle_v1* handle = nullptr;
    std::string appId;
    // Replaced by each state event, not added to.
    bool activated = false;
    // Marks the entry instead of erasing it, so pointers handed out by of() stay good.
    bool closed = false;
};

// A snapshot of the compositor's toplevels: the constructor's round trips run the static callbacks
// below, which fill the members through `data`. close() and activate() dispatch nothing, so the
// list does not change between choosing a window and acting on it.
class ForeignToplevels {
public:
    ForeignToplevels()
    {
        // Runs global(), which binds the manager and the seat. The compositor lists toplevels only
        // in answer to that bind, hence a second round trip. Without a connection both do nothing
        // and manager_ stays null.
        connection_.roundtrip();  // the globals
        if (manager_ != nullptr)
            connection_.roundtrip();  // the toplevels, each with its details
    }
    ~ForeignToplevels()
    {
        for (const auto& toplevel : toplevels_)
            zwlr_foreign_toplevel_handle_v1_destroy(toplevel->handle);
        // Null when the protocol was not offered, or when finished() has already destroyed the
        // manager.
        if (manager_ != nullptr)
            zwlr_foreign_toplevel_manager_v1_stop(manager_);
        if (seat_ != nullptr)
            wl_seat_destroy(seat_);
    }
    ForeignToplevels(const ForeignToplevels&) = delete;
    ForeignToplevels& operator=(const ForeignToplevels&) = delete;

    // Why there is nothing to ask; empty when the compositor offers the protocol.
    std::string unavailable() const
    {
        // Tested first, because manager_ is null without a connection too and would give the wrong
        // reason.
        if (!connection_)
            return "no Wayland compositor";
        return manager_ == nullptr ? "the compositor does not offer zwlr_foreign_toplevel_manager_v1" : "";
    }

    // Open toplevels whose app_id is one of names, in the order listed. Lumora's
    // own are never among them, whatever an entry claims its windows are called.
    std::vector<Toplevel*> of(const std::vector<std::string>& names) const
    {
        const std::string own = QGuiApplication::desktopFileName().toStdString();
        std::vector<Toplevel*> found;
        for (const auto& toplevel : toplevels_) {
            if (!toplevel->closed && toplevel->appId != own && appIdIsOneOf(toplevel->appId, names))
                found.push_back(toplevel.get());
        }
        return found;
    }

    // Only queues the request; the round trip in WaylandConnection's destructor makes sure the
    // compositor has taken it.
    void close(const Toplevel& toplevel) { zwlr_foreign_toplevel_handle_v1_close(toplevel.handle); }

    bool activate(const Toplevel& toplevel)
    {
        // The protocol's activate request must name a seat. False lets the caller try the next
        // route; true means the request was queued, not that the focus moved.
        if (seat_ == nullptr)
            return false;
        zwlr_foreign_toplevel_handle_v1_activate(toplevel.handle, seat_);
        return true;
    }

private:
    static void global(void* data, wl_registry* registry, uint32_t id, const char* interface, uint32_t version)
    {
        auto* self = static_cast<ForeignToplevels*>(data);
        if (std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) == 0 && self->manager_ == nullptr) {
            // Binds at most version 3, the one that added the parent event handled below: a
            // compositor offering 1 is bound at 1, one offering 4 at 3.
            self->manager_ = static_cast<zwlr_foreign_toplevel_manager_v1*>(wl_registry_bind(
                registry, id, &zwlr_foreign_toplevel_manager_v1_interface, std::min(version, 3u)));
            // Must be set before events are next dispatched, as libwayland drops events for an
            // object without a listener.
            zwlr_foreign_toplevel_manager_v1_add_listener(self->manager_, &managerListener, self);
        } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && self->seat_ == nullptr) {
            // Version 1 will do, as the seat is only passed along in activate requests and its
            // events are not listened to.
            self->seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, id, &wl_seat_interface, 1));
        }
    }
    static void globalRemove(void*, wl_registry*, uint32_t) {}

    static void toplevel(void* data, zwlr_foreign_toplevel_manager_v1*, zwlr_foreign_toplevel_handle_v1* handle)
    {
        auto* self = static_cast<ForeignToplevels*>(data);
        auto toplevel = std::make_unique<Toplevel>();
        toplevel->handle = handle;
        // Added within this callback because the toplevel's details follow in the same round trip.
        // The listener gets the heap address, which stays the same when the unique_ptr moves into
        // the vector.
        zwlr_foreign_toplevel_handle_v1_add_listener(handle, &handleListener, toplevel.get());
        self->toplevels_.push_back(std::move(toplevel));
    }
    static void finished(void* data, zwlr_foreign_toplevel_manager_v1* manager)
    {
        zwlr_foreign_toplevel_manager_v1_destroy(manager);
        // Keeps the destructor from sending stop on a destroyed manager; unavailable() then
        // reports the protocol as not offered.
        static_cast<ForeignToplevels*>(data)->manager_ = nullptr;
    }

    // Handlers for unused events stay as empty functions: libwayland aborts when an event arrives
    // whose listener entry is null.
    static void title(void*, zwlr_foreign_toplevel_handle_v1*, const char*) {}
    static void appId(void* data, zwlr_foreign_toplevel_handle_v1*, const char* appId)
    {
        // Copied, as the string belongs to the event and is gone after the callback. A toplevel
        // that sends no app_id keeps an empty one, which matches no name.
        static_cast<Toplevel*>(data)->appId = appId;
    }
    static void outputEnter(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
    static void outputLeave(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
    static void state(void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* states)
    {
        bool activated = false;
        const auto* state = static_cast<const uint32_t*>(states->data);
        // wl_array counts bytes: a size of 8 is two states. An empty array leaves the toplevel not
        // activated.
        for (size_t i = 0; i < states->size / sizeof(uint32_t); ++i)
            activated = activated || state[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED;
        static_cast<Toplevel*>(data)->activated = activated;
    }
    static void done(void*, zwlr_foreign_toplevel_handle_v1*) {}
    static void closed(void* data, zwlr_foreign_toplevel_handle_v1*) { static_cast<Toplevel*>(data)->closed = true; }
    static void parent(void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {}

    static constexpr wl_registry_listener registryListener{global, globalRemove};
    // Listener entries are positional and must keep the order of the protocol's events.
    static constexpr zwlr_foreign_toplevel_manager_v1_listener managerListener{toplevel, finished};
    static constexpr zwlr_foreign_toplevel_handle_v1_listener handleListener{
        title, appId, outputEnter, outputLeave, state, done, closed, parent};

    // Takes `this` before the members below are initialised, which works because no callback runs
    // until the constructor body's first round trip.
    WaylandConnection connection_{&registryListener, this};  // first in, last out
    wl_seat* seat_ = nullptr;
    zwlr_foreign_toplevel_manager_v1* manager_ = nullptr;
    std::vector<std::unique_ptr<Toplevel>> toplevels_;
};

// The user's processes outside the row, each with what its windows may be called.
std::vector<OtherProcess> processesOutside(const RouteRow& row, const DesktopIndex& index)
{
    const std::vector<ProcessRecord> processes = readProcesses("/proc", getuid());
    const ProcAppDirectory directory("/proc", getuid(), index, &processes);
    const std::vector<int32_t> rowPids = row.pids();
    std::vector<OtherProcess> others;
    for (const auto& [owner, footprint] : ProcessScanner::chargeToOwners(processes, directory, getpid())) {
        const std::optional<AppIdentity> identity = directory.find(owner);
        const DesktopEntry* entry = identity ? index.byId(identity->entry) : nullptr;
        // A process whose owner has no known entry gets no window names, but is still listed for
        // its program.
        const std::vector<std::string> names = entry != nullptr ? windowNamesOf(*entry) : std::vector<std::string>();
        for (const ProcessHandle& process : footprint.processes) {
            // Compared by pid, not by owner: a process missing from the row counts as outside even
            // when charged to the row's application.
            if (std::ranges::find(rowPids, process.pid) != rowPids.end())
                continue;
            const std::optional<std::string> executable = readExecutable("/proc/" + std::to_string(process.pid) + "/");
            // "/usr/bin/code" gives "code". Without a slash, npos + 1 wraps to 0 and the whole
            // string is kept.
            others.push_back({process.pid, executable ? executable->substr(executable->rfind('/') + 1) : "", names});
        }
    }
    return others;
}

// reach() must come before close() or activate() on the same object: the window ids it returns are
// indexes into found_, which each reach() that finds the entry replaces.
class WlrootsRoute final : public WindowRoute {
public:
    std::string unavailable() const override { return toplevels_.unavailable(); }

    RouteReach reach(const RouteRow& row, RouteAction) override
    {
        // Held to the end of the call, as `entry` points into this index.
        const std::shared_ptr<const DesktopIndex> index = DesktopIndexCache::session().current();
        const DesktopEntry* entry = index->byId(row.entry);
        if (entry == nullptr)
            return {{}, "the row's desktop entry is gone"};
        found_ = toplevels_.of(windowNamesOf(*entry));
        if (found_.empty())
            return {{}, "no toplevel has one of the entry's app_ids"};
        // Asked only once toplevels by those names are found, as it walks every process.
        std::vector<std::string> appIds;
        for (const Toplevel* toplevel : found_)
            appIds.push_back(toplevel->appId);
        // One conflict drops all the toplevels found, since nothing tells which of them are the
        // row's.
        if (std::string why = whyNotTheRows(appIds, entry->programs, processesOutside(row, *index)); !why.empty())
            return {{}, "no pid tells the row's toplevels: " + why};
        RouteReach reach;
        // Keeps the compositor's listing order, on which windowToRaise relies when no window is
        // active.
        for (size_t i = 0; i < found_.size(); ++i)
            reach.windows.push_back({i, found_[i]->activated});
        return reach;
    }

    bool close(const std::vector<RouteWindow>& windows) override
    {
        // at() throws on an id beyond the last reach() instead of reading past the list.
        for (const RouteWindow& window : windows)
            toplevels_.close(*found_.at(window.id));
        return true;
    }

    bool activate(const RouteWindow& window) override { return toplevels_.activate(*found_.at(window.id)); }

private:
    ForeignToplevels toplevels_;
    // Points into toplevels_, which owns the entries.
    std::vector<Toplevel*> found_;
};

}  // namespace

std::unique_ptr<WindowRoute> openWlrootsRoute()
{
    // Connects and takes the snapshot here, before unavailable() is asked.
    return std::make_unique<WlrootsRoute>();
}
