// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// One point of memory use. `date` is wall-clock seconds since 2001-01-01T00:00:00Z.
struct Sample {
    Q_GADGET
    QML_VALUE_TYPE(sample)
    Q_PROPERTY(double date MEMBER date CONSTANT)
    Q_PROPERTY(double usedPct MEMBER usedPct CONSTANT)

public:
    double date = 0;
    double usedPct = 0;
    bool operator==(const Sample&) const = default;
};
