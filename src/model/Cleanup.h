// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <cstdint>

// One completed clean-up. `date` is wall-clock seconds since 2001-01-01T00:00:00Z.
struct Cleanup {
    Q_GADGET
    QML_VALUE_TYPE(cleanup)
    Q_PROPERTY(double date MEMBER date CONSTANT)
    Q_PROPERTY(double freed READ freedBytes CONSTANT)

public:
    double date = 0;
    int64_t freed = 0;  // bytes
    double freedBytes() const { return double(freed); }  // as a QML number
    bool operator==(const Cleanup&) const = default;
};

// Sum of `freed`; saturates instead of overflowing on absurd stored values.
int64_t totalFreed(const QList<Cleanup>& cleanups);
// Largest `freed`; 0 when there are none.
int64_t bestCleanup(const QList<Cleanup>& cleanups);
