#include "platform/linux/windows/WlrToplevels.h"

#include <QGuiApplication>

#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/linux/windows/WaylandConnection.h"
#include "platform/linux/windows/WindowNames.h"
#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

namespace {

struct Toplevel {
    zwlr_foreign_toplevel_handle_v1* handle = nullptr;
    std::string appId;
    bool activated = false;
    bool closed = false;
};

class ForeignToplevels {
public:
    ForeignToplevels()
    {
        connection_.roundtrip();  // the globals
        if (manager_ != nullptr)
            connection_.roundtrip();  // the toplevels, each with its details
    }
    ~ForeignToplevels()
    {
        for (const auto& toplevel : toplevels_)
            zwlr_foreign_toplevel_handle_v1_destroy(toplevel->handle);
        if (manager_ != nullptr)
            zwlr_foreign_toplevel_manager_v1_stop(manager_);
        if (seat_ != nullptr)
            wl_seat_destroy(seat_);
    }
    ForeignToplevels(const ForeignToplevels&) = delete;
    ForeignToplevels& operator=(const ForeignToplevels&) = delete;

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

    void close(const Toplevel& toplevel) { zwlr_foreign_toplevel_handle_v1_close(toplevel.handle); }

    bool activate(const Toplevel& toplevel)
    {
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
            self->manager_ = static_cast<zwlr_foreign_toplevel_manager_v1*>(wl_registry_bind(
                registry, id, &zwlr_foreign_toplevel_manager_v1_interface, std::min(version, 3u)));
            zwlr_foreign_toplevel_manager_v1_add_listener(self->manager_, &managerListener, self);
        } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && self->seat_ == nullptr) {
            self->seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, id, &wl_seat_interface, 1));
        }
    }
    static void globalRemove(void*, wl_registry*, uint32_t) {}

    static void toplevel(void* data, zwlr_foreign_toplevel_manager_v1*, zwlr_foreign_toplevel_handle_v1* handle)
    {
        auto* self = static_cast<ForeignToplevels*>(data);
        auto toplevel = std::make_unique<Toplevel>();
        toplevel->handle = handle;
        zwlr_foreign_toplevel_handle_v1_add_listener(handle, &handleListener, toplevel.get());
        self->toplevels_.push_back(std::move(toplevel));
    }
    static void finished(void* data, zwlr_foreign_toplevel_manager_v1* manager)
    {
        zwlr_foreign_toplevel_manager_v1_destroy(manager);
        static_cast<ForeignToplevels*>(data)->manager_ = nullptr;
    }

    static void title(void*, zwlr_foreign_toplevel_handle_v1*, const char*) {}
    static void appId(void* data, zwlr_foreign_toplevel_handle_v1*, const char* appId)
    {
        static_cast<Toplevel*>(data)->appId = appId;
    }
    static void outputEnter(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
    static void outputLeave(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
    static void state(void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* states)
    {
        bool activated = false;
        const auto* state = static_cast<const uint32_t*>(states->data);
        for (size_t i = 0; i < states->size / sizeof(uint32_t); ++i)
            activated = activated || state[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED;
        static_cast<Toplevel*>(data)->activated = activated;
    }
    static void done(void*, zwlr_foreign_toplevel_handle_v1*) {}
    static void closed(void* data, zwlr_foreign_toplevel_handle_v1*) { static_cast<Toplevel*>(data)->closed = true; }
    static void parent(void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {}

    static constexpr wl_registry_listener registryListener{global, globalRemove};
    static constexpr zwlr_foreign_toplevel_manager_v1_listener managerListener{toplevel, finished};
    static constexpr zwlr_foreign_toplevel_handle_v1_listener handleListener{
        title, appId, outputEnter, outputLeave, state, done, closed, parent};

    WaylandConnection connection_{&registryListener, this};  // first in, last out
    wl_seat* seat_ = nullptr;
    zwlr_foreign_toplevel_manager_v1* manager_ = nullptr;
    std::vector<std::unique_ptr<Toplevel>> toplevels_;
};

}  // namespace

int closeToplevelsOf(const std::vector<std::string>& names, const std::function<bool()>& theirsAlone)
{
    if (names.empty())
        return 0;
    ForeignToplevels toplevels;
    const std::vector<Toplevel*> found = toplevels.of(names);
    if (found.empty() || !theirsAlone())
        return 0;
    for (const Toplevel* toplevel : found)
        toplevels.close(*toplevel);
    return static_cast<int>(found.size());
}

bool activateToplevelOf(const std::vector<std::string>& names, const std::function<bool()>& theirsAlone)
{
    if (names.empty())
        return false;
    ForeignToplevels toplevels;
    const std::vector<Toplevel*> found = toplevels.of(names);
    if (found.empty() || !theirsAlone())
        return false;
    for (const Toplevel* toplevel : found) {
        if (toplevel->activated)
            return toplevels.activate(*toplevel);
    }
    return toplevels.activate(*found.back());
}
