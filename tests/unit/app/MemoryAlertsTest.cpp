// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <deque>
#include <set>

#include <QLoggingCategory>

#include "app/MemoryAlerts.h"
#include "model/Logging.h"
#include "platform/linux/desktop-services/DesktopKillAnnouncer.h"
#include "platform/linux/desktop-services/SessionBusNotifier.h"
#include "platform/linux/desktop-services/UserManagerEndedUnits.h"
#include "platform/linux/memory/OomCounterReader.h"
#include "support/FakeUserManager.h"
#include "support/ModelTestSupport.h"
#include "support/PrivateSessionBus.h"

namespace {

constexpr int64_t kGiB = int64_t(1) << 30;

// The start time is derived from the pid, 410 for pid 41, so equal calls give equal handles and a
// test can tell a reused pid by changing it.
AppUsage app(int32_t pid, int64_t bytes, const std::string& name)
{
    AppUsage usage;
    usage.id = pid;
    usage.name = name;
    usage.footprint.bytes = bytes;
    usage.footprint.count = 1;
    usage.app = {pid, uint64_t(pid) * 10, 1000};
    return usage;
}

// Kills the test says were counted, one reading per tick.
class FakeCounters : public OomCounterSource {
public:
    // Keeps a reference to the fixture's queue, because the alerts own this object and a test
    // still has to add kills later.
    explicit FakeCounters(std::deque<OomKills>& queue) : queue_(queue) {}
    OomKills read() override
    {
        // A tick with nothing queued reads as no new kills.
        if (queue_.empty())
            return {};
        OomKills next = queue_.front();
        queue_.pop_front();
        return next;
    }

private:
    std::deque<OomKills>& queue_;
};

QStringList strings(const QJsonValue& value)
{
    QStringList list;
    for (const QJsonValue& item : value.toArray())
        list << item.toString();
    return list;
}

// Stands in for GNOME's settings daemon on a test's bus: while it lives, its
// housekeeping plugin's name is owned, as on GNOME.
class StandInHousekeeping {
public:
    // The connection gets a name of its own, derived from the bus address, so that it is apart
    // from other connections to the same bus. name_ is declared first because bus_ is opened with
    // it.
    explicit StandInHousekeeping(const QString& busAddress)
        : name_(busAddress + QStringLiteral("#housekeeping")), bus_(QDBusConnection::connectToBus(busAddress, name_))
    {
        bus_.registerService(QStringLiteral("org.gnome.SettingsDaemon.Housekeeping"));
    }
    ~StandInHousekeeping() { QDBusConnection::disconnectFromBus(name_); }

private:
    QString name_;
    QDBusConnection bus_;
};

// The model on fake probes and a fake clock; the alerts on it talk to the
// stand-in notification server on a private session bus.
class MemoryAlertsTest : public ModelTest {
protected:
    void SetUp() override
    {
        // Skipping in SetUp() keeps the test body from running without a bus.
        if (!bus.up())
            GTEST_SKIP() << "dbus-daemon is not installed";
        // The heaviest application comes first. Its size of 3.2 GiB is what the warning's text
        // shows as "3.2 GB".
        scanResult = {app(41, int64_t(3.2 * double(kGiB)), "Web Browser"), app(42, kGiB, "Editor")};
    }

    std::unique_ptr<MemoryAlerts> alertsOn(AppModel& model)
    {
        // The queue and the set of live pids are read through the fixture at each use, so a test
        // can change them after the alerts exist.
        return std::make_unique<MemoryAlerts>(
            model, MemoryAlerts::Services{std::make_unique<FakeCounters>(kills),
                                          sessionBusNotifier(bus.address().toStdString()),
                                          [this](const ProcessHandle& h) { return alive.count(h.pid) > 0; }});
    }

    // Ticks every 2 s from `from` to `to` seconds at the given use of kTotal,
    // letting scans publish in between.
    void ticks(AppModel& model, double from, double to, int64_t usedNow)
    {
        reading.app = usedNow;
        for (double t = from; t <= to; t += 2) {
            tickAt(model, t);
            ASSERT_TRUE(AppModelTestAccess::waitForScans(model));
            QCoreApplication::processEvents();
        }
    }

