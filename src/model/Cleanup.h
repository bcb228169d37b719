#pragma once

#include <QList>
#include <cstdint>

// One completed clean-up. `date` is wall-clock seconds since 2001-01-01T00:00:00Z.
struct Cleanup {
    double date = 0;
    int64_t freed = 0;  // bytes
    bool operator==(const Cleanup&) const = default;
};

// Sum of `freed`; saturates instead of overflowing on absurd stored values.
int64_t totalFreed(const QList<Cleanup>& cleanups);
// Largest `freed`; 0 when there are none.
int64_t bestCleanup(const QList<Cleanup>& cleanups);
