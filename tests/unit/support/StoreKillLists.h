// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

#include "model/Cleanup.h"
#include "model/Sample.h"

// The two versions of each stored list that store_writer alternates between:
// a full day of minute samples against half a day, five hundred clean-ups
// against three, so that any mix or truncation of the two shows.
inline QList<Sample> storeKillMinutes(int version)
{
    QList<Sample> samples;
    const int count = version == 0 ? 1441 : 720;
    for (int i = 0; i < count; ++i)
        samples.append({757382400.25 + 60.0 * i + version, 20.0 + (i % 61) * 1.25 + version / 3.0});
    return samples;
}

inline QList<Cleanup> storeKillCleanups(int version)
{
    QList<Cleanup> cleanups;
    const int count = version == 0 ? 500 : 3;
    for (int i = 0; i < count; ++i)
        cleanups.append({757382460.5 + 3600.0 * i, (int64_t{i} << 20) + 4096 * version});
    return cleanups;
}