    // The notifier sends on a connection of its own, each notification after
    // its predecessor's reply: wait, within a deadline, for the count expected.
    std::vector<QJsonObject> notificationsOnceThereAre(size_t count)
    {
        // A missed deadline is not reported here. The caller sees it in the size of the returned
        // list, which is why it checks that before indexing.
        processEventsUntil([&] { return bus.notifications().size() >= count; });
        return bus.notifications();
    }

    static constexpr int64_t kAlmostOut = 950;  // 95 %: critical
    static constexpr int64_t kGood = 500;

    PrivateSessionBus bus;
    std::deque<OomKills> kills;
    std::set<int32_t> alive = {41, 42};
};

TEST_F(MemoryAlertsTest, AlmostOutWarnsOnceNamingTheHeaviestAndItsQuitReachesTheRow)
{
    ASSERT_TRUE(bus.startNotificationServer());
    const auto model = start();
    const auto alerts = alertsOn(*model);
    // The warning names a row, so the first scan has to be published before memory runs out.
    ASSERT_TRUE(processEventsUntil([&] { return published >= 1; }));

    ticks(*model, 2, 2, kAlmostOut);
    EXPECT_TRUE(bus.notifications().empty()) << "one critical tick is not enough";
    // Together with the tick before, this makes 30 critical ticks in a row, and they must give one
    // warning.
    ticks(*model, 4, 60, kAlmostOut);
    const std::vector<QJsonObject> shown = notificationsOnceThereAre(1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["app_name"].toString(), "Lumora");
    EXPECT_EQ(shown[0]["summary"].toString(), "Memory is almost full");
    EXPECT_EQ(shown[0]["body"].toString(), "Web Browser is using 3.2 GB.");
    EXPECT_EQ(strings(shown[0]["actions"]), (QStringList{"quit", "Quit Web Browser", "open", "Open Lumora"}));

    bus.invokeAction(uint(shown[0]["id"].toInt()), "quit");
    ASSERT_TRUE(processEventsUntil([&] { return !quits.empty(); }));
    // The whole handle is compared, start time included, not just the pid.
    EXPECT_EQ(quits, std::vector<ProcessHandle>{scanResult[0].app});

    int opened = 0;
    QObject::connect(alerts.get(), &MemoryAlerts::openRequested, [&] { ++opened; });
    bus.invokeAction(uint(shown[0]["id"].toInt()), "open");
    ASSERT_TRUE(processEventsUntil([&] { return opened == 1; }));
    // Opening Lumora from the same notification must not quit the application a second time.
    EXPECT_EQ(quits.size(), 1u);
}

TEST_F(MemoryAlertsTest, QuitFromAnOldWarningSparesTheAppThatReusedItsPid)
{
    ASSERT_TRUE(bus.startNotificationServer());
    const auto model = start();
    const auto alerts = alertsOn(*model);
    ticks(*model, 2, 4, kAlmostOut);
    const auto shown = notificationsOnceThereAre(1);
    ASSERT_EQ(shown.size(), 1u);

    // The browser ended; a terminal started later got its pid.
    AppUsage terminal = app(41, 2 * kGiB, "Terminal");
    // The pid stays 41 while the start time goes from 410 to 411, which makes it another process.
    terminal.app.startTime += 1;
    scanResult = {terminal, app(42, kGiB, "Editor")};
    // Lets the model publish the list with the terminal before the old button is pressed.
    ticks(*model, 6, 8, kGood);
    bus.invokeAction(uint(shown[0]["id"].toInt()), "quit");
    int opened = 0;
    QObject::connect(alerts.get(), &MemoryAlerts::openRequested, [&] { ++opened; });
    // A quit that is rightly ignored leaves nothing to wait for. The second action serves as a
    // marker: once it has arrived, the first has been handled.
    bus.invokeAction(uint(shown[0]["id"].toInt()), "open");
    ASSERT_TRUE(processEventsUntil([&] { return opened == 1; }));  // actions arrive in order
    // Lets quit steps that may have been started finish, so that an empty list means none was.
    ASSERT_TRUE(AppModelTestAccess::finishActions(*model));
    EXPECT_TRUE(quits.empty());
}

TEST_F(MemoryAlertsTest, ASecondFallWithinTenMinutesStaysSilent)
{
    ASSERT_TRUE(bus.startNotificationServer());
    const auto model = start();
    const auto alerts = alertsOn(*model);
    ticks(*model, 2, 4, kAlmostOut);
    ticks(*model, 6, 100, kGood);  // good for over a minute
    // Critical again about 100 s after the first warning, which is too soon although memory was
    // good in between.
    ticks(*model, 102, 200, kAlmostOut);
    EXPECT_EQ(notificationsOnceThereAre(1).size(), 1u);

    ticks(*model, 202, 300, kGood);
    // The first warning came at 4 s, so 610 s is 606 s later, just past the ten minutes.
    ticks(*model, 610, 614, kAlmostOut);  // a minute of good, and ten minutes on
    const std::vector<QJsonObject> shown = notificationsOnceThereAre(2);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1]["replaces_id"].toInt(), shown[0]["id"].toInt()) << "replaces, never stacks";
}

