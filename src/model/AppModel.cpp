// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/AppModel.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <utility>
#include <sys/resource.h>

#include "model/AppHistoryCodec.h"
#include "model/HistoryCodec.h"
#include "model/HistoryMerge.h"
#include "model/Logging.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kTickInterval = 2000ms;
constexpr qsizetype kLiveLimit = 150;
using HistoryMerge::kCleanupLimit;
using HistoryMerge::kMinuteSpacing;
using HistoryMerge::kMinutesSpan;
constexpr auto kRefreshAfterQuit = 1500ms;
constexpr auto kRefreshAfterForceQuit = 1000ms;
// How long a quit stays pending: long enough to answer an application's
// "Save changes?", short enough that one cancelled can be asked again.
constexpr double kQuitPendingSeconds = 30;
// Scans run every other tick and take well under a second; one still running
// after 15 ticks (30 s) is stuck in a read that may never return.
constexpr int64_t kScanDeadlineTicks = 15;
const QString kMinutesKey = QStringLiteral("minutes");
const QString kCleanupsKey = QStringLiteral("cleanups");
const QString kAppHistoryKey = QString::fromLatin1(AppHistoryCodec::kStoreKey);
// The minute sample records the applications of a scan at most this old.
constexpr double kFreshScanSeconds = 10;
// While no window shows the list, its scan runs this long before the minute sample.
constexpr double kMinuteScanLead = 6;

// Scans are work nobody waits for. Qt's thread priorities change nothing for
// ordinary (SCHED_OTHER) threads on Linux; the nice value does, and Linux keeps
// it per thread. The scan pool's threads do nothing else, so it is never undone.
void lowerCurrentThreadPriority()
{
    constexpr int kScanNice = 10;
    setpriority(PRIO_PROCESS, 0, kScanNice);
}

void dropOlderThan(QList<Sample>& samples, double cutoff)
{
    samples.removeIf([cutoff](const Sample& sample) { return sample.date < cutoff; });
}

std::optional<QList<Sample>> decode(const QByteArray& blob, const QList<Sample>*)
{
    return HistoryCodec::decodeSamples(blob);
}

std::optional<QList<Cleanup>> decode(const QByteArray& blob, const QList<Cleanup>*)
{
    return HistoryCodec::decodeCleanups(blob);
}

}  // namespace

AppModel::AppModel(ModelServices services, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      store_(services_.storeFile),
      snap_(services_.readMemory())
{
    cleanPool_.setMaxThreadCount(1);
    store_.setMerge(kCleanupsKey, HistoryMerge::cleanupsMerge());
    store_.setMerge(kMinutesKey, HistoryMerge::minutesMerge(services_.now));
    store_.setMerge(kAppHistoryKey, HistoryMerge::appHistoryMerge(services_.now));
    load();
    onTick();
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kTickInterval);
    timer_.callOnTimeout(this, &AppModel::onTick);
    timer_.start();
}

QList<AppEntry> AppModel::apps() const
{
    const qint64 ownPid = QCoreApplication::applicationPid();
    QList<AppEntry> list;
    list.reserve(qsizetype(apps_.size()));
    for (const AppUsage& app : apps_) {
        const auto found = growth_.find(app.entry);
        const AppGrowth::Growth growth = found == growth_.end() ? AppGrowth::Growth{} : found->second;
        list.append(AppEntry{
            .id = app.id,
            .name = QString::fromStdString(app.name),
            .icon = QString::fromStdString(app.icon),
            .bytes = double(app.footprint.bytes),
            .processCount = int(app.footprint.count),
            .isSelf = app.id == ownPid,
            .entry = QString::fromStdString(app.entry),
            .growing = found != growth_.end(),
            .growthBytes = double(growth.bytes),
            .growthSeconds = growth.seconds,
        });
    }
    return list;
}

QList<int> AppModel::quitting() const
{
    QList<int> ids;
    for (const AppUsage& app : apps_) {
        if (std::ranges::find(pendingQuits_, app.app, &PendingQuit::app) != pendingQuits_.end())
            ids.append(app.id);
    }
    return ids;
}

QVariant AppModel::lastFreed() const
{
    return lastFreed_ ? QVariant(qint64(*lastFreed_)) : QVariant();
}

double AppModel::totalFreed() const
{
    return double(::totalFreed(cleanups_));
}

double AppModel::bestCleanup() const
{
    return double(::bestCleanup(cleanups_));
}

QVariantList AppModel::appLine(const QString& entry, double since) const
{
    QVariantList points;
    if (const AppLine* line = appHistory_.line(entry.toStdString())) {
        for (const FootprintPoint& point : line->points) {
            if (point.time >= since)
                points.append(QVariantMap{{QStringLiteral("date"), point.time}, {QStringLiteral("bytes"), double(point.bytes)}});
        }
    }
    return points;
}

