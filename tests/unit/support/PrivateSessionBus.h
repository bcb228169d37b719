// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// A session bus of the test's own (dbus-daemon), and on it, when asked, the
// stand-in notification server, which logs every Notify call it answers.
class PrivateSessionBus {
public:
    PrivateSessionBus()
    {
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        address_ = firstLine(daemon_);
    }

    ~PrivateSessionBus()
    {
        for (QProcess* process : {&server_, &daemon_}) {
            process->kill();
            process->waitForFinished(5000);
        }
        QDBusConnection::disconnectFromBus(address_);
        QDBusConnection::disconnectFromBus(address_ + QStringLiteral("#server"));
    }

    const QString& address() const { return address_; }
    bool up() const { return !address_.isEmpty(); }

    // The connection a notifier made to this bus (they share it by name).
    QDBusConnection connection() const { return QDBusConnection::connectToBus(address_, address_); }

    bool startNotificationServer()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
        server_.setProcessEnvironment(env);
        server_.start(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral(LUMORA_FAKE_NOTIFICATIONS), logDir_.filePath(QStringLiteral("notify.log"))});
        return firstLine(server_) == QLatin1String("ready");
    }

    // The Notify calls the server answered so far. A call on the notifier's
    // connection first makes sure that what it sent before has arrived.
    std::vector<QJsonObject> notifications() const
    {
        QDBusMessage serverPing = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("GetServerInformation"));
        connection().call(serverPing, QDBus::Block, 5000);
        std::vector<QJsonObject> calls;
        QFile log(logDir_.filePath(QStringLiteral("notify.log")));
        if (log.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : log.readAll().split('\n')) {
                if (!line.isEmpty())
                    calls.push_back(QJsonDocument::fromJson(line).object());
            }
        }
        return calls;
    }

    // Acts as the server does when the user picks an action.
    void invokeAction(uint id, const QString& key) const
    {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                         QStringLiteral("org.freedesktop.Notifications"),
                                                         QStringLiteral("ActionInvoked"));
        signal << id << key;
        QDBusConnection::connectToBus(address_, address_ + QStringLiteral("#server")).send(signal);
    }

private:
    static QString firstLine(QProcess& process)
    {
        if (!process.waitForStarted(5000))
            return {};
        while (!process.canReadLine()) {
            if (!process.waitForReadyRead(10000))
                return {};
        }
        return QString::fromUtf8(process.readLine()).trimmed();
    }

    QProcess daemon_;
    QProcess server_;
    QString address_;
    QTemporaryDir logDir_;
};
