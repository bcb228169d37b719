// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "core/MemorySnapshot.h"

// Memory health as QML names it: MemoryHealth.Good, MemoryHealth.Tight and
// MemoryHealth.Critical, the levels of MemorySnapshot::Health in their order.
// QML reaches an enumeration's values only by capitalised names.
class MemoryHealth : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("MemoryHealth only names the health levels")
public:
    enum Level { Good, Tight, Critical };
    Q_ENUM(Level)

    static constexpr Level of(MemorySnapshot::Health health) { return Level(health); }
};

static_assert(MemoryHealth::of(MemorySnapshot::Health::good) == MemoryHealth::Good);
static_assert(MemoryHealth::of(MemorySnapshot::Health::tight) == MemoryHealth::Tight);
static_assert(MemoryHealth::of(MemorySnapshot::Health::critical) == MemoryHealth::Critical);
