// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/AppEntry.h"
#include "model/Cleanup.h"
#include "model/DetachedTasks.h"
#include "model/ModelServices.h"
#include "model/Sample.h"
#include "model/SettingsStore.h"
#include "model/Snapshot.h"
#include "core/AppGrowth.h"
#include "core/AppHistory.h"
#include "core/AppUsage.h"
#include "core/MemorySnapshot.h"

// The one model of the application: live memory state, the histories, the
// application list and the clean-up. Lives on the GUI thread; every field is
// written there. Construction runs the first tick and starts the 2-second timer.
class AppModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the one model; views receive it.")
    Q_PROPERTY(Snapshot snap READ snap NOTIFY snapChanged)
    Q_PROPERTY(QList<Sample> live READ live NOTIFY liveChanged)
    Q_PROPERTY(QList<Sample> minutes READ minutes NOTIFY minutesChanged)
    Q_PROPERTY(QList<AppEntry> apps READ apps NOTIFY appsChanged)
    Q_PROPERTY(QList<Cleanup> cleanups READ cleanups NOTIFY cleanupsChanged)
    Q_PROPERTY(bool isCleaning READ isCleaning NOTIFY isCleaningChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(QVariant lastFreed READ lastFreed NOTIFY lastFreedChanged)
    Q_PROPERTY(double totalFreed READ totalFreed NOTIFY cleanupsChanged)
    Q_PROPERTY(double bestCleanup READ bestCleanup NOTIFY cleanupsChanged)
    Q_PROPERTY(QList<int> quitting READ quitting NOTIFY quittingChanged)

public:
    explicit AppModel(ModelServices services, QObject* parent = nullptr);

    Snapshot snap() const { return Snapshot(snap_); }
    QList<Sample> live() const { return live_; }
    QList<Sample> minutes() const { return minutes_; }
    QList<AppEntry> apps() const;
    QList<Cleanup> cleanups() const { return cleanups_; }
    bool isCleaning() const { return isCleaning_; }
    double progress() const { return progress_; }
    QVariant lastFreed() const;  // invalid (undefined in QML) when absent
    double totalFreed() const;  // bytes, as a QML number
    double bestCleanup() const;
    // Ids of the rows whose application was asked to quit and still runs. Quit
    // does not ask one of them again until it has left the list or a while has
    // passed, so an application that asks to save shows one dialog.
    QList<int> quitting() const;

    // Frees memory in the background; ignored while a clean-up runs.
    Q_INVOKABLE void clean();
    // Act on the current `apps` entry with this id; nothing when there is none,
    // but a quit or force quit still refreshes the list after its wait.
    Q_INVOKABLE void quit(int id);
    Q_INVOKABLE void forceQuit(int id);
    Q_INVOKABLE void show(int id);
    // The line of the application with this desktop-entry id from `since` on:
    // [{ date, bytes }], oldest first; empty when it has none.
    Q_INVOKABLE QVariantList appLine(const QString& entry, double since) const;
    // Its change over the last hour: { kind: "grew", "shrank", "steady" or
    // "unknown", bytes (negative when it shrank), seconds }.
    Q_INVOKABLE QVariantMap appTrend(const QString& entry) const;
    // The model's clock: seconds since 2001-01-01T00:00:00Z.
    Q_INVOKABLE double now() const;
    // Asks the dashboard to open the detail of the application with this
    // desktop-entry id: the dashboard on screen, else the next one to open.
    Q_INVOKABLE void requestDetail(const QString& entry);
    // The entry asked for and not yet opened, forgotten once taken; empty for none.
    Q_INVOKABLE QString takeDetailRequest();

    // The latest reading and application list, for C++ readers.
    const MemorySnapshot& snapshot() const { return snap_; }
    const std::vector<AppUsage>& appUsages() const { return apps_; }
    // Each application's footprint a minute at a time, for the last 24 hours.
    const AppHistory& appHistory() const { return appHistory_; }
    // The applications that keep growing, by desktop-entry id, as of the last minute.
    const std::unordered_map<std::string, AppGrowth::Growth>& appGrowth() const { return growth_; }
    // The user's settings file: one in-memory state per file, so everything
    // Lumora stores goes through this one store.
    SettingsStore& store() { return store_; }

    // Starts one process scan unless one is in flight. A scan still running
    // after a few ticks is taken for stuck: it is given up and a new one starts.
    void refreshApps();
    // Whether a window on screen shows the application list; none does at first.
    // While none does, ticks start no process scan, by far the costliest part of
    // watching; the first window to show the list gets a scan at once.
    // While none does, a scan still runs once a minute, just before the minute
    // sample, so the applications' history goes on.
    void setAppsWatched(bool watched);

signals:
    void snapChanged();
    void liveChanged();
    void minutesChanged();
    void appsChanged();
    void cleanupsChanged();
    void isCleaningChanged();
    void progressChanged();
    void lastFreedChanged();
    void quittingChanged();
    // A minute of the applications' history was recorded; growth marks may have changed.
    void appHistoryChanged();
    // A detail was asked for: takeDetailRequest() says whose.
    void detailRequested();
    // The end of each 2-second tick, after its fields were published.
    void ticked();

private:
    friend struct AppModelTestAccess;  // lets tests run ticks by hand

    void onTick();
    void load();
    // Stores the list, then sets it to what the store holds: merged with what
    // other Lumoras sharing the file stored.
    template <typename Record>
    void save(QList<Record>& list, const QString& key);
    void publishApps(uint64_t scan, std::vector<AppUsage> apps);
    void loadAppHistory();
    // Records a minute of the applications' history and stages it to be saved
    // with the minutes; false when the last scan is too old to record.
    bool recordApps(double now);
    // Takes the saved history as merged with other Lumoras' and marks growth.
    void publishAppHistory(double now);
    void updateGrowth(double now);
    bool minuteScanDue(double now) const;
    void setProgress(double progress);
    void finishCleanup(int64_t freed);
    const AppUsage* findApp(int id) const;
    void actOn(int id, const AppAction& action);
    void endApp(int id, const AppAction& end, std::chrono::milliseconds waitBeforeRefresh);
    // Forgets the pending quits of applications no longer listed, and those
    // asked long enough ago that the user may want to ask again.
    void forgetPendingQuits();

    ModelServices services_;
    SettingsStore store_;

    MemorySnapshot snap_;
    QList<Sample> live_;
    QList<Sample> minutes_;
    std::vector<AppUsage> apps_;
    double appsScannedAt_ = -1;  // model clock; negative before the first scan
    AppHistory appHistory_;
    std::unordered_map<std::string, AppGrowth::Growth> growth_;  // by entry, as of the last record
    bool appHistorySaved_ = true;  // false when an unreadable stored history could not be set aside
    QString detailRequest_;  // by desktop-entry id; empty for none
    QList<Cleanup> cleanups_;
    bool isCleaning_ = false;
    double progress_ = 0;
    std::optional<int64_t> lastFreed_;
    struct PendingQuit {
        ProcessHandle app;
        double since = 0;  // the model's clock
    };
    std::vector<PendingQuit> pendingQuits_;

    QTimer timer_;
    int64_t tick_ = 0;
    bool scanning_ = false;
    uint64_t scan_ = 0;  // the number of the latest scan; a late result of an older one is dropped
    int64_t scanStartTick_ = 0;
    bool appsWatched_ = false;

    // Declared last so that they are destroyed first: the clean-up is waited
    // for; a scan or an action gets a moment, then its result is dropped.
    DetachedTasks scans_{this};
    DetachedTasks actions_{this};
    QThreadPool cleanPool_;
};
