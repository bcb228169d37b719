// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "core/MemorySnapshot.h"
#include "model/MemoryHealth.h"

// How each memory health level reads and looks: its verdict, the advice that goes
// with it, its symbol and its colour, all from one table. Palette names the
// colours for the views; the tray icon paints with healthColor.
QColor healthColor(MemorySnapshot::Health health);

// The same table for QML: HealthLevels.verdict(snap.health) and so on.
class HealthLevels : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // "Running smoothly", "Getting full", "Almost out of memory".
    Q_INVOKABLE QString verdict(MemoryHealth::Level level) const;
    // What the user can do about it, one sentence.
    Q_INVOKABLE QString advice(MemoryHealth::Level level) const;
    // The verdict's symbol, a name Symbols knows.
    Q_INVOKABLE QString symbol(MemoryHealth::Level level) const;
    Q_INVOKABLE QColor color(MemoryHealth::Level level) const;
};
