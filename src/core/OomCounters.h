#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Processes ended for lack of memory since the previous reading, by where the
// kernel counted them.
struct OomKills {
    int64_t system = 0;       // anywhere on the machine
    int64_t userManager = 0;  // under the user's own service manager; part of `system`
    // One entry per application unit of the user that counted kills: its
    // application's name, empty when no desktop entry names it. Part of `userManager`.
    struct Unit {
        std::string name;
        int64_t kills = 0;
        bool operator==(const Unit&) const = default;
    };
    std::vector<Unit> units;

    bool operator==(const OomKills&) const = default;
};

// Reads the kill counters; each reading returns what is new since the last one,
// so the first returns nothing. Lives on one thread.
class OomCounterSource {
public:
    virtual ~OomCounterSource() = default;
    virtual OomKills read() = 0;
};
