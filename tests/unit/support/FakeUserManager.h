// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QStringList>
#include <QVariantMap>

// Stands in for the user's service manager (systemd --user) on a test's bus:
// owns its name, answers Subscribe, and sends a unit's PropertiesChanged as
// systemd does, the unit's Result among the values, once a client subscribed.
class FakeUserManager : public QDBusVirtualObject {
public:
    explicit FakeUserManager(const QString& busAddress)
        : name_(busAddress + QStringLiteral("#manager")), bus_(QDBusConnection::connectToBus(busAddress, name_))
    {
        bus_.registerVirtualObject(QStringLiteral("/org/freedesktop/systemd1"), this);
        bus_.registerService(QStringLiteral("org.freedesktop.systemd1"));
    }
    ~FakeUserManager() override
    {
        bus_.unregisterObject(QStringLiteral("/org/freedesktop/systemd1"));
        QDBusConnection::disconnectFromBus(name_);
    }

    bool subscribed() const { return subscribed_; }

    // `path` as systemd writes it: every byte outside [A-Za-z0-9] as _XX.
    void unitChanged(const QString& path, const QString& interface, const QString& result) const
    {
        if (!subscribed_)
            return;
        QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                         QStringLiteral("PropertiesChanged"));
        signal << interface << QVariantMap{{QStringLiteral("Result"), result}} << QStringList();
        bus_.send(signal);
    }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() != QLatin1String("Subscribe"))
            return false;
        subscribed_ = true;
        return connection.send(message.createReply());
    }

private:
    QString name_;
    QDBusConnection bus_;
    bool subscribed_ = false;
};