TEST_F(MemoryAlertsTest, AKillIsReportedInPlaceOfTheWarning)
{
    ASSERT_TRUE(bus.startNotificationServer());
    const auto model = start();
    const auto alerts = alertsOn(*model);
    ticks(*model, 2, 4, kAlmostOut);
    // The numbers are the kills on the whole machine, those under the user's service manager, and
    // those by application unit.
    kills = {OomKills{1, 1, {{"Web Browser", 1}}}};
    ticks(*model, 6, 6, kAlmostOut);
    // A report made while the one before still waits for its id takes that one's
    // place unseen, so the next kill comes once this report is out.
    ASSERT_EQ(notificationsOnceThereAre(2).size(), 2u);
    // No unit is given, so the name has to come from the row that disappears. The row and the live
    // pid are therefore removed before the next tick.
    kills = {OomKills{1, 1, {}}};  // counted under the user's manager, in no unit; the editor's row goes with it
    scanResult.pop_back();
    alive.erase(42);
    ticks(*model, 8, 12, kAlmostOut);

    const std::vector<QJsonObject> shown = notificationsOnceThereAre(3);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1]["summary"].toString(), "Linux closed Web Browser to free memory");
    EXPECT_EQ(shown[2]["summary"].toString(), "Linux closed Editor to free memory");
    // The closed application can no longer be quit, so only the button for Lumora is left.
    EXPECT_EQ(strings(shown[2]["actions"]), (QStringList{"open", "Open Lumora"}));
    EXPECT_EQ(shown[1]["replaces_id"].toInt(), shown[0]["id"].toInt());
    // The reports replace the first notification as well, so the user has a single one on screen.
    EXPECT_EQ(shown[2]["replaces_id"].toInt(), shown[0]["id"].toInt());
}

