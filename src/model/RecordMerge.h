// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <set>
#include <utility>

// Two versions of one stored list of records, ours and the one in the file,
// which another Lumora sharing the home may have written since we read it:
// their union, each record once by its identity (`keyOf`, also its order).
// The two lists are walked side by side, always taking the record with the
// lower key next, so each list keeps its own order and two lists in key order
// make one; where both hold a record, ours is taken. With nothing new in the
// file the result is our list exactly.
template <typename Record, typename KeyOf>
QList<Record> mergeRecords(const QList<Record>& mine, const QList<Record>& stored, KeyOf keyOf)
{
    using Key = decltype(keyOf(std::declval<const Record&>()));
    std::set<Key> taken;
    for (const Record& record : mine)
        taken.insert(keyOf(record));

    QList<Record> merged;
    merged.reserve(mine.size() + stored.size());
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < mine.size() || j < stored.size()) {
        if (j < stored.size() && taken.contains(keyOf(stored[j]))) {
            ++j;  // ours, or already taken from the file
        } else if (j == stored.size() || (i < mine.size() && keyOf(mine[i]) < keyOf(stored[j]))) {
            merged.append(mine[i++]);
        } else {
            taken.insert(keyOf(stored[j]));
            merged.append(stored[j++]);
        }
    }
    return merged;
}
