// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "model/AppModel.h"
#include "support/AppModelTestAccess.h"
#include "support/EventLoop.h"
#include "support/FakeSystem.h"
#include "model/SettingsStore.h"

// A model on the fake system and a store in a temporary folder; memory is
// 50 % used until a test says otherwise.
class ModelTest : public ::testing::Test, public FakeSystem {
public:
    static constexpr int64_t kTotal = 1000;

    ModelTest()
    {
        reading.total = kTotal;
        reading.app = 500;
    }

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
    ModelServices fakes() { return services(storeFile()); }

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

    int published = 0;  // completed scans

private:
    QTemporaryDir dir_;
    int store_ = 0;
};
