// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/desktop-services/SessionBusNotifier.h"

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <utility>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

class FreedesktopNotifier : public QObject, public DesktopNotifier {
    Q_OBJECT
public:
    explicit FreedesktopNotifier(QDBusConnection bus) : bus_(std::move(bus))
    {
        bus_.connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                     SLOT(actionInvoked(uint, QString)));
    }

    void show(const DesktopNotification& notification) override
    {
        // The one it replaces is known only once the server answered for it.
        if (waiting_) {
            // Overwrites one already waiting: if B and C come while A is unanswered, B is never
            // sent and C goes out after A's reply.
            queued_ = notification;
            return;
        }
        send(notification);
    }

    void onAction(ActionHandler handler) override { handler_ = std::move(handler); }

private slots:
    void actionInvoked(uint id, const QString& key)
    {
        // The signal can concern another program's notification, so its id has to match; 0 means
        // none of ours has been accepted yet.
        if (id == shownId_ && id != 0 && handler_)
            handler_(key.toStdString());
    }

private:
    void send(const DesktopNotification& notification)
    {
        // Notify takes one flat list in which each key is followed by its label.
        QStringList actions;
        for (const auto& [key, label] : notification.actions)
            actions << QString::fromStdString(key) << QString::fromStdString(label);
        // The desktop entry's id names the sender and is its icon's theme name, so the
        // notification carries Lumora's icon and groups under its entry.
        const QString entry = QGuiApplication::desktopFileName();
        // The urgency hint travels as a D-Bus byte, hence uchar: 2 is critical, 1 normal.
        QVariantMap hints{{QStringLiteral("urgency"), QVariant::fromValue(uchar(notification.urgent ? 2 : 1))}};
        if (!entry.isEmpty())
            hints.insert(QStringLiteral("desktop-entry"), entry);
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
        // An id of 0 asks for a new notification, another id for that one's replacement; the last
        // -1 leaves the expiry time to the server.
        call << QStringLiteral("Lumora") << shownId_ << entry << QString::fromStdString(notification.title)
             << QString::fromStdString(notification.body) << actions << hints << -1;
        // Asynchronous: a missing or stuck service never holds up the caller.
        waiting_ = true;
        auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
            const QDBusPendingReply<uint> reply = *finished;
            if (!reply.isError())
                shownId_ = reply.value();
            finished->deleteLater();
            // Cleared before the queued send, which sets it again for its own call; the slot is
            // emptied first too, so nothing is sent twice.
            waiting_ = false;
            if (queued_)
                send(*std::exchange(queued_, std::nullopt));
        });
    }

    QDBusConnection bus_;
    uint shownId_ = 0;  // the server's id of the latest notification; 0 for none
    bool waiting_ = false;
    std::optional<DesktopNotification> queued_;  // the latest shown while waiting
    ActionHandler handler_;
};

}  // namespace

std::unique_ptr<DesktopNotifier> sessionBusNotifier(const std::string& busAddress)
{
    if (busAddress.empty())
        return std::make_unique<FreedesktopNotifier>(QDBusConnection::sessionBus());
    const QString address = QString::fromStdString(busAddress);
    // The address doubles as the connection's name, so a later call with the same address shares
    // the connection.
    return std::make_unique<FreedesktopNotifier>(QDBusConnection::connectToBus(address, address));
}

#include "SessionBusNotifier.moc"