// The live chain: the kernel's counter read from a file, the user's service
// manager heard on the bus.
TEST_F(MemoryAlertsTest, AUnitTheServiceManagerEndedIsReportedOnceByItsApplication)
{
    ASSERT_TRUE(bus.startNotificationServer());
    FakeUserManager manager(bus.address());
    QTemporaryDir proc;
    // Rewrites the whole file each time; it is flushed and closed when the QFile goes out of
    // scope, before the next tick reads it.
    const auto countKernelKills = [&](int kills) {
        QFile vmstat(proc.filePath(QStringLiteral("vmstat")));
        ASSERT_TRUE(vmstat.open(QIODevice::WriteOnly));
        vmstat.write(QByteArray("pgfault 5\noom_kill ") + QByteArray::number(kills) + '\n');
    };
    // Starts above zero, so that a reader reporting the total instead of the increase would show a
    // notice for these 7 old kills.
    countKernelKills(7);
    const auto nameOf = [](const std::string& id) -> std::string {
        return id == "org.example.WebBrowser" ? "Web Browser" : id == "org.example.Editor" ? "Editor" : "";
    };
    const auto model = start();
    MemoryAlerts alerts(*model, {std::make_unique<OomCounterReader>(
                                     proc.path().toStdString(), "", nameOf,
                                     userManagerEndedUnits(bus.address().toStdString())),
                                 sessionBusNotifier(bus.address().toStdString()),
                                 [this](const ProcessHandle& h) { return alive.count(h.pid) > 0; }});
    // A bus signal sent before the alerts have subscribed would be lost, and the test would then
    // wait in vain.
    ASSERT_TRUE(processEventsUntil([&] { return manager.subscribed(); }));
    double t = 0;
    // Time moves on by 2 s with each check, since the counters are read on ticks and waiting alone
    // would bring no notice.
    const auto tickUntilShown = [&](size_t count) {
        return processEventsUntil([&] {
            t += 2;
            ticks(*model, t, t, kGood);
            return bus.notifications().size() >= count;
        });
    };

    // systemd-oomd ends the browser's scope: no kernel counter moves.
    const QString units = QStringLiteral("/org/freedesktop/systemd1/unit/");
    // In bus paths _2d stands for "-", _2e for "." and _40 for "@". This one is
    // app-gnome-org.example.WebBrowser-4242.scope, whose application id org.example.WebBrowser is
    // what nameOf turns into "Web Browser".
    manager.unitChanged(units + QStringLiteral("app_2dgnome_2dorg_2eexample_2eWebBrowser_2d4242_2escope"),
                        QStringLiteral("org.freedesktop.systemd1.Scope"), QStringLiteral("oom-kill"));
    ASSERT_TRUE(tickUntilShown(1));

    // The kernel kills in the editor's service, and its manager stops the unit.
    countKernelKills(8);
    manager.unitChanged(units + QStringLiteral("app_2dorg_2eexample_2eEditor_40autostart_2eservice"),
                        QStringLiteral("org.freedesktop.systemd1.Service"), QStringLiteral("oom-kill"));
    ASSERT_TRUE(tickUntilShown(2));
    // Ten more ticks give a second report of the same kill time to appear before the count is
    // taken.
    ticks(*model, t + 2, t + 20, kGood);

    const std::vector<QJsonObject> shown = bus.notifications();
    ASSERT_EQ(shown.size(), 2u) << "the manager's word on the kernel's kill is no second report";
    EXPECT_EQ(shown[0]["summary"].toString(), "Linux closed Web Browser to free memory");
    EXPECT_EQ(shown[1]["summary"].toString(), "Linux closed Editor to free memory");
}

// Messages of the lumora.alerts category while a test runs.
class AlertsLog {
public:
    AlertsLog()
    {
        // The list is static and outlives the object, so lines from an earlier log are dropped
        // here.
        lines() = {};
        QLoggingCategory::setFilterRules(QStringLiteral("lumora.alerts.debug=true"));
        // Qt takes a plain function pointer, so the lambda can capture nothing and has to reach
        // the lines through a static function. Messages of other categories are dropped while it
        // is installed.
        previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
            if (QLatin1String(context.category) == QLatin1String("lumora.alerts"))
                lines() << text;
        });
    }
    ~AlertsLog()
    {
        // Restores the earlier handler and the default rules, so that later tests find the
        // category quiet again.
        qInstallMessageHandler(previous_);
        QLoggingCategory::setFilterRules(QString());
    }
    static QStringList& lines()
    {
        static QStringList collected;
        return collected;
    }

private:
    QtMessageHandler previous_ = nullptr;
};

