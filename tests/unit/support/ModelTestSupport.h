#pragma once

#include <QCoreApplication>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "model/AppModel.h"
#include "support/AppModelTestAccess.h"
#include "support/EventLoop.h"
#include "model/SettingsStore.h"

// A model on fake probes, a fake clock and a store in a temporary folder.
class ModelTest : public ::testing::Test {
public:
    static constexpr double kStart = 757382400.0;  // 2025-01-01T00:00:00Z
    static constexpr int64_t kTotal = 1000;

    QString storeFile() const { return dir_.filePath(QStringLiteral("Lumora%1.conf").arg(store_)); }
    // Later models start from an empty store (for tables of cases).
    void useFreshStore() { ++store_; }
    void store(const QString& key, const QVariant& value) const
    {
        QSettings settings(storeFile(), QSettings::IniFormat);
        settings.setValue(key, value);
    }
    std::optional<QByteArray> stored(const QString& key) const
    {
        return SettingsStore(storeFile()).blob(key);
    }

    // Everything a test does not replace answers at once.
    ModelServices fakes()
    {
        ModelServices services;
        services.now = [this] { return clock; };
        services.readMemory = [this] {
            MemorySnapshot snapshot;
            snapshot.total = kTotal;
            snapshot.app = used;
            return snapshot;
        };
        services.walkProcesses = [this] {
            ++walks;
            return FootprintsByOwner{};
        };
        services.appsFrom = [this](const FootprintsByOwner&) { return scanResult; };
        services.runCleaner = [](const std::function<void(double)>& progress) {
            progress(1.0);
            return int64_t(0);
        };
        services.quitApp = recordIn(quits);
        services.forceQuitApp = recordIn(forceQuits);
        services.showApp = recordIn(shows);
        services.storeFile = storeFile();
        return services;
    }

    // An action that notes its row's handle in `calls` when its step runs.
    AppAction recordIn(std::vector<ProcessHandle>& calls)
    {
        return [&calls](const AppUsage& app) { return [&calls, handle = app.app] { calls.push_back(handle); }; };
    }

    std::unique_ptr<AppModel> start(ModelServices services)
    {
        auto model = std::make_unique<AppModel>(std::move(services));
        AppModelTestAccess::stopTimer(*model);
        QObject::connect(model.get(), &AppModel::appsChanged, [this] { ++published; });
        model->setAppsWatched(true);  // as the window does when it shows
        return model;
    }
    std::unique_ptr<AppModel> start() { return start(fakes()); }

    // Advances the clock to kStart + seconds and runs one tick.
    void tickAt(AppModel& model, double seconds)
    {
        clock = kStart + seconds;
        AppModelTestAccess::tick(model);
    }

    double clock = kStart;
    int64_t used = 500;  // of kTotal: 50 %
    std::atomic<int> walks = 0;
    int published = 0;  // completed scans
    std::vector<AppUsage> scanResult;
    std::vector<ProcessHandle> quits;
    std::vector<ProcessHandle> forceQuits;
    std::vector<ProcessHandle> shows;

private:
    QTemporaryDir dir_;
    int store_ = 0;
};
