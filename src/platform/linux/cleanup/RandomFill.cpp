// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/cleanup/RandomFill.h"

#include <cstring>

namespace {

// Two 64-bit words side by side in one vector register (SSE2 on every x86-64).
typedef uint64_t Pair __attribute__((vector_size(16)));

uint64_t splitmix64(uint64_t& state)
{
    uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

struct Xoshiro {
    Pair s0, s1, s2, s3;

    explicit Xoshiro(uint64_t& seed)
        : s0{splitmix64(seed), splitmix64(seed)}
        , s1{splitmix64(seed), splitmix64(seed)}
        , s2{splitmix64(seed), splitmix64(seed)}
        , s3{splitmix64(seed), splitmix64(seed)}
    {
    }

    Pair next()
    {
        const Pair result = s0 + s3;
        const Pair t = s1 << 17;
        s2 ^= s0;
        s3 ^= s1;
        s1 ^= s2;
        s0 ^= s3;
        s2 ^= t;
        s3 = (s3 << 45) | (s3 >> 19);
        return result;
    }
};

}  // namespace

// xoshiro256+ in vector registers: two independent generators of two lanes
// each keep the loop free of dependencies, so it runs at about memory speed.
void fillRandom(uint64_t* words, size_t count, uint64_t seed)
{
    Xoshiro a(seed), b(seed);
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const Pair x = a.next();
        const Pair y = b.next();
        std::memcpy(words + i, &x, sizeof x);
        std::memcpy(words + i + 2, &y, sizeof y);
    }
    for (; i < count; ++i)
        words[i] = a.next()[0];
}