TEST_F(MemoryAlertsTest, TheAlertsCategoryIsQuietByDefaultAndExplainsWhenOn)
{
    // Has to come before the AlertsLog below, which switches the category on.
    EXPECT_FALSE(lcAlerts().isDebugEnabled());
    ASSERT_TRUE(bus.startNotificationServer());
    const auto model = start();
    const auto alerts = alertsOn(*model);
    AlertsLog log;
    ticks(*model, 2, 4, kAlmostOut);
    // The three numbers differ in meaning: 2 kills on the machine, 1 of them under the user's
    // manager, and that one in the browser's unit. The log line checked below spells them out in
    // this order.
    kills = {OomKills{2, 1, {{"Web Browser", 1}}}};
    ticks(*model, 6, 6, kAlmostOut);
    ASSERT_EQ(notificationsOnceThereAre(2).size(), 2u);
    const QString text = AlertsLog::lines().join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("almost out of memory on 2 ticks in a row: warning"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("the warning names the application using the most memory: Web Browser")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("kills counted: 2 on the machine, 1 under the user's service manager, "
                                             "1 in the unit of \"Web Browser\"")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("named by the application units that counted the kills: \"Web Browser\"")))
        << text.toStdString();
}

// On GNOME the settings daemon announces a unit its user manager ended for lack
// of memory; Lumora says only what GNOME does not.
TEST_F(MemoryAlertsTest, WhereGnomeAnnouncesTheUnitsItEndsEachKillHasOneNotice)
{
    ASSERT_TRUE(bus.startNotificationServer());
    FakeUserManager manager(bus.address());
    auto housekeeping = std::make_unique<StandInHousekeeping>(bus.address());
    QTemporaryDir proc;
    const auto countKernelKills = [&](int kills) {
        QFile vmstat(proc.filePath(QStringLiteral("vmstat")));
        ASSERT_TRUE(vmstat.open(QIODevice::WriteOnly));
        vmstat.write(QByteArray("oom_kill ") + QByteArray::number(kills) + '\n');
    };
    countKernelKills(7);
    const auto nameOf = [](const std::string& id) -> std::string {
        return id == "org.example.WebBrowser" ? "Web Browser" : "";
    };
    const auto model = start();
    const std::function<bool()> gnomeAnnounces = desktopAnnouncesUnitKills(bus.address().toStdString());
    // The last service asks whether the desktop announces ended units itself. The alerts built
    // elsewhere in these tests go without it.
    MemoryAlerts alerts(*model, {std::make_unique<OomCounterReader>(
                                     proc.path().toStdString(), "", nameOf,
                                     userManagerEndedUnits(bus.address().toStdString())),
                                 sessionBusNotifier(bus.address().toStdString()),
                                 [this](const ProcessHandle& h) { return alive.count(h.pid) > 0; }, gnomeAnnounces});
    // Both have to be known first: the subscription, so that the unit's end is heard, and the
    // daemon's name, so that it is left to GNOME.
    ASSERT_TRUE(processEventsUntil([&] { return manager.subscribed() && gnomeAnnounces(); }));
    double t = 0;
    const auto tickUntilShown = [&](size_t count) {
        return processEventsUntil([&] {
            t += 2;
            ticks(*model, t, t, kGood);
            return bus.notifications().size() >= count;
        });
    };
    const QString browserScope =
        QStringLiteral("/org/freedesktop/systemd1/unit/app_2dgnome_2dorg_2eexample_2eWebBrowser_2d%1_2escope");

    // systemd-oomd ends the browser's scope: GNOME says so.
    ticks(*model, 2, 4, kGood);
    manager.unitChanged(browserScope.arg(4242), QStringLiteral("org.freedesktop.systemd1.Scope"),
                        QStringLiteral("oom-kill"));
    // The kernel then kills outside the user's manager while the editor ends: only
    // Lumora sees that, and with the machine's count alone it names no application.
    countKernelKills(8);
    // The editor's row disappears at the same time to tempt the alerts into naming it. A kill
    // counted on the machine but not under the user's manager must not be pinned on it.
    scanResult.pop_back();
    alive.erase(42);
    // One notice is expected for two events. The check of its text at the end shows that it
    // belongs to the kernel's kill and not to the browser's scope.
    ASSERT_TRUE(tickUntilShown(1));
    ticks(*model, t + 2, t + 20, kGood);
    // The ticks above used their own end time, so t is moved up to it and the next wait continues
    // from there.
    t += 20;

    // Without GNOME's daemon, a unit's end is Lumora's to tell again.
    housekeeping.reset();
    // The loss of the name reaches the watcher over the bus, so the next unit may end only after
    // it has been noticed.
    ASSERT_TRUE(processEventsUntil([&] { return !gnomeAnnounces(); }));
    // Another instance number makes this a new scope, separate from the one that ended before.
    manager.unitChanged(browserScope.arg(4343), QStringLiteral("org.freedesktop.systemd1.Scope"),
                        QStringLiteral("oom-kill"));
    ASSERT_TRUE(tickUntilShown(2));

    const std::vector<QJsonObject> shown = bus.notifications();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]["summary"].toString(), "Linux closed an application to free memory");
    EXPECT_EQ(shown[1]["summary"].toString(), "Linux closed Web Browser to free memory");
}

