// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemoryAlerts.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/DesktopKillNotices.h"
#include "model/AppModel.h"
#include "model/Logging.h"
#include "ui/shared/Format.h"

namespace {

// Turns the model's signals into desktop notifications, and clicks on those back into requests to
// the model or signals to the application. A tick feeds the detectors for kills and for low
// memory, a finished scan replaces the list they name applications from, and a history update
// looks for applications that keep growing. The notifications share warnedAbout_ and
// detailOffered_, which describe the latest one alone, so whatever shows a notification sets or
// clears both before showing it.
const QString kEnabledKey = QStringLiteral("warnWhenMemoryRunsLow");
const QString kToldWatchingKey = QStringLiteral("toldWatchingInBackground");
// The keys come back unchanged in onAction. "quit" ends the application a warning named,
// "quit-lumora" asks Lumora itself to end, so the two must stay distinct.
const std::string kQuitAction = "quit";
const std::string kOpenAction = "open";
const std::string kQuitLumoraAction = "quit-lumora";

// By desktop-entry id, how much each application that grew in the last hour grew.
std::unordered_map<std::string, int64_t> grewLastHour(const AppHistory& history, double now)
{
    std::unordered_map<std::string, int64_t> grew;
    for (const AppLine& line : history.lines()) {
        // Measured against the caller's now, so the hour ends at the present moment and not at the
        // line's last point.
        const AppGrowth::HourChange change = AppGrowth::hourChange(line.points, now);
        if (change.kind == AppGrowth::HourChange::Kind::grew)
            grew.emplace(line.entry, change.bytes);
    }
    return grew;
}

// What a growth warning says an application grew: its change over the hour, or,
// when it did not grow over the hour (it dropped before it began to grow), its
// rise over the time it kept growing.
AppGrowth::Growth toldGrowth(const AppLine& line, const AppGrowth::Growth& growth, double now)
{
    // Bytes and seconds are returned as a pair from the same source. Up 300 MB over the hour with
    // a steady rise of 200 MB tells 300 MB and the hour's seconds; down 500 MB and then up 200 MB
    // tells the 200 MB and the time that rise took.
    const AppGrowth::HourChange change = AppGrowth::hourChange(line.points, now);
    if (change.kind == AppGrowth::HourChange::Kind::grew && change.bytes >= growth.bytes)
        return {change.bytes, change.seconds};
    return growth;
}

}  // namespace

// With no stored choice the warnings start switched on. The members are initialised in the order
// the class declares them, so services_ already holds isAlive when blame_ takes it from there; the
// parameter has been moved from by then. The model is kept by reference and must outlive this
// object.
MemoryAlerts::MemoryAlerts(AppModel& model, Services services, QObject* parent)
    : QObject(parent),
      model_(model),
      services_(std::move(services)),
      enabled_(model_.store().flag(kEnabledKey).value_or(true)),
      growthWarned_(model_.store(), [&model] { return model.now(); }),
      blame_(services_.isAlive)
{
    // The notifier reports a bare key without saying which notification it belonged to; onAction
    // fills that in from warnedAbout_ and detailOffered_.
    services_.notifier->onAction([this](const std::string& key) { onAction(key); });
    connect(&model_, &AppModel::ticked, this, &MemoryAlerts::onTick);
    connect(&model_, &AppModel::appsChanged, this, &MemoryAlerts::onAppsScanned);
    connect(&model_, &AppModel::appHistoryChanged, this, &MemoryAlerts::onAppHistory);
}

void MemoryAlerts::setEnabled(bool enabled)
{
    // No detector is reset here: switching the warnings back on carries on with what the ticks
    // gathered meanwhile.
    enabled_ = enabled;
    model_.store().setFlag(kEnabledKey, enabled);
}