QVariantMap AppModel::appTrend(const QString& entry) const
{
    using Kind = AppGrowth::HourChange::Kind;
    AppGrowth::HourChange change;
    if (const AppLine* line = appHistory_.line(entry.toStdString()))
        change = AppGrowth::hourChange(line->points, services_.now());
    const char* kind = change.kind == Kind::grew     ? "grew"
                       : change.kind == Kind::shrank ? "shrank"
                       : change.kind == Kind::steady ? "steady"
                                                     : "unknown";
    return {{QStringLiteral("kind"), QLatin1String(kind)},
            {QStringLiteral("bytes"), double(change.bytes)},
            {QStringLiteral("seconds"), change.seconds}};
}

double AppModel::now() const
{
    return services_.now();
}

void AppModel::requestDetail(const QString& entry)
{
    detailRequest_ = entry;
    emit detailRequested();
}

QString AppModel::takeDetailRequest()
{
    return std::exchange(detailRequest_, QString());
}

void AppModel::onTick()
{
    snap_ = services_.readMemory();
    emit snapChanged();

    const Sample sample{services_.now(), snap_.usedPercent()};
    live_.append(sample);
    if (live_.size() > kLiveLimit)
        live_.remove(0, live_.size() - kLiveLimit);
    emit liveChanged();

    // A clock set back leaves minutes dated ahead of it, which would hold the
    // history back until the clock caught up with them.
    const bool steppedBack =
        minutes_.removeIf([&sample](const Sample& minute) { return minute.date > sample.date; }) > 0;
    if (minutes_.isEmpty() || sample.date - minutes_.last().date >= kMinuteSpacing) {
        minutes_.append(sample);
        dropOlderThan(minutes_, services_.now() - kMinutesSpan);
        const bool recorded = recordApps(sample.date);
        save(minutes_, kMinutesKey);  // writes the applications' history along
        emit minutesChanged();
        if (recorded)
            publishAppHistory(sample.date);
    } else if (steppedBack) {
        emit minutesChanged();
    }

    if (appsWatched_ ? tick_ % 2 == 0 : minuteScanDue(sample.date))
        refreshApps();
    forgetPendingQuits();
    ++tick_;
    emit ticked();
}

void AppModel::load()
{
    if (const auto blob = store_.blob(kCleanupsKey)) {
        if (auto restored = HistoryCodec::decodeCleanups(*blob))
            cleanups_ = std::move(*restored);
        else
            qCDebug(lcStore) << "stored" << kCleanupsKey << "unreadable: starting without them, leaving them stored";
    }
    if (const auto blob = store_.blob(kMinutesKey)) {
        if (auto restored = HistoryCodec::decodeSamples(*blob)) {
            HistoryMerge::keepLastDay(*restored, services_.now());
            minutes_ = std::move(*restored);
        } else {
            qCDebug(lcStore) << "stored" << kMinutesKey << "unreadable: starting without them, leaving them stored";
        }
    }
    loadAppHistory();
    qCDebug(lcStore) << "restored" << cleanups_.size() << "clean-ups," << minutes_.size() << "minutes and"
                     << appHistory_.lines().size() << "application lines";
}

void AppModel::loadAppHistory()
{
    if (!store_.contains(kAppHistoryKey))
        return;
    const auto blob = store_.blob(kAppHistoryKey);
    if (auto lines = blob ? AppHistoryCodec::decode(*blob) : std::nullopt) {
        appHistory_.restore(std::move(*lines), services_.now());
        updateGrowth(services_.now());
        return;
    }
    // Kept where the user can find it; if it cannot be, it stays stored, unchanged, for this run.
    appHistorySaved_ = store_.setAsideBlob(kAppHistoryKey);
    qCDebug(lcStore) << "stored" << kAppHistoryKey << "unreadable: starting without it,"
                     << (appHistorySaved_ ? "set aside" : "leaving it stored");
}

bool AppModel::recordApps(double now)
{
    if (appsScannedAt_ < 0 || std::abs(now - appsScannedAt_) > kFreshScanSeconds)
        return false;
    appHistory_.record(now, apps_);
    if (appHistorySaved_)
        store_.stageBlob(kAppHistoryKey, AppHistoryCodec::encode(appHistory_.lines()));
    return true;
}

void AppModel::publishAppHistory(double now)
{
    // The save merged in the lines other Lumoras on this home recorded.
    if (appHistorySaved_) {
        const std::optional<QByteArray> held = store_.blob(kAppHistoryKey);
        if (held && *held != AppHistoryCodec::encode(appHistory_.lines())) {
            if (auto lines = AppHistoryCodec::decode(*held))
                appHistory_.restore(std::move(*lines), now);
        }
    }
    // Rows learn of a changed mark through this signal: appsChanged stays the
    // mark of a new scan, which the alerts take the list's time from.
    updateGrowth(now);
    emit appHistoryChanged();
}

void AppModel::updateGrowth(double now)
{
    growth_.clear();
    for (const AppLine& line : appHistory_.lines()) {
        if (const auto grown = AppGrowth::keepsGrowing(line.points, now))
            growth_.emplace(line.entry, *grown);
    }
}

bool AppModel::minuteScanDue(double now) const
{
    if (minutes_.isEmpty())
        return false;
    const double scanFrom = minutes_.last().date + kMinuteSpacing - kMinuteScanLead;
    // A scan dated ahead of the clock (set back since) is no scan of this minute.
    return now >= scanFrom && (appsScannedAt_ < scanFrom || appsScannedAt_ > now);
}