TEST_F(MemoryAlertsTest, WatchingInBackgroundIsToldOnceAndItsQuitEndsLumora)
{
    ASSERT_TRUE(bus.startNotificationServer());
    const auto model = start();
    {
        const auto alerts = alertsOn(*model);
        alerts->tellWatchingInBackground();
        const std::vector<QJsonObject> shown = notificationsOnceThereAre(1);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]["summary"].toString(), "Lumora is still watching memory");
        EXPECT_EQ(strings(shown[0]["actions"]), (QStringList{"quit-lumora", "Quit Lumora"}));
        int quitRequested = 0;
        QObject::connect(alerts.get(), &MemoryAlerts::quitRequested, [&] { ++quitRequested; });
        bus.invokeAction(uint(shown[0]["id"].toInt()), "quit-lumora");
        ASSERT_TRUE(processEventsUntil([&] { return quitRequested == 1; }));
        EXPECT_TRUE(quits.empty()) << "no application is quit";
        // The second call on the same object must stay silent, as must the one on a new object
        // further down.
        alerts->tellWatchingInBackground();
    }
    // Also for a later Lumora: the store remembers.
    const auto later = alertsOn(*model);
    later->tellWatchingInBackground();
    // A warning sent after it arrives after it, so the count is settled then.
    ticks(*model, 2, 4, kAlmostOut);
    // Had the message been told again, it would stand in second place here, and the check of the
    // summary would fail.
    const std::vector<QJsonObject> shown = notificationsOnceThereAre(2);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1]["summary"].toString(), "Memory is almost full");
}

TEST_F(MemoryAlertsTest, TheSwitchSilencesItAndIsStored)
{
    ASSERT_TRUE(bus.startNotificationServer());
    const auto model = start();
    {
        // The inner scope ends the first alerts, so the second ones can know the switch only from
        // the store.
        const auto alerts = alertsOn(*model);
        EXPECT_TRUE(alerts->enabled()) << "on by default";
        alerts->setEnabled(false);
    }
    const auto alerts = alertsOn(*model);
    EXPECT_FALSE(alerts->enabled());
    // The first tick reads no kills and the second reads one, so the silence covers a kill as well
    // as the low memory.
    kills = {OomKills{}, OomKills{1, 1, {{"Web Browser", 1}}}};
    // Five critical ticks, enough for a warning if the switch were on.
    ticks(*model, 2, 10, kAlmostOut);
    EXPECT_TRUE(bus.notifications().empty());
    // The model's own saves since then kept the switch in the file.
    EXPECT_EQ(SettingsStore(storeFile()).flag(QStringLiteral("warnWhenMemoryRunsLow")), false);
}

TEST_F(MemoryAlertsTest, WithoutANotificationServiceNothingFailsAndNothingIsRetried)
{
    const auto model = start();
    const auto alerts = alertsOn(*model);
    // The warning falls due on the second of these ticks, while no one on the bus can take it.
    ticks(*model, 2, 10, kAlmostOut);
    ASSERT_TRUE(bus.startNotificationServer());
    // Memory is still short after the server has appeared, yet this is the same fall, and the lost
    // warning must not be sent late.
    ticks(*model, 12, 30, kAlmostOut);
    EXPECT_TRUE(bus.notifications().empty());
}

}  // namespace

