#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Applications that own their desktop-file id as a well-known name on the
// session bus (GApplication does, and every D-Bus activatable application),
// reached there where no window protocol reaches them. The name counts only
// while its owner is one of pids. Each call returns at once; the bus answers
// later, on the calling thread's event loop.

// Runs the application's own "quit" action (org.gtk.Actions), as its Quit menu
// item would, so it may ask to save. Calls `otherwise` instead when the
// application has no such name or action, or does not answer.
void quitThroughBus(const std::string& desktopId, const std::vector<int32_t>& pids, std::function<void()> otherwise);

// Asks the application to come forward (org.freedesktop.Application.Activate),
// as launching it again from its desktop entry would.
void activateThroughBus(const std::string& desktopId, const std::vector<int32_t>& pids);

// The well-known name an application with this desktop-file id owns, without
// ".desktop"; empty when the id cannot be a bus name.
std::string busNameOf(const std::string& desktopId);
