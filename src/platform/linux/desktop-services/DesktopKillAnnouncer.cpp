// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/desktop-services/DesktopKillAnnouncer.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

#include <memory>

namespace {

// Answers from a cached flag whether the housekeeping name has an owner on the chosen bus. Owner
// changes update the flag, and one asynchronous NameHasOwner call covers a daemon that was running
// before the watch began. The returned function only reads the flag, so calling it never waits for
// the bus.
const QString kHousekeeping = QStringLiteral("org.gnome.SettingsDaemon.Housekeeping");

// The daemon's presence: asked once, then followed through the bus's signals.
class HousekeepingWatch : public QObject {
public:
    explicit HousekeepingWatch(const QDBusConnection& bus)
        : watcher_(kHousekeeping, bus, QDBusServiceWatcher::WatchForOwnerChange)
    {
        // Connected before the question is sent, so a daemon starting or ending in between is
        // still heard.
        connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this](const QString&, const QString&, const QString& owner) {
                    // The third argument is the new owner; it is empty when the name was given up.
                    present_ = !owner.isEmpty();
                    asked_ = true;
                });
        if (!bus.isConnected())
            return;
        auto* answer = new QDBusPendingCallWatcher(bus.interface()->asyncCall(QStringLiteral("NameHasOwner"),
                                                                              kHousekeeping),
                                                   this);
        connect(answer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
            const QDBusPendingReply<bool> reply = *call;
            // A change heard meanwhile is newer than this answer.
            if (!asked_ && reply.isValid())
                present_ = reply.value();
            // Set after a failed call too, which leaves present_ false until an owner change.
            asked_ = true;
            call->deleteLater();
        });
    }

    bool present() const { return present_; }

private:
    QDBusServiceWatcher watcher_;
    bool present_ = false;
    bool asked_ = false;
};

}  // namespace

std::function<bool()> desktopAnnouncesUnitKills(const std::string& busAddress)
{
    const QString address = QString::fromStdString(busAddress);
    // The address doubles as the connection's name, so a second call for the same address reuses
    // that connection.
    auto watch = std::make_shared<HousekeepingWatch>(
        address.isEmpty() ? QDBusConnection::sessionBus() : QDBusConnection::connectToBus(address, address));
    // The captured pointer keeps the watch alive as long as a copy of the function exists.
    return [watch] { return watch->present(); };
}
