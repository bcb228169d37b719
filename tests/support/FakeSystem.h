// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/AppUsage.h"
#include "core/MemorySnapshot.h"
#include "model/ModelServices.h"

// The system as the model's tests stage it. services() hands a model fakes that
// answer from these fields: the clock, a memory reading, a walk that finds
// `scanResult`, a clean-up that reports it is done and frees nothing. Each row
// action notes the row's handle when its step runs on the model's thread, then
// calls `actionTaken`. A test sets the fields, or replaces a service it needs
// to behave otherwise.
class FakeSystem {
public:
    static constexpr double kStart = 757382400.0;  // 2025-01-01T00:00:00Z

    ModelServices services(const QString& storeFile);

    double clock = kStart;
    MemorySnapshot reading;
    std::atomic<int> walks = 0;
    std::vector<AppUsage> scanResult;
    std::vector<ProcessHandle> quits;
    std::vector<ProcessHandle> forceQuits;
    std::vector<ProcessHandle> shows;
    std::function<void()> actionTaken = [] {};

private:
    AppAction recordIn(std::vector<ProcessHandle>& calls);
};
