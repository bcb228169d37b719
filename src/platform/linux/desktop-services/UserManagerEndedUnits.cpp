// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/desktop-services/UserManagerEndedUnits.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

#include <charconv>
#include <memory>
#include <utility>
#include <vector>

namespace {

const QString kManager = QStringLiteral("org.freedesktop.systemd1");
const QString kUnitPathPrefix = QStringLiteral("/org/freedesktop/systemd1/unit/");

// A unit's name from its object path, where systemd writes every byte outside
// [A-Za-z0-9] as "_" and two hex digits; empty for a path that is no unit's.
std::string unitNameOf(const QString& path)
{
    if (!path.startsWith(kUnitPathPrefix))
        return {};
    const std::string label = path.mid(kUnitPathPrefix.size()).toStdString();
    std::string name;
    for (size_t i = 0; i < label.size(); ++i) {
        if (label[i] != '_') {
            name += label[i];
            continue;
        }
        unsigned byte = 0;
        const char* digits = label.data() + i + 1;
        if (i + 2 >= label.size() || std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2)
            return {};
        name += char(byte);
        i += 2;
    }
    return name;
}

class EndedUnitsListener : public QObject {
    Q_OBJECT
public:
    explicit EndedUnitsListener(QDBusConnection bus) : bus_(std::move(bus))
    {
        // Only the manager's own signals count: the connection matches its sender.
        for (const QString& interface :
             {QStringLiteral("org.freedesktop.systemd1.Service"), QStringLiteral("org.freedesktop.systemd1.Scope")}) {
            bus_.connect(kManager, QString(), QStringLiteral("org.freedesktop.DBus.Properties"),
                         QStringLiteral("PropertiesChanged"), {interface}, QString(), this,
                         SLOT(propertiesChanged(QString, QVariantMap, QStringList, QDBusMessage)));
        }
        // The manager sends unit signals only while some client subscribed.
        QDBusMessage subscribe = QDBusMessage::createMethodCall(kManager, QStringLiteral("/org/freedesktop/systemd1"),
                                                                QStringLiteral("org.freedesktop.systemd1.Manager"),
                                                                QStringLiteral("Subscribe"));
        subscribe.setAutoStartService(false);
        bus_.asyncCall(subscribe);  // its answer is not needed
    }

    std::vector<std::string> take() { return std::exchange(ended_, {}); }

private slots:
    void propertiesChanged(const QString&, const QVariantMap& changed, const QStringList&, const QDBusMessage& message)
    {
        const auto result = changed.constFind(QStringLiteral("Result"));
        if (result == changed.constEnd())
            return;
        const QString unit = message.path();
        if (result->toString() != QLatin1String("oom-kill")) {
            atOomKill_.remove(unit);
            return;
        }
        // Each later change of the unit, up to "failed", repeats its Result.
        const std::string name = unitNameOf(unit);
        if (!name.empty() && !atOomKill_.contains(unit)) {
            atOomKill_.insert(unit);
            ended_.push_back(name);
        }
    }

private:
    QDBusConnection bus_;
    QSet<QString> atOomKill_;  // units whose latest Result is "oom-kill", by object path
    std::vector<std::string> ended_;
};

}  // namespace

EndedUnitsFeed userManagerEndedUnits(const std::string& busAddress)
{
    const QString address = QString::fromStdString(busAddress);
    auto listener = std::make_shared<EndedUnitsListener>(
        address.isEmpty() ? QDBusConnection::sessionBus() : QDBusConnection::connectToBus(address, address));
    return [listener] { return listener->take(); };
}

#include "UserManagerEndedUnits.moc"
