// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "core/MemorySnapshot.h"
#include "model/MemoryHealth.h"

// A memory reading as the views read it: the counters, and the values every view
// shows worked out once, here, by MemorySnapshot's own rules. Byte counts reach
// QML as its numbers (doubles), exact up to 8 PiB.
class Snapshot {
    Q_GADGET
    QML_VALUE_TYPE(snapshot)
    Q_PROPERTY(double total READ total CONSTANT)
    Q_PROPERTY(double app READ app CONSTANT)
    Q_PROPERTY(double wired READ wired CONSTANT)
    Q_PROPERTY(double compressed READ compressed CONSTANT)
    Q_PROPERTY(double cached READ cached CONSTANT)
    Q_PROPERTY(double swapUsed READ swapUsed CONSTANT)
    Q_PROPERTY(int pressureLevel READ pressureLevel CONSTANT)
    Q_PROPERTY(MemoryHealth::Level health READ health CONSTANT)
    Q_PROPERTY(double usedBytes READ usedBytes CONSTANT)
    Q_PROPERTY(double usedPct READ usedPct CONSTANT)
    Q_PROPERTY(int percent READ percent CONSTANT)  // usedPct rounded, halves away from zero
    Q_PROPERTY(double freeBytes READ freeBytes CONSTANT)

public:
    Snapshot() = default;
    explicit Snapshot(const MemorySnapshot& reading) : reading_(reading) {}

    double total() const { return double(reading_.total); }
    double app() const { return double(reading_.app); }
    double wired() const { return double(reading_.wired); }
    double compressed() const { return double(reading_.compressed); }
    double cached() const { return double(reading_.cached); }
    double swapUsed() const { return double(reading_.swapUsed); }
    int pressureLevel() const { return int(reading_.pressureLevel); }
    MemoryHealth::Level health() const { return MemoryHealth::of(reading_.health()); }
    double usedBytes() const { return double(reading_.usedBytes()); }
    double usedPct() const { return reading_.usedPercent(); }
    int percent() const { return int(reading_.usedPercentRounded()); }
    double freeBytes() const { return double(reading_.freeBytes()); }

    MemorySnapshot reading() const { return reading_; }
    bool operator==(const Snapshot&) const = default;

private:
    MemorySnapshot reading_;
};
