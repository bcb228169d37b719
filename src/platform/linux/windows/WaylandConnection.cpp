// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/windows/WaylandConnection.h"

#include <wayland-client.h>

#include <cstdlib>

WaylandConnection::WaylandConnection(const wl_registry_listener* listener, void* data)
{
    const char* name = std::getenv("WAYLAND_DISPLAY");
    // Given a null name and an unset variable, wl_display_connect falls back to "wayland-0", so
    // that case ends here.
    if (name == nullptr || *name == '\0')
        return;
    display_ = wl_display_connect(nullptr);
    if (display_ == nullptr)
        return;
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, listener, data);
}

WaylandConnection::~WaylandConnection()
{
    if (display_ == nullptr)
        return;
    wl_registry_destroy(registry_);
    // A round trip, so the compositor has taken every request before the
    // connection closes.
    wl_display_roundtrip(display_);
    wl_display_disconnect(display_);
}

void WaylandConnection::roundtrip()
{
    if (display_ != nullptr)
        wl_display_roundtrip(display_);
}
