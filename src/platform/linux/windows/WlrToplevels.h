#pragma once

#include <functional>
#include <string>
#include <vector>

// Toplevel windows as a wlroots compositor (sway, Hyprland, labwc, ...) lists
// them to taskbars through zwlr_foreign_toplevel_management_v1. A toplevel says
// only its app_id, not its process: it belongs to an application when its app_id
// is one of the names its windows are known by (see windowNamesOf). Each call
// opens its own connection to $WAYLAND_DISPLAY and does nothing without one or
// where the compositor does not offer the protocol.

// Both ask `theirsAlone` once toplevels with one of the names are found, and act
// only when it says those names belong to the caller's application alone.

// Asks the compositor to close every toplevel whose app_id is one of names, as
// a taskbar's close would, so the application may ask to save. Returns how many.
int closeToplevelsOf(const std::vector<std::string>& names, const std::function<bool()>& theirsAlone);

// Asks the compositor to activate a toplevel whose app_id is one of names: the
// one already active, else the last listed. Returns whether there was one.
bool activateToplevelOf(const std::vector<std::string>& names, const std::function<bool()>& theirsAlone);
