// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The signal route, the last resort for Quit: SIGTERM to the row's owner
// through its pidfd, for an application no window protocol and no bus reaches.
// The application ends without a chance to ask to save. A signal brings no
// window forward, so Show never takes this route.

#include <signal.h>

#include <memory>
#include <string>

#include "platform/linux/processes/ProcessFd.h"
#include "platform/linux/windows/WindowRoute.h"

namespace {

class SignalRoute final : public WindowRoute {
public:
    std::string unavailable() const override { return {}; }

    RouteReach reach(const RouteRow& row, RouteAction action) override
    {
        if (action == RouteAction::activate)
            return {{}, "a signal brings no window forward"};
        owner_ = row.owner;
        return {{RouteWindow{}}, {}};
    }

    bool close(const std::vector<RouteWindow>&) override { return ProcessFd::open(owner_).signal(SIGTERM); }

    bool activate(const RouteWindow&) override { return false; }

private:
    ProcessHandle owner_;
};

}  // namespace

std::unique_ptr<WindowRoute> openSignalRoute()
{
    return std::make_unique<SignalRoute>();
}
