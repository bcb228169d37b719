// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <memory>

#include "platform/linux/desktop-services/StatusNotifierHosts.h"
#include "support/EventLoop.h"
#include "support/PrivateSessionBus.h"

namespace {

// Checks that StatusNotifierHosts keeps up with a tray watcher on a private session bus.
// StandInWatcher joins the bus over its own connection, owns the watcher's name, answers the query
// for a registered host and can announce one by signal. The test creates, destroys and recreates
// it, runs the event loop until present() agrees, and records the presentChanged signals on the
// way.
const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");

// Stands in for a panel's org.kde.StatusNotifierWatcher on a test's bus, a host
// registered with it or not yet.
class StandInWatcher : public QDBusVirtualObject {
public:
    StandInWatcher(const QString& busAddress, bool hostRegistered)
        : name_(busAddress + QStringLiteral("#watcher")), bus_(QDBusConnection::connectToBus(busAddress, name_)),
          hostRegistered_(hostRegistered)
    {
        // The object comes before the name, so a client that reacts to the name appearing finds
        // something there to ask.
        bus_.registerVirtualObject(kWatcherPath, this);
        bus_.registerService(kWatcher);
    }
    ~StandInWatcher() override
    {
        bus_.unregisterObject(kWatcherPath);
        // This gives up Qt's named reference; the connection closes when bus_ is destroyed right
        // after. The bus then releases the service name, which is how the test makes the watcher
        // go away.
        QDBusConnection::disconnectFromBus(name_);
    }

    void registerHost()
    {
        // Set before the signal goes out, so a query sent in response to it already reads true.
        hostRegistered_ = true;
        bus_.send(QDBusMessage::createSignal(kWatcherPath, kWatcher, QStringLiteral("StatusNotifierHostRegistered")));
    }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // Arguments of a property Get are the interface and then the property name. value(1) gives
        // an invalid variant when the argument is missing, so a short message is turned down and
        // not read out of range.
        if (message.member() != QLatin1String("Get") || message.arguments().value(1).toString() != QLatin1String("IsStatusNotifierHostRegistered"))
            return false;
        // A property Get returns a variant, hence the QDBusVariant around the bool.
        return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(hostRegistered_))));
    }

private:
    // Declared before bus_, whose initialiser uses it; members are initialised in the order of
    // their declaration.
    QString name_;
    QDBusConnection bus_;
    bool hostRegistered_;
};

TEST(StatusNotifierHostsTest, FollowsAWatcherThatComesLateGoesAndComesBack)
{
    PrivateSessionBus bus;
    if (!bus.up())
        GTEST_SKIP() << "dbus-daemon is not installed";
    StatusNotifierHosts hosts(bus.connection());
    EXPECT_FALSE(hosts.present()) << "no watcher on the bus";
    std::vector<bool> changes;
    // Connected before any watcher exists, so changes holds the full sequence from the first one
    // on.
    QObject::connect(&hosts, &StatusNotifierHosts::presentChanged, [&](bool present) { changes.push_back(present); });

    // The panel's watcher comes up first, its tray a moment later.
    auto watcher = std::make_unique<StandInWatcher>(bus.address(), false);
    watcher->registerHost();
    ASSERT_TRUE(processEventsUntil([&] { return hosts.present(); }));

    watcher.reset();
    ASSERT_TRUE(processEventsUntil([&] { return !hosts.present(); }));
    // This watcher has its host from the start and sends no signal, so presence has to be learned
    // by asking for the property.
    watcher = std::make_unique<StandInWatcher>(bus.address(), true);
    ASSERT_TRUE(processEventsUntil([&] { return hosts.present(); }));
    // The exact list also rules out a repeated signal for a state that did not change.
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
}

}  // namespace
