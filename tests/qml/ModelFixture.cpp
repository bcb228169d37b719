// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModelFixture.h"

#include <QCoreApplication>

#include "support/AppModelTestAccess.h"
#include "support/EventLoop.h"

namespace {

// Drives a real AppModel on a FakeSystem from QML tests. Staging calls convert QML values and push
// them into the model through AppModelTestAccess at once, as the model's own timer is stopped. A
// clean-up runs on another thread, so the test queues steps for it under a mutex and then runs the
// event loop until the model shows their effect. A running clean-up must end before its model is
// replaced or destroyed, because its thread waits on this fixture's queue.
constexpr int64_t kGiB = int64_t(1) << 30;

MemorySnapshot defaultReading()
{
    MemorySnapshot reading;
    reading.total = 16 * kGiB;
    reading.app = 6 * kGiB;
    reading.wired = 2 * kGiB;
    reading.compressed = 1 * kGiB;
    reading.cached = 4 * kGiB;
    return reading;
}

QList<Sample> samplesFrom(const QVariantList& list)
{
    QList<Sample> samples;
    for (const QVariant& item : list) {
        const QVariantMap sample = item.toMap();
        // A missing key reads as 0, and the order of the list is kept.
        samples.append({.date = sample.value(QStringLiteral("date")).toDouble(),
                        .usedPct = sample.value(QStringLiteral("usedPct")).toDouble()});
    }
    return samples;
}

} // namespace

ModelFixture::ModelFixture(QObject* parent) : QObject(parent)
{
    system_.actionTaken = [this] { emit callsChanged(); };
    restart();
}

// The queue, its mutex and its condition variable are declared after model_, so they are destroyed
// before it. A cleaner still waiting then would use them after their end.
ModelFixture::~ModelFixture()
{
    endCleaning();
}

double ModelFixture::now() const
{
    return system_.clock;
}

int ModelFixture::ownId() const
{
    return int(QCoreApplication::applicationPid());
}

// The rows' ids, as QML compares them.
QVariantList ModelFixture::pids(const std::vector<ProcessHandle>& calls)
{
    QVariantList ids;
    for (const ProcessHandle& handle : calls)
        ids.append(handle.pid);
    return ids;
}

// The fake system, with a clean-up that runs as the test tells it.
ModelServices ModelFixture::fakes()
{
    // The counter rises before it is used, so the first model stores in Lumora1.conf and the next
    // in Lumora2.conf. A restarted model therefore never reads what an earlier one saved.
    ModelServices services = system_.services(dir_.filePath(QStringLiteral("Lumora%1.conf").arg(++stores_)));
    services.runCleaner = [this](const std::function<void(double)>& progress) { return runCleaner(progress); };
    return services;
}

void ModelFixture::restart()
{
    // Must come first: it works on model_, which is still the old model here, or null when the
    // constructor calls.
    endCleaning();
    system_.reading = defaultReading();
    system_.scanResult.clear();
    appLines_.clear();
    auto model = std::make_unique<AppModel>(fakes());
    // From here on, ticks come only from read().
    AppModelTestAccess::stopTimer(*model);
    model->setAppsWatched(true);  // as the window does when it shows
    if (!AppModelTestAccess::waitForScans(*model))
        qFatal("the start-up scan did not finish");
    // Delivered now, because a result left in the queue could arrive after listApps() and empty
    // its list.
    QCoreApplication::sendPostedEvents(model.get());  // the start-up scan's (empty) result
    // The signal also comes when a clean-up ends, so only the change to true counts as a call. The
    // lambda reads model_, which is the new model once the swap below is done.
    connect(model.get(), &AppModel::isCleaningChanged, this, [this] {
        if (model_->isCleaning()) {
            ++cleanCalls_;
            emit callsChanged();
        }
    });
    // Views still bound to the old model let go of it before it is deleted.
    std::swap(model_, model);
    // After the swap the local pointer holds the old model, or null the first time, and reset()
    // deletes it only once the bindings have been told.
    emit modelChanged();
    model.reset();
    clearCalls();
}

void ModelFixture::read(const QVariantMap& counters)
{
    // Starts from the defaults each time, so nothing carries over from an earlier read(): passing
    // only "app" leaves wired at 2 GiB.
    MemorySnapshot reading = defaultReading();
    const auto field = [&](const char* name, int64_t& value) {
        const QString key = QString::fromLatin1(name);
        // Testing for the key rather than the value lets a test set a counter to 0.
        if (counters.contains(key))
            value = int64_t(counters.value(key).toDouble());
    };
    field("total", reading.total);
    field("app", reading.app);
    field("wired", reading.wired);
    field("compressed", reading.compressed);
    field("cached", reading.cached);
    field("swapUsed", reading.swapUsed);
    reading.pressureLevel = counters.value(QStringLiteral("pressureLevel"), 1).toInt();
    // Must be set before the tick, whose readMemory service answers from this field.
    system_.reading = reading;
    AppModelTestAccess::tick(*model_);
}