template <typename Record>
void AppModel::save(QList<Record>& list, const QString& key)
{
    // A list that cannot be encoded leaves the stored one as it was.
    const auto blob = HistoryCodec::encode(list);
    if (!blob) {
        qCDebug(lcStore) << key << "not saved: a value cannot be written as JSON";
        return;
    }
    store_.setBlob(key, *blob);
    // The store merged in what other Lumoras on this home stored meanwhile.
    const std::optional<QByteArray> held = store_.blob(key);
    if (held && *held != *blob) {
        if (auto merged = decode(*held, &list))
            list = std::move(*merged);
    }
}

void AppModel::refreshApps()
{
    if (scanning_ && tick_ - scanStartTick_ < kScanDeadlineTicks)
        return;
    // Every file the scan reads, the desktop entries and the processes' own,
    // is read on the scan's thread, never here.
    const uint64_t scan = ++scan_;
    scanStartTick_ = tick_;
    scanning_ = scans_.run([this, scan, walk = services_.walkProcesses, appsFrom = services_.appsFrom] {
        lowerCurrentThreadPriority();
        std::vector<AppUsage> apps = appsFrom(walk());
        return std::function<void()>([this, scan, apps = std::move(apps)]() mutable {
            publishApps(scan, std::move(apps));
        });
    });
}

void AppModel::setAppsWatched(bool watched)
{
    const bool shownAgain = watched && !appsWatched_;
    appsWatched_ = watched;
    if (shownAgain)
        refreshApps();
}

void AppModel::publishApps(uint64_t scan, std::vector<AppUsage> apps)
{
    if (scan != scan_)
        return;  // given up as stuck; a newer scan is under way
    apps_ = std::move(apps);
    appsScannedAt_ = services_.now();
    scanning_ = false;
    emit appsChanged();
    forgetPendingQuits();
}

void AppModel::clean()
{
    if (isCleaning_)
        return;
    isCleaning_ = true;
    emit isCleaningChanged();
    progress_ = 0;
    emit progressChanged();
    lastFreed_.reset();
    emit lastFreedChanged();

    // The task only runs the cleaner and posts back: events posted from one
    // thread arrive in order, so every progress value lands before the result.
    cleanPool_.start([this, run = services_.runCleaner] {
        const int64_t freed = run([this](double fraction) {
            QMetaObject::invokeMethod(
                this, [this, fraction] { setProgress(fraction); }, Qt::QueuedConnection);
        });
        QMetaObject::invokeMethod(
            this, [this, freed] { finishCleanup(freed); }, Qt::QueuedConnection);
    });
}

void AppModel::setProgress(double progress)
{
    progress_ = progress;
    emit progressChanged();
}

void AppModel::finishCleanup(int64_t freed)
{
    snap_ = services_.readMemory();
    emit snapChanged();

    cleanups_.append(Cleanup{services_.now(), freed});
    if (cleanups_.size() > kCleanupLimit)
        cleanups_.removeFirst();
    save(cleanups_, kCleanupsKey);
    emit cleanupsChanged();

    // Both fields change before either signal, so views see one change.
    lastFreed_ = freed;
    isCleaning_ = false;
    emit lastFreedChanged();
    emit isCleaningChanged();
}

const AppUsage* AppModel::findApp(int id) const
{
    const auto it = std::ranges::find(apps_, id, &AppUsage::id);
    return it == apps_.end() ? nullptr : &*it;
}

void AppModel::quit(int id)
{
    if (const AppUsage* app = findApp(id)) {
        if (std::ranges::find(pendingQuits_, app->app, &PendingQuit::app) != pendingQuits_.end())
            return;  // asked already; Force Quit stays at hand
        pendingQuits_.push_back({app->app, services_.now()});
        emit quittingChanged();
    }
    endApp(id, services_.quitApp, kRefreshAfterQuit);
}

void AppModel::forgetPendingQuits()
{
    const double now = services_.now();
    const auto forgotten = std::erase_if(pendingQuits_, [&](const PendingQuit& pending) {
        const double age = now - pending.since;
        return age >= kQuitPendingSeconds || age < 0 || std::ranges::find(apps_, pending.app, &AppUsage::app) == apps_.end();
    });
    if (forgotten > 0)
        emit quittingChanged();
}

void AppModel::forceQuit(int id)
{
    endApp(id, services_.forceQuitApp, kRefreshAfterForceQuit);
}

void AppModel::actOn(int id, const AppAction& action)
{
    if (const AppUsage* app = findApp(id))
        actions_.run([action, app = *app] { return action(app); });
}

void AppModel::endApp(int id, const AppAction& end, std::chrono::milliseconds waitBeforeRefresh)
{
    actOn(id, end);
    // The row stays until a scan no longer finds the application; a row already
    // gone from the list still gets the scan that brings the views up to date.
    QTimer::singleShot(waitBeforeRefresh, this, &AppModel::refreshApps);
}

void AppModel::show(int id)
{
    actOn(id, services_.showApp);
}
