// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

// A desktop notification: texts in UTF-8; each action is a key and its label.
struct DesktopNotification {
    std::string title;
    std::string body;
    std::vector<std::pair<std::string, std::string>> actions;
    bool urgent = false;  // stays until the user dismisses it, where the desktop allows
};

// Shows notifications on the desktop. Each one replaces the one shown before
// it, so they never stack. Where the desktop has no notification service,
// nothing shows and nothing fails.
class DesktopNotifier {
public:
    using ActionHandler = std::function<void(const std::string& key)>;

    virtual ~DesktopNotifier() = default;
    virtual void show(const DesktopNotification& notification) = 0;
    // Called with an action's key when the user picks it on the latest notification.
    virtual void onAction(ActionHandler handler) = 0;
};
