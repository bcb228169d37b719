// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/desktop-services/StatusNotifierHosts.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QDBusVariant>

namespace {

// Tracks whether a status notifier host is registered, as the watcher service's property tells it.
// The constructor waits for a first answer; later a new watcher owner leads to an asynchronous
// question, a lost owner means no host, and the registration signal reports one directly. These
// later changes go through set(), which emits only when the state differs.
const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
constexpr int kAnswerTimeoutMs = 1000;

QDBusMessage hostQuestion()
{
    QDBusMessage get = QDBusMessage::createMethodCall(kWatcher, kWatcherPath,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << kWatcher << QStringLiteral("IsStatusNotifierHostRegistered");
    // Asking must not make the bus start a watcher that is not running.
    get.setAutoStartService(false);
    return get;
}

bool hostIn(const QDBusMessage& answer)
{
    // Properties.Get wraps its result in a variant, hence the QDBusVariant. An error, a timeout or
    // an empty reply counts as no host.
    return answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty() &&
           answer.arguments().first().value<QDBusVariant>().variant().toBool();
}

}  // namespace

StatusNotifierHosts::StatusNotifierHosts(const QDBusConnection& bus)
    : bus_(bus), watcher_(kWatcher, bus, QDBusServiceWatcher::WatchForOwnerChange)
{
    connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& owner) {
                if (owner.isEmpty())
                    set(false);
                else
                    ask();
            });
    bus_.connect(kWatcher, kWatcherPath, kWatcher, QStringLiteral("StatusNotifierHostRegistered"), this,
                 SLOT(hostRegistered()));
    // The owner check spares the property call when no watcher runs. The member is set directly
    // because nobody can be connected to presentChanged during construction.
    if (bus_.isConnected() && bus_.interface()->isServiceRegistered(kWatcher))
        present_ = hostIn(bus_.call(hostQuestion(), QDBus::Block, kAnswerTimeoutMs));
}

void StatusNotifierHosts::hostRegistered()
{
    set(true);
}

void StatusNotifierHosts::ask()
{
    auto* answer = new QDBusPendingCallWatcher(bus_.asyncCall(hostQuestion(), kAnswerTimeoutMs), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        // Only a yes is taken: a no or a timeout must not undo a registration signal heard while
        // the call was pending.
        if (hostIn(call->reply()))
            set(true);
        call->deleteLater();
    });
}

void StatusNotifierHosts::set(bool present)
{
    if (present == present_)
        return;
    present_ = present;
    emit presentChanged(present);
}
