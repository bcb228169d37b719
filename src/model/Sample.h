#pragma once

// One point of memory use. `date` is wall-clock seconds since 2001-01-01T00:00:00Z.
struct Sample {
    double date = 0;
    double usedPct = 0;
    bool operator==(const Sample&) const = default;
};