void MemoryAlerts::onTick()
{
    const double now = model_.now();
    const MemorySnapshot::Health health = model_.snapshot().health();
    // The counters are read even while switched off, so that turning the
    // switch on never reports old kills as new.
    const OomKills kills = killsLeftToLumora(services_.counters->read(), services_.desktopAnnouncesUnitKills());
    // No value means there is no kill to report in this tick. An empty string is a kill whose
    // application has no known name, which reportKill words differently.
    const std::optional<std::string> killed = blame_.onTick(now, kills, scanned_);
    // Asked before the switch is looked at, so the detector sees an unbroken run of ticks. The
    // answer counts for this tick alone; one that goes unshown is not kept for later.
    const bool warnNow = warning_.onTick(now, health);
    for (const std::string& reason : blame_.reasons())
        qCDebug(lcAlerts).noquote() << QString::fromStdString(reason);
    if (!warning_.reason().empty())
        qCDebug(lcAlerts).noquote() << QString::fromStdString(warning_.reason());
    // Leaving here also skips the scan below, so a switched-off Lumora requests none from this
    // tick.
    if (!enabled_) {
        if (killed || warnNow)
            qCDebug(lcAlerts) << "\"Warn When Memory Runs Low\" is off: nothing shown";
        return;
    }
    // Who uses the most, and what a kill ended, need a recent application
    // list even while no window shows one.
    if (health == MemorySnapshot::Health::critical || blame_.wantsScan())
        model_.refreshApps();
    // At most one notification comes out of a tick. A second would overwrite the state that the
    // first one's buttons depend on.
    if (killed) {
        if (warnNow)
            qCDebug(lcAlerts) << "the kill's report takes the warning's place";
        reportKill(*killed);
    } else if (warnNow) {
        warn();
    }
}

void MemoryAlerts::onAppsScanned()
{
    // Stamped with the same clock that onTick passes to blame_, so the age of the list can be
    // measured against a tick.
    scanned_ = {model_.appUsages(), model_.now()};
}

void MemoryAlerts::onAppHistory()
{
    const auto& growth = model_.appGrowth();
    if (growth.empty())
        return;
    if (!enabled_) {
        qCDebug(lcAlerts) << "\"Warn When Memory Runs Low\" is off: no growth warning";
        return;
    }
    const double now = model_.now();
    // Lumora's own process is passed over twice below, as a growing candidate and as the heaviest
    // owner, so a growth warning never offers to quit Lumora.
    const int32_t ownPid = int32_t(QCoreApplication::applicationPid());
    // Growing applications that are listed now, each by its heaviest owner.
    std::vector<GrowthWarning::Candidate> growing;
    for (const auto& [entry, found] : growth) {
        // Later steps lean on both checks. The line is dereferenced again once an entry is chosen,
        // and an entry that is listed under a pid other than Lumora's is sure to give a heaviest
        // owner.
        const AppLine* line = model_.appHistory().line(entry);
        const bool listed = std::ranges::any_of(model_.appUsages(), [&](const AppUsage& app) {
            return app.entry == entry && app.id != ownPid;
        });
        // The candidate carries the figure the user would be told, so the choice between
        // applications rests on the same bytes the notification shows.
        if (line && listed)
            growing.push_back({entry, toldGrowth(*line, found, now).bytes});
        else
            qCDebug(lcAlerts).noquote() << QString::fromStdString(entry) << "keeps growing but is not listed now";
    }
    const MemorySnapshot::Health health = model_.snapshot().health();
    // What an earlier run, or another Lumora on this home, warned about counts too.
    growthWarning_.merge(growthWarned_.stored(), now);
    const std::optional<std::string> entry = growthWarning_.due(now, health, growing);
    if (!entry) {
        if (growing.empty())
            return;
        if (health == MemorySnapshot::Health::good)
            qCDebug(lcAlerts) << "an application keeps growing; memory health is good: no growth warning";
        else
            qCDebug(lcAlerts) << "each growing application was warned about within six hours";
        return;
    }
    // Saved after the merge above, so the write builds on what other runs stored and not on this
    // run's warnings alone.
    growthWarned_.save(growthWarning_.warned());
    // Several listed applications can share one desktop entry. With owners of 300 MB and 900 MB
    // the one of 900 MB is offered for quitting; on a tie the earlier one in the list stays.
    const AppUsage* heaviest = nullptr;
    for (const AppUsage& app : model_.appUsages()) {
        if (app.entry == *entry && app.id != ownPid
            && (!heaviest || app.footprint.bytes > heaviest->footprint.bytes))
            heaviest = &app;
    }
    // Worked out again with the same now, so it matches the figure the candidate was chosen by.
    const AppGrowth::Growth told = toldGrowth(*model_.appHistory().line(*entry), growth.at(*entry), now);
    qCDebug(lcAlerts).noquote() << "the growth warning names" << QString::fromStdString(*entry)
                                << "(pid" << heaviest->id << "), the growing application that grew most:"
                                << told.bytes << "bytes in" << told.seconds << "seconds";
    warnGrowing(*heaviest, told.bytes, told.seconds);
}

