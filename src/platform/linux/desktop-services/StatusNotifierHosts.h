// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>

// Whether a tray that shows StatusNotifierItems (a panel's tray on Wayland, or
// on X11 desktops that use them) is there: the org.kde.StatusNotifierWatcher on
// the session bus says a host registered with it. Follows the watcher as it
// comes, goes and comes back, and the hosts that register with it, so a panel
// started after Lumora is seen. Needs a running Qt event loop for the changes.
class StatusNotifierHosts : public QObject {
    Q_OBJECT
public:
    // Asks the watcher once, waiting for its answer.
    explicit StatusNotifierHosts(const QDBusConnection& bus = QDBusConnection::sessionBus());

    bool present() const { return present_; }

signals:
    void presentChanged(bool present);

private slots:
    void hostRegistered();

private:
    void ask();
    void set(bool present);

    QDBusConnection bus_;
    QDBusServiceWatcher watcher_;
    bool present_ = false;
};
