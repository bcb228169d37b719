// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct wl_display;
struct wl_registry;
struct wl_registry_listener;

// A connection of its own to the compositor named by WAYLAND_DISPLAY, for one
// query of other clients' windows; the registry's globals go to `listener`
// from the first round trip on. Its owner declares it first, so the owner's
// own objects are destroyed before the connection closes.
class WaylandConnection {
public:
    WaylandConnection(const wl_registry_listener* listener, void* data);
    ~WaylandConnection();
    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;

    explicit operator bool() const { return display_ != nullptr; }
    // Dispatches every event the compositor sends in answer to what was asked so far.
    void roundtrip();

private:
    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
};