namespace {

// A line of one point a minute for the last `minutes` minutes up to `now`.
std::vector<FootprintPoint> minuteLine(double now, int minutes, int64_t from, int64_t perMinute)
{
    // Both ends are included, so 60 minutes give 61 points: the first is 3600 s before now and
    // holds `from`, the last is at now and holds from + 60 * perMinute.
    std::vector<FootprintPoint> points;
    for (int m = 0; m <= minutes; ++m)
        points.push_back({now - 60.0 * (minutes - m), from + m * perMinute, false});
    return points;
}

TEST_F(MemoryAlertsTest, AnAppThatKeepsGrowingWhileMemoryIsShortIsNamedOnceAndItsQuitReachesIt)
{
    ASSERT_TRUE(bus.startNotificationServer());
    scanResult[0].entry = "org.example.Browser.desktop";
    scanResult[1].entry = "org.example.Editor.desktop";
    const auto model = start();
    const auto alerts = alertsOn(*model);
    ASSERT_TRUE(processEventsUntil([&] { return published >= 1; }));
    constexpr int64_t MiB = int64_t(1) << 20;
    const std::vector<AppLine> lines = {
        {"org.example.Browser.desktop", scanResult[0].app, minuteLine(clock, 60, kGiB, 53 * MiB)},
        {"org.example.Editor.desktop", scanResult[1].app, minuteLine(clock, 60, kGiB, 0)},
    };

    AppModelTestAccess::setAppLines(*model, lines);
    EXPECT_TRUE(bus.notifications().empty()) << "memory is fine: nothing to say";

    ticks(*model, 2, 2, 850);  // tight
    AppModelTestAccess::setAppLines(*model, lines);
    const std::vector<QJsonObject> shown = notificationsOnceThereAre(1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["summary"].toString(), "Web Browser keeps growing: 3.1 GB more in the last hour");
    EXPECT_EQ(strings(shown[0]["actions"]), (QStringList{"quit", "Quit Web Browser", "open", "Open Lumora"}));

    bus.invokeAction(uint(shown[0]["id"].toInt()), "quit");
    ASSERT_TRUE(processEventsUntil([&] { return !quits.empty(); }));
    EXPECT_EQ(quits, std::vector<ProcessHandle>{scanResult[0].app});
    // "Open Lumora" opens the dashboard on its detail.
    int opened = 0;
    QObject::connect(alerts.get(), &MemoryAlerts::openRequested, [&] { ++opened; });
    bus.invokeAction(uint(shown[0]["id"].toInt()), "open");
    ASSERT_TRUE(processEventsUntil([&] { return opened == 1; }));
    EXPECT_EQ(model->takeDetailRequest(), "org.example.Browser.desktop");

    // The next minute it still grows, but it was named already: the next
    // notification is the low-memory one, whose "Open Lumora" opens no detail.
    AppModelTestAccess::setAppLines(*model, lines);
    ticks(*model, 4, 6, kAlmostOut);
    const std::vector<QJsonObject> next = notificationsOnceThereAre(2);
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(next[1]["summary"].toString(), "Memory is almost full");
    bus.invokeAction(uint(next[1]["id"].toInt()), "open");
    ASSERT_TRUE(processEventsUntil([&] { return opened == 2; }));
    EXPECT_EQ(model->takeDetailRequest(), "");
}

// It dropped 2 GB half an hour ago and has grown steadily since: over the hour it
// shrank, so the warning says what it grew in the half hour it kept growing.
TEST_F(MemoryAlertsTest, AGrowthAfterADropInTheHourIsToldByTheHalfHourItGrew)
{
    ASSERT_TRUE(bus.startNotificationServer());
    scanResult[0].entry = "org.example.Browser.desktop";
    const auto model = start();
    const auto alerts = alertsOn(*model);
    ASSERT_TRUE(processEventsUntil([&] { return published >= 1; }));
    constexpr int64_t MiB = int64_t(1) << 20;
    std::vector<FootprintPoint> points = minuteLine(clock, 60, kGiB, 40 * MiB);
    for (FootprintPoint& point : points)
        point.bytes += point.time <= clock - 30 * 60 ? 3 * kGiB : -1200 * MiB;
    ASSERT_EQ(AppGrowth::hourChange(points, clock).kind, AppGrowth::HourChange::Kind::shrank);

    ticks(*model, 2, 2, 850);  // tight
    AppModelTestAccess::setAppLines(*model, {{"org.example.Browser.desktop", scanResult[0].app, points}});
    const std::vector<QJsonObject> shown = notificationsOnceThereAre(1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["summary"].toString().toStdString(), "Web Browser keeps growing: 1.1 GB more in the last 29 minute(s)")
        << "(no translator is installed here to write the plural)";
}

TEST_F(MemoryAlertsTest, AlmostOutNamesTheAppThatGrewMostInTheLastHourOverTheHeaviest)
{
    ASSERT_TRUE(bus.startNotificationServer());
    scanResult[0].entry = "org.example.Browser.desktop";
    scanResult[1].entry = "org.example.Editor.desktop";
    const auto model = start();
    const auto alerts = alertsOn(*model);
    ASSERT_TRUE(processEventsUntil([&] { return published >= 1; }));
    constexpr int64_t MiB = int64_t(1) << 20;
    // The editor grew 300 MB in the hour: too little to keep growing, enough to be named.
    AppModelTestAccess::setAppLines(
        *model, {{"org.example.Browser.desktop", scanResult[0].app,
                  minuteLine(clock, 60, scanResult[0].footprint.bytes, 0)},
                 {"org.example.Editor.desktop", scanResult[1].app, minuteLine(clock, 60, kGiB - 300 * MiB, 5 * MiB)}});

    ticks(*model, 2, 4, kAlmostOut);
    const std::vector<QJsonObject> shown = notificationsOnceThereAre(1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["summary"].toString(), "Memory is almost full");
    EXPECT_TRUE(shown[0]["body"].toString().startsWith("Editor is using ")) << shown[0]["body"].toString().toStdString();
    EXPECT_EQ(strings(shown[0]["actions"]), (QStringList{"quit", "Quit Editor", "open", "Open Lumora"}));
}

// Each run is a Lumora started afresh on the same store (a new login, an
// update), with the browser growing while memory is tight, then almost out.
TEST_F(MemoryAlertsTest, AGrowingAppNamedBeforeARestartIsNotNamedAgainWithinSixHours)
{
    ASSERT_TRUE(bus.startNotificationServer());
    scanResult[0].entry = "org.example.Browser.desktop";
    constexpr int64_t MiB = int64_t(1) << 20;
    constexpr double kHour = 3600;
    const std::string growing = "Web Browser keeps growing: 3.1 GB more in the last hour";
    const std::string almostFull = "Memory is almost full";
    const auto runAt = [&](double seconds) {
        clock = kStart + seconds;
        const int scans = published;
        const size_t before = bus.notifications().size();
        const auto model = start();
        const auto alerts = alertsOn(*model);
        processEventsUntil([&] { return published > scans; });
        ticks(*model, seconds, seconds, 850);  // tight
        AppModelTestAccess::setAppLines(
            *model, {{"org.example.Browser.desktop", scanResult[0].app, minuteLine(clock, 60, kGiB, 53 * MiB)}});
        ticks(*model, seconds + 2, seconds + 4, kAlmostOut);
        // The low-memory warning comes last: whatever came before it is in.
        processEventsUntil([&] {
            const auto shown = bus.notifications();
            return shown.size() > before && shown.back()["summary"].toString().toStdString() == almostFull;
        });
        const std::vector<QJsonObject> shown = bus.notifications();
        std::vector<std::string> summaries;
        for (size_t i = before; i < shown.size(); ++i)
            summaries.push_back(shown[i]["summary"].toString().toStdString());
        return summaries;
    };

    using Shown = std::vector<std::string>;
    EXPECT_EQ(runAt(2), (Shown{growing, almostFull}));
    EXPECT_EQ(runAt(2 + 6 * kHour - 60), Shown{almostFull}) << "named within six hours, before the restart";
    EXPECT_EQ(runAt(2 + 6 * kHour), (Shown{growing, almostFull}));
}

}  // namespace
