// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/DesktopNotifier.h"
#include "core/GrowthWarning.h"
#include "core/LowMemoryWarning.h"
#include "core/OomBlame.h"
#include "core/OomCounters.h"
#include "model/GrowthWarningStore.h"

class AppModel;

// Speaks up about memory on the desktop: warns once memory is almost out,
// naming the application that grew most in the last hour, else the one using
// the most, says which application Linux closed to free memory, unless the
// desktop says that itself, and, while memory is short, which application
// keeps growing (at most once per application in six hours, across restarts);
// "Open Lumora" on that one opens its detail. Runs on the
// model's tick and minute; the user can turn it off.
class MemoryAlerts : public QObject {
    Q_OBJECT
public:
    struct Services {
        std::unique_ptr<OomCounterSource> counters;
        std::unique_ptr<DesktopNotifier> notifier;
        OomBlame::IsAlive isAlive;
        // True while the desktop announces the units the user's service manager
        // ends for lack of memory; those kills are then left to it.
        std::function<bool()> desktopAnnouncesUnitKills = [] { return false; };
    };

    MemoryAlerts(AppModel& model, Services services, QObject* parent = nullptr);

    // "Warn When Memory Runs Low": on unless the user turned it off; stored.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // The window closed where no tray shows Lumora: says, the first time only
    // (for this user, ever), that Lumora keeps watching, and offers to quit.
    void tellWatchingInBackground();

signals:
    void openRequested();
    void quitRequested();

private:
    void onTick();
    void onAppsScanned();
    void onAppHistory();
    void onAction(const std::string& key);
    bool stillListed(const ProcessHandle& owner) const;
    void warn();
    void reportKill(const std::string& appName);
    void warnGrowing(const AppUsage& app, int64_t grewBytes, double seconds);

    AppModel& model_;
    Services services_;
    bool enabled_;
    LowMemoryWarning warning_;
    GrowthWarning growthWarning_;
    // Whom the growth warning named lately, kept across restarts.
    GrowthWarningStore growthWarned_;
    OomBlame blame_;
    ScannedApps scanned_;
    // The owner process of the application the latest warning offers to quit,
    // by pid and start time: a pid reused by the time the user clicks is not it.
    std::optional<ProcessHandle> warnedAbout_;
    // The desktop entry whose detail the latest notification's "Open Lumora"
    // opens; empty when it opens the dashboard as it was.
    std::string detailOffered_;
};
