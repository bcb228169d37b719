// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QList>
#include <chrono>

#include "model/AppModel.h"

// Reaches the model's private loop so tests drive it by hand: ticks, a finished
// scan, and histories put in place as if they had been gathered.
struct AppModelTestAccess {
    static void tick(AppModel& model) { model.onTick(); }
    static void stopTimer(AppModel& model) { model.timer_.stop(); }
    static bool scanning(const AppModel& model) { return model.scanning_; }
    static qsizetype minuteCount(const AppModel& model) { return model.minutes_.size(); }
    [[nodiscard]] static bool waitForScans(AppModel& model) { return model.scans_.waitUntilIdle(std::chrono::seconds(20)); }
    // Every row action sent has run its step.
    [[nodiscard]] static bool finishActions(AppModel& model)
    {
        const bool idle = model.actions_.waitUntilIdle(std::chrono::seconds(20));
        QCoreApplication::processEvents();
        return idle;
    }
    // A scan that found what the model's appsFrom service answers.
    static void finishScan(AppModel& model) { model.publishApps(model.scan_, model.services_.appsFrom({})); }
    static void setLive(AppModel& model, QList<Sample> samples)
    {
        model.live_ = std::move(samples);
        emit model.liveChanged();
    }
    static void setMinutes(AppModel& model, QList<Sample> samples)
    {
        model.minutes_ = std::move(samples);
        emit model.minutesChanged();
    }
    // Applications' lines as if recorded; growth is judged on them at once.
    static void setAppLines(AppModel& model, std::vector<AppLine> lines)
    {
        model.appHistory_.restore(std::move(lines), model.services_.now());
        model.updateGrowth(model.services_.now());
        emit model.appHistoryChanged();
        emit model.appsChanged();
    }
    static void setCleanups(AppModel& model, QList<Cleanup> cleanups)
    {
        model.cleanups_ = std::move(cleanups);
        emit model.cleanupsChanged();
    }
};
