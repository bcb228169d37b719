// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <variant>
#include <vector>

#include "model/AppModel.h"
#include "support/FakeSystem.h"

// The real AppModel on fake services, for view tests. A test sets what the fake
// system reports (a memory reading, a scan's applications, a clean-up's progress)
// and the model publishes it by its own rules; the model's actions are recorded.
class ModelFixture : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppModel* model READ model NOTIFY modelChanged)
    Q_PROPERTY(double now READ now CONSTANT)
    Q_PROPERTY(int ownId READ ownId CONSTANT)
    Q_PROPERTY(int cleanCalls READ cleanCalls NOTIFY callsChanged)
    Q_PROPERTY(QVariantList quitCalls READ quitCalls NOTIFY callsChanged)
    Q_PROPERTY(QVariantList forceQuitCalls READ forceQuitCalls NOTIFY callsChanged)
    Q_PROPERTY(QVariantList showCalls READ showCalls NOTIFY callsChanged)

public:
    explicit ModelFixture(QObject* parent = nullptr);
    ~ModelFixture() override;

    AppModel* model() const { return model_.get(); }
    double now() const;
    int ownId() const;
    int cleanCalls() const { return cleanCalls_; }
    QVariantList quitCalls() const { return pids(system_.quits); }
    QVariantList forceQuitCalls() const { return pids(system_.forceQuits); }
    QVariantList showCalls() const { return pids(system_.shows); }

    // A new model on an empty store: no clean-up, no result, nothing recorded.
    Q_INVOKABLE void restart();
    // One tick whose reading is `counters` (total, app, wired, compressed, cached,
    // swapUsed, pressureLevel) over 16 GiB in all, 6 for apps, 2 for the system,
    // 1 compressed, 4 cached, no swap and no pressure.
    Q_INVOKABLE void read(const QVariantMap& counters);
    // A scan that finds these applications ({ id, name, icon, bytes, processCount, entry }),
    // heaviest first as the scanner sorts them.
    Q_INVOKABLE void listApps(const QVariantList& entries);
    // Histories as if gathered: lists of { date, usedPct } and { date, freed }.
    Q_INVOKABLE void setLive(const QVariantList& samples);
    Q_INVOKABLE void setMinutes(const QVariantList& samples);
    Q_INVOKABLE void setCleanups(const QVariantList& cleanups);
    // An application's line as if recorded, under its desktop-entry id:
    // [{ date, bytes, newInstance }], oldest first, dates up to `now`.
    Q_INVOKABLE void setAppLine(const QString& entry, const QVariantList& points);
    // A clean-up that runs until finished: start, report progress, end with a result.
    Q_INVOKABLE void startCleaning();
    Q_INVOKABLE void reportProgress(double fraction);
    Q_INVOKABLE void finishCleaning(double freed);
    Q_INVOKABLE void clearCalls();

signals:
    void modelChanged();
    void callsChanged();

private:
    // What the fake cleaner is told to do next: report a fraction or end with bytes freed.
    using CleanerStep = std::variant<double, int64_t>;
    static QVariantList pids(const std::vector<ProcessHandle>& calls);
    ModelServices fakes();
    int64_t runCleaner(const std::function<void(double)>& progress);
    void tellCleaner(CleanerStep step);
    void endCleaning();

    QTemporaryDir dir_;
    int stores_ = 0;
    FakeSystem system_;
    std::vector<AppLine> appLines_;
    std::unique_ptr<AppModel> model_;

    int cleanCalls_ = 0;

    std::mutex cleanerMutex_;
    std::condition_variable cleanerWake_;
    std::queue<CleanerStep> cleanerSteps_;
};