void MemoryAlerts::warnGrowing(const AppUsage& app, int64_t grewBytes, double seconds)
{
    const QString name = QString::fromStdString(app.name);
    const QString size = formatBytes(grewBytes);
    // Rounded to the nearest minute, and from 55 on the title speaks of an hour: 3270 seconds are
    // 54.5 minutes, round to 55 and read "in the last hour", while 3240 seconds read as 54
    // minutes.
    const int minutes = int(std::lround(seconds / 60));
    DesktopNotification notification;
    // In one pass, so a "%2" inside an application's name is kept as it is.
    notification.title = (minutes >= 55 ? tr("%1 keeps growing: %2 more in the last hour")
                                        : tr("%1 keeps growing: %2 more in the last %n minute(s)", nullptr, minutes))
                             .arg(name, size)
                             .toStdString();
    notification.actions.emplace_back(kQuitAction, tr("Quit %1").arg(name).toStdString());
    notification.actions.emplace_back(kOpenAction, tr("Open Lumora").toStdString());
    // Both are set before the notification is shown, so a click finds the process to quit and the
    // entry to open.
    warnedAbout_ = app.app;
    detailOffered_ = app.entry;
    services_.notifier->show(notification);
}

void MemoryAlerts::warn()
{
    DesktopNotification notification;
    notification.title = tr("Memory is almost full").toStdString();
    notification.urgent = true;
    const NamedApp named = appToName(scanned_.apps, int32_t(QCoreApplication::applicationPid()),
                                     grewLastHour(model_.appHistory(), model_.now()));
    // Cleared first because there may be no application to name. The notification then has no quit
    // button, and a process from an earlier warning must not linger behind it.
    warnedAbout_.reset();
    detailOffered_.clear();
    if (!named.app)
        qCDebug(lcAlerts) << "no application listed to name in the warning";
    if (named.app) {
        warnedAbout_ = named.app->app;
        const QString name = QString::fromStdString(named.app->name);
        const QString bytes = formatBytes(named.app->footprint.bytes);
        if (named.rule == NamedApp::Rule::grewMost)
            qCDebug(lcAlerts).noquote() << "the warning names the application that grew most in the last hour:"
                                        << name << bytes;
        else
            qCDebug(lcAlerts).noquote() << "the warning names the application using the most memory:" << name
                                        << bytes << "(none grew in the last hour)";
        notification.body = tr("%1 is using %2.").arg(name, bytes).toStdString();
        notification.actions.emplace_back(kQuitAction, tr("Quit %1").arg(name).toStdString());
    }
    notification.actions.emplace_back(kOpenAction, tr("Open Lumora").toStdString());
    services_.notifier->show(notification);
}

void MemoryAlerts::reportKill(const std::string& appName)
{
    // The application is already gone, so there is nothing to quit and no detail to offer.
    warnedAbout_.reset();
    detailOffered_.clear();
    DesktopNotification notification;
    notification.title = (appName.empty() ? tr("Linux closed an application to free memory")
                                          : tr("Linux closed %1 to free memory").arg(QString::fromStdString(appName)))
                             .toStdString();
    notification.actions.emplace_back(kOpenAction, tr("Open Lumora").toStdString());
    services_.notifier->show(notification);
}

void MemoryAlerts::tellWatchingInBackground()
{
    if (model_.store().flag(kToldWatchingKey).value_or(false))
        return;
    // Stored before the notification is shown, so a later call stays silent whether or not the
    // user noticed this one.
    model_.store().setFlag(kToldWatchingKey, true);
    warnedAbout_.reset();
    detailOffered_.clear();
    DesktopNotification notification;
    notification.title = tr("Lumora is still watching memory").toStdString();
    notification.body =
        tr("It will warn you when memory runs low. Open Lumora again to see the details.").toStdString();
    notification.actions.emplace_back(kQuitLumoraAction, tr("Quit Lumora").toStdString());
    services_.notifier->show(notification);
}

bool MemoryAlerts::stillListed(const ProcessHandle& owner) const
{
    const auto& apps = model_.appUsages();
    return std::any_of(apps.begin(), apps.end(), [&](const AppUsage& app) { return app.app == owner; });
}

void MemoryAlerts::onAction(const std::string& key)
{
    // A click on a process that has since left the list matches no other key either, so it does
    // nothing.
    if (key == kQuitAction && warnedAbout_ && stillListed(*warnedAbout_)) {
        model_.quit(warnedAbout_->pid);
    } else if (key == kOpenAction) {
        // The detail is requested before the window is asked for, so the request is already with
        // the model when the window opens.
        if (!detailOffered_.empty())
            model_.requestDetail(QString::fromStdString(detailOffered_));
        emit openRequested();
    } else if (key == kQuitLumoraAction) {
        emit quitRequested();
    }
}