void ModelFixture::listApps(const QVariantList& entries)
{
    system_.scanResult.clear();
    for (const QVariant& item : entries) {
        const QVariantMap entry = item.toMap();
        AppUsage usage;
        usage.id = entry.value(QStringLiteral("id")).toInt();
        usage.name = entry.value(QStringLiteral("name")).toString().toStdString();
        usage.icon = entry.value(QStringLiteral("icon")).toString().toStdString();
        usage.entry = entry.value(QStringLiteral("entry")).toString().toStdString();
        usage.footprint.bytes = int64_t(entry.value(QStringLiteral("bytes")).toDouble());
        usage.footprint.count = entry.value(QStringLiteral("processCount"), 1).toInt();
        // The row's id doubles as its pid, so the recorded calls that pids() returns can be
        // compared with the ids the test listed.
        usage.app.pid = usage.id;
        system_.scanResult.push_back(usage);
    }
    AppModelTestAccess::finishScan(*model_);
}

void ModelFixture::setAppLine(const QString& entry, const QVariantList& points)
{
    // A second call for the same entry replaces its line. The other lines stay in appLines_,
    // because the model's whole history is restored from that list each time.
    std::erase_if(appLines_, [&](const AppLine& line) { return line.entry == entry.toStdString(); });
    AppLine line;
    line.entry = entry.toStdString();
    for (const QVariant& item : points) {
        const QVariantMap point = item.toMap();
        line.points.push_back({.time = point.value(QStringLiteral("date")).toDouble(),
                               .bytes = int64_t(point.value(QStringLiteral("bytes")).toDouble()),
                               .newInstance = point.value(QStringLiteral("newInstance")).toBool()});
    }
    appLines_.push_back(std::move(line));
    AppModelTestAccess::setAppLines(*model_, appLines_);
}

void ModelFixture::setLive(const QVariantList& samples)
{
    AppModelTestAccess::setLive(*model_, samplesFrom(samples));
}

void ModelFixture::setMinutes(const QVariantList& samples)
{
    AppModelTestAccess::setMinutes(*model_, samplesFrom(samples));
}

void ModelFixture::setCleanups(const QVariantList& list)
{
    QList<Cleanup> cleanups;
    for (const QVariant& item : list) {
        const QVariantMap cleanup = item.toMap();
        cleanups.append({.date = cleanup.value(QStringLiteral("date")).toDouble(),
                         .freed = int64_t(cleanup.value(QStringLiteral("freed")).toDouble())});
    }
    AppModelTestAccess::setCleanups(*model_, std::move(cleanups));
}

int64_t ModelFixture::runCleaner(const std::function<void(double)>& progress)
{
    // Runs on the model's clean-up thread until the test ends the clean-up.
    for (;;) {
        std::unique_lock lock(cleanerMutex_);
        // The predicate is checked before sleeping, so a step queued before the cleaner got here
        // isn't missed.
        cleanerWake_.wait(lock, [this] { return !cleanerSteps_.empty(); });
        const CleanerStep step = cleanerSteps_.front();
        cleanerSteps_.pop();
        // Released before the progress callback runs, so the test's thread can queue the next step
        // meanwhile.
        lock.unlock();
        // The type held decides: an int64_t ends the clean-up with that many bytes freed, while a
        // double such as 0.5 is reported as progress and the loop waits again.
        if (const auto* freed = std::get_if<int64_t>(&step))
            return *freed;
        progress(std::get<double>(step));
    }
}

void ModelFixture::tellCleaner(CleanerStep step)
{
    {
        std::lock_guard lock(cleanerMutex_);
        cleanerSteps_.push(step);
    }
    cleanerWake_.notify_one();
}

void ModelFixture::startCleaning()
{
    model_->clean();
    // The fixture's own start is not a press of the button.
    cleanCalls_ = 0;
    emit callsChanged();
}

void ModelFixture::reportProgress(double fraction)
{
    tellCleaner(fraction);
    // Compares exactly, which relies on the model publishing the very fraction it was given.
    processEventsUntil([&] { return model_->progress() == fraction; });
}

void ModelFixture::finishCleaning(double freed)
{
    // The cast picks the variant's int64_t. Left as a double, the number would be taken for
    // progress and the clean-up would go on.
    tellCleaner(int64_t(freed));
    processEventsUntil([&] { return !model_->isCleaning(); });
}

void ModelFixture::endCleaning()
{
    // There is no model yet when the constructor calls restart(), hence the null check.
    if (model_ && model_->isCleaning())
        finishCleaning(0);
}

void ModelFixture::clearCalls()
{
    cleanCalls_ = 0;
    system_.quits.clear();
    system_.forceQuits.clear();
    system_.shows.clear();
    emit callsChanged();
}

