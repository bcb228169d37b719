#include "platform/linux/RandomFill.h"

namespace {

constexpr int lanes = 4;

uint64_t splitmix64(uint64_t& state)
{
    uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

}  // namespace

// Four independent xoshiro256+ generators side by side: the lanes have no
// dependency on each other, so the compiler keeps them in vector registers and
// the fill runs at close to memory speed.
void fillRandom(uint64_t* words, size_t count, uint64_t seed)
{
    uint64_t s0[lanes], s1[lanes], s2[lanes], s3[lanes];
    for (int lane = 0; lane < lanes; ++lane) {
        s0[lane] = splitmix64(seed);
        s1[lane] = splitmix64(seed);
        s2[lane] = splitmix64(seed);
        s3[lane] = splitmix64(seed);
    }
    size_t i = 0;
    for (; i + lanes <= count; i += lanes) {
        for (int lane = 0; lane < lanes; ++lane) {
            words[i + lane] = s0[lane] + s3[lane];
            const uint64_t t = s1[lane] << 17;
            s2[lane] ^= s0[lane];
            s3[lane] ^= s1[lane];
            s1[lane] ^= s2[lane];
            s0[lane] ^= s3[lane];
            s2[lane] ^= t;
            s3[lane] = rotl(s3[lane], 45);
        }
    }
    for (int lane = 0; i < count; ++i, ++lane)
        words[i] = s0[lane] + s3[lane];
}
