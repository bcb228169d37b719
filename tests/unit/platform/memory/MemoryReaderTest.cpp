// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/sysinfo.h>

#include <ostream>
#include <string>

#include "platform/linux/memory/LinuxMemoryReader.h"
#include "core/MemoryReader.h"

// Checks how memory figures are read from procfs and sysfs trees into MemoryCounters and how these
// become a MemorySnapshot with a pressure level. Captured trees go through readFixture and then
// snapshotOf; hand-made counters go to snapshotOf alone, which tests the sums and thresholds apart
// from the parsing; the last test reads the running system. PrintTo makes googletest show named
// fields when counters differ. It stands outside the unnamed namespace because googletest finds it
// by argument-dependent lookup, in the namespace of MemoryCounters.
static void PrintTo(const MemoryCounters& c, std::ostream* out)
{
    // Generic because the optional fields hold both byte counts and averages. The word keeps a
    // value that was not found apart from one that was read as 0.
    const auto optional = [](const auto& value) {
        return value ? std::to_string(*value) : std::string("absent");
    };
    *out << "{memTotal " << c.memTotal << ", memFree " << c.memFree
         << ", memAvailable " << optional(c.memAvailable) << ", anonPages " << c.anonPages
         << ", shmem " << c.shmem << ", activeFile " << c.activeFile << ", inactiveFile "
         << c.inactiveFile << ", kReclaimable " << optional(c.kReclaimable) << ", sReclaimable "
         << c.sReclaimable << ", zswap " << c.zswap << ", zswapped " << c.zswapped << ", zramUsed "
         << c.zramUsed << ", diskSwapUsed " << c.diskSwapUsed << ", someAvg10 "
         << optional(c.someAvg10) << ", fullAvg10 " << optional(c.fullAvg10) << "}";
}

namespace {

// The kernel's "kB" is 1024 bytes. The fixtures' numbers can so be copied as they stand, while the
// counters are in bytes.
constexpr int64_t kB(int64_t kibibytes) { return kibibytes * 1024; }

constexpr uid_t kUid = 1000;  // the user whose slices the fixtures hold

// The fixture folder takes the place of /proc and its sys subfolder that of /sys. A name without a
// folder is allowed: the "no-such-tree" case expects default counters from it, not a failure.
MemoryCounters readFixture(const std::string& name)
{
    const std::string root = std::string(LUMORA_PLATFORM_TESTS "/memory/fixtures") + "/" + name;
    return readMemoryCounters(root.c_str(), (root + "/sys").c_str(), kUid);
}

// One captured tree and what must come of it. Fields a row does not name keep their defaults, 0 or
// absent, and are compared too, so a row also states what must not be found in its tree.
struct FixtureCase {
    const char* name;
    MemoryCounters counters;
    // 1 is normal, 2 a warning and 4 an alarm; there is no 3.
    long pressureLevel;
    // When false, the snapshot must equal a default one instead, as for a tree that yields no
    // MemTotal.
    bool partsAddUp;  // app + wired + compressed + cached + MemFree = MemTotal
};

// The levels can be worked out from a row. pressure-shortage-v2 has 1949707 of 16247560 kB
// available, 12 %, with a full average of 21.37, which gives 4. pressure-shortage-hybrid has 25 %
// available, too much for an alarm, so its some average of 17.84 gives 2. proc-truncated has no
// MemAvailable and a calm average, which leaves 1.
const FixtureCase kFixtureCases[] = {
    {"proc-real",
     {.memTotal = kB(24683536), .memFree = kB(20775244), .memAvailable = kB(21432572),
      .anonPages = kB(2844168), .shmem = kB(12712), .activeFile = kB(438076),
      .inactiveFile = kB(389456), .kReclaimable = kB(97684), .sReclaimable = kB(97684),
      .someAvg10 = 0.0, .fullAvg10 = 0.0},
     1, true},
    {"proc-no-kreclaimable",
     {.memTotal = kB(8038452), .memFree = kB(412336), .memAvailable = kB(5213724),
      .anonPages = kB(2125632), .shmem = kB(203956), .activeFile = kB(2551584),
      .inactiveFile = kB(2204128), .sReclaimable = kB(337492), .diskSwapUsed = kB(12800)},
     1, true},
    {"proc-no-zswap",
     {.memTotal = kB(16247560), .memFree = kB(1203344), .memAvailable = kB(7204112),
      .anonPages = kB(6933220), .shmem = kB(812440), .activeFile = kB(4102332),
      .inactiveFile = kB(2480756), .kReclaimable = kB(498612), .sReclaimable = kB(431980),
      .diskSwapUsed = kB(524288), .someAvg10 = 12.34, .fullAvg10 = 3.10},
     1, true},  // stalls, but 44 % available
    {"proc-zram-and-disk",  // zram0 is swap, zram1 is not: both hold RAM
     {.memTotal = kB(32594452), .memFree = kB(2876540), .memAvailable = kB(9120332),
      .anonPages = kB(17203448), .shmem = kB(1502388), .activeFile = kB(3204556),
      .inactiveFile = kB(2950212), .kReclaimable = kB(612340), .sReclaimable = kB(501228),
      .zramUsed = 2516582400 + 23068672, .diskSwapUsed = kB(262144 + 4096),
      .someAvg10 = 31.02, .fullAvg10 = 10.0},
     2, true},  // 28 % available: short enough for waits to warn, not for stalls to alarm
    {"proc-no-psi",  // MemAvailable just under 5 % of MemTotal
     {.memTotal = kB(8029532), .memFree = kB(160212), .memAvailable = kB(380112),
      .anonPages = kB(6402880), .shmem = kB(301224), .activeFile = kB(240560),
      .inactiveFile = kB(198344), .kReclaimable = kB(101220), .sReclaimable = kB(88120),
      .zswap = kB(254012), .zswapped = kB(901232), .diskSwapUsed = kB(1048576)},
     4, true},
    {"proc-no-trailing-newline",
     {.memTotal = kB(4000000), .memFree = kB(1000000), .memAvailable = kB(2000000),
      .anonPages = kB(1500000), .shmem = kB(100000), .activeFile = kB(500000),
      .inactiveFile = kB(400000), .kReclaimable = kB(100000), .sReclaimable = kB(80000),
      .zswap = kB(1024), .zswapped = kB(4096), .zramUsed = 8192, .diskSwapUsed = kB(65536),
      .someAvg10 = 12.0, .fullAvg10 = 11.0},
     1, true},  // stalls, but half of memory available
    {"proc-truncated",
     {.memTotal = kB(4000000), .memFree = kB(1000000), .someAvg10 = 0.0},
     1, true},
    {"proc-junk-lines",
     {.memTotal = kB(2000000), .memFree = kB(500000), .anonPages = kB(700000),
      .activeFile = kB(250000), .inactiveFile = kB(150000), .kReclaimable = kB(50000),
      .zramUsed = 2048, .diskSwapUsed = kB(4096), .someAvg10 = 2.5},
     1, true},
    // A 48 MB memory-limited group thrashing on a machine with 93 % available:
    // the machine-wide averages stall (some 34.71, full 18.95); on cgroup v2
    // the user's own slice is read and is calm, another user's stalls.
    {"pressure-limited-group-v2",
     {.memTotal = kB(24683536), .memFree = kB(21904312), .memAvailable = kB(22985120),
      .anonPages = kB(1301204), .shmem = kB(14880), .activeFile = kB(402312),
      .inactiveFile = kB(611932), .kReclaimable = kB(101224), .sReclaimable = kB(97684),
      .someAvg10 = 0.0, .fullAvg10 = 0.0},
     1, true},
    // cgroup v1 has no pressure per group: the machine's stalls are read, and
    // do not count while memory is plentiful.
    {"pressure-limited-group-v1",
     {.memTotal = kB(24683536), .memFree = kB(21904312), .memAvailable = kB(22985120),
      .anonPages = kB(1301204), .shmem = kB(14880), .activeFile = kB(402312),
      .inactiveFile = kB(611932), .kReclaimable = kB(101224), .sReclaimable = kB(97684),
      .someAvg10 = 34.71, .fullAvg10 = 18.95},
     1, true},
    // 12 % available and the user's slice stalls.
    {"pressure-shortage-v2",
     {.memTotal = kB(16247560), .memFree = kB(301220), .memAvailable = kB(1949707),
      .anonPages = kB(12733480), .shmem = kB(612044), .activeFile = kB(712440),
      .inactiveFile = kB(520112), .kReclaimable = kB(198220), .sReclaimable = kB(97684),
      .someAvg10 = 41.50, .fullAvg10 = 21.37},
     4, true},
    // v1 controllers with v2 mounted at unified/: the slice there; 25 % available.
    {"pressure-shortage-hybrid",
     {.memTotal = kB(8038452), .memFree = kB(402112), .memAvailable = kB(2009613),
      .anonPages = kB(5322104), .shmem = kB(210332), .activeFile = kB(802112),
      .inactiveFile = kB(701220), .kReclaimable = kB(120440), .sReclaimable = kB(97684),
      .someAvg10 = 17.84, .fullAvg10 = 5.02},
     2, true},
    {"proc-empty", {}, 1, false},
    {"no-such-tree", {}, 1, false},
};

TEST(MemoryReaderTest, ReadsCountersFromCapturedTrees)
{
    for (const FixtureCase& c : kFixtureCases) {
        // Adds the tree's name to any failure in this pass, since the checks below look the same
        // for all rows.
        SCOPED_TRACE(c.name);
        const MemoryCounters counters = readFixture(c.name);
        EXPECT_EQ(counters, c.counters);

        const MemorySnapshot snap = MemoryReader::snapshotOf(counters);
        EXPECT_EQ(snap.pressureLevel, c.pressureLevel);
        // Wired is what the other parts leave over, so the sum comes out exact. In proc-truncated
        // nothing but MemTotal and MemFree was read, and the remaining 3000000 kB are all wired. A
        // new fixture whose parts exceed MemTotal − MemFree would fail here, because wired stops
        // at 0.
        if (c.partsAddUp)
            EXPECT_EQ(snap.app + snap.wired + snap.compressed + snap.cached + counters.memFree, snap.total);
        else
            EXPECT_EQ(snap, MemorySnapshot{});
    }
}

TEST(MemoryReaderTest, SnapshotFromZramAndDiskSwap)
{
    MemorySnapshot expected;
    expected.total = kB(32594452);
    expected.app = kB(17203448 + 1502388);  // AnonPages + Shmem
    // KReclaimable is taken, not SReclaimable, which is 501228 kB in this tree; using the wrong
    // one would shift both cached and wired by 111112 kB.
    expected.cached = kB(3204556 + 2950212 + 612340);  // Active(file) + Inactive(file) + KReclaimable
    // Already in bytes, unlike the values from /proc, so kB is not applied.
    expected.compressed = 2516582400 + 23068672;  // mem_used_total of zram0 and zram1
    // What the other parts leave of the memory in use, worked out from the fixture:
    // MemTotal 32594452 − MemFree 2876540 = 29717912 kB in use;
    // less AnonPages 17203448 + Shmem 1502388 = 18705836 kB,
    // less Active(file) 3204556 + Inactive(file) 2950212 + KReclaimable 612340 = 6767108 kB,
    // leaves 4244968 kB = 4346847232 bytes; less the zram pools' 2539651072 bytes:
    expected.wired = 1'807'196'160;
    // The tree has no zswapped pages, so nothing is taken off. Swap on zram is left out, since its
    // RAM is counted as compressed.
    expected.swapUsed = kB(262144 + 4096);  // the two disk areas of /proc/swaps
    expected.pressureLevel = 2;
    EXPECT_EQ(MemoryReader::snapshotOf(readFixture("proc-zram-and-disk")), expected);
}

TEST(MemoryReaderTest, BreakdownFromCounters)
{
    // The counters are small round numbers, so the parts can be checked by hand; those a case does
    // not name stay 0 or absent.
    struct Case {
        const char* what;
        MemoryCounters counters;
        int64_t app, cached, compressed, wired, swapUsed;
    };
    // In the first case app is 300 + 50 = 350, cached 120 + 80 + 40 = 240, compressed 20 + 10 =
    // 30, and wired the rest: 1000 − 100 − 350 − 240 − 30 = 280. In the third the parts take 600
    // of the 500 in use, so wired would be −100 and becomes 0. Swap is the disk areas less what
    // zswap holds: 500 − 300 = 200, and 500 − 700 becomes 0.
    const Case cases[] = {
        {.what = "KReclaimable counts as cache",
         .counters = {.memTotal = 1000, .memFree = 100, .anonPages = 300, .shmem = 50, .activeFile = 120,
                      .inactiveFile = 80, .kReclaimable = 40, .sReclaimable = 30, .zswap = 20, .zramUsed = 10},
         .app = 350, .cached = 240, .compressed = 30, .wired = 280, .swapUsed = 0},
        {.what = "SReclaimable stands in for a missing KReclaimable",
         .counters = {.memTotal = 1000, .memFree = 100, .activeFile = 100, .sReclaimable = 30},
         .app = 0, .cached = 130, .compressed = 0, .wired = 770, .swapUsed = 0},
        {.what = "wired floors at 0 when the parts exceed MemTotal − MemFree",
         .counters = {.memTotal = 1000, .memFree = 500, .anonPages = 400, .activeFile = 200},
         .app = 400, .cached = 200, .compressed = 0, .wired = 0, .swapUsed = 0},
        {.what = "zswap's swapped-out pages sit in RAM, not on disk",
         .counters = {.memTotal = 1000, .zswapped = 300, .diskSwapUsed = 500},
         .app = 0, .cached = 0, .compressed = 0, .wired = 1000, .swapUsed = 200},
        {.what = "swap used floors at 0 when zswap holds more than the disk areas",
         .counters = {.memTotal = 1000, .zswapped = 700, .diskSwapUsed = 500},
         .app = 0, .cached = 0, .compressed = 0, .wired = 1000, .swapUsed = 0},
        {.what = "no MemTotal: no breakdown, swap still read",
         .counters = {.memFree = 100, .anonPages = 300, .activeFile = 100, .zramUsed = 10, .diskSwapUsed = 500},
         .app = 0, .cached = 0, .compressed = 0, .wired = 0, .swapUsed = 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MemorySnapshot snap = MemoryReader::snapshotOf(c.counters);
        // The total is passed through even when it is 0. In that last case the parts must be 0 as
        // well, although anonPages is 300.
        EXPECT_EQ(snap.total, c.counters.memTotal);
        EXPECT_EQ(snap.app, c.app);
        EXPECT_EQ(snap.cached, c.cached);
        EXPECT_EQ(snap.compressed, c.compressed);
        EXPECT_EQ(snap.wired, c.wired);
        EXPECT_EQ(snap.swapUsed, c.swapUsed);
    }
}

TEST(MemoryReaderTest, PressureLevelFromStallsAndAvailableMemory)
{
    struct Case {
        // Absent means that the system offers no pressure figures, which is not the same as 0.0, a
        // calm reading.
        std::optional<double> some, full;
        std::optional<int64_t> available;
        int64_t total;
        long level;
    };
    // The rows fix both sides of each threshold. Level 4 needs less than 5 % available, or less
    // than 20 % with full at 10 or more. Level 2 needs less than 10 %, or less than 30 % with some
    // at 10 or more. The rest is 1. The shares are strict and the averages inclusive: with both
    // averages at 10, 200 of 1000 gives 2 and 199 gives 4.
    const Case cases[] = {
        {.some = 0.0, .full = 0.0, .available = 500, .total = 1000, .level = 1},
        // stalls with memory to spare: a group inside its own limit, not the machine
        {.some = 60.0, .full = 40.0, .available = 940, .total = 1000, .level = 1},
        {.some = 10.0, .full = 10.0, .available = 300, .total = 1000, .level = 1},  // exactly 30 % available
        {.some = 10.0, .full = 9.99, .available = 299, .total = 1000, .level = 2},  // some at 10, under 30 %
        {.some = 9.99, .full = 9.99, .available = 150, .total = 1000, .level = 1},
        {.some = 10.0, .full = 10.0, .available = 200, .total = 1000, .level = 2},  // exactly 20 %: warns only
        {.some = 10.0, .full = 10.0, .available = 199, .total = 1000, .level = 4},  // full at 10, under 20 %
        {.some = 10.0, .full = 9.99, .available = 150, .total = 1000, .level = 2},
        {.some = 0.0, .full = 0.0, .available = 100, .total = 1000, .level = 1},  // exactly 10 % available
        {.some = 0.0, .full = 0.0, .available = 99, .total = 1000, .level = 2},  // under 10 %
        {.some = 0.0, .full = 0.0, .available = 50, .total = 1000, .level = 2},  // exactly 5 %
        {.some = 0.0, .full = 0.0, .available = 49, .total = 1000, .level = 4},  // under 5 %
        // without PSI, MemAvailable alone
        {.some = {}, .full = {}, .available = 49, .total = 1000, .level = 4},
        {.some = {}, .full = {}, .available = 99, .total = 1000, .level = 2},
        {.some = {}, .full = {}, .available = 500, .total = 1000, .level = 1},
        // without MemAvailable, stalls cannot tell a short machine from a limited group
        {.some = 50.0, .full = 50.0, .available = {}, .total = 1000, .level = 1},
        {.some = {}, .full = {}, .available = {}, .total = 1000, .level = 1},  // neither source: normal
        // no MemTotal: the MemAvailable rules cannot apply
        {.some = {}, .full = {}, .available = 0, .total = 0, .level = 1},
    };
    for (const Case& c : cases) {
        // New for each row, so no value is carried over. Only the four inputs of the level are
        // set, and the breakdown fields stay at their defaults.
        MemoryCounters counters;
        counters.someAvg10 = c.some;
        counters.fullAvg10 = c.full;
        counters.memAvailable = c.available;
        counters.memTotal = c.total;
        // In the failure text −1 stands for an absent value, as no real reading is negative.
        EXPECT_EQ(MemoryReader::snapshotOf(counters).pressureLevel, c.level)
            << "some " << c.some.value_or(-1) << " full " << c.full.value_or(-1) << " available "
            << c.available.value_or(-1) << " of " << c.total;
    }
}

TEST(MemoryReaderTest, ReadsTheLiveSystem)
{
    // The word struct is needed because a function has the same name as the type.
    struct sysinfo info {};
    ASSERT_EQ(sysinfo(&info), 0);
    const MemorySnapshot snap = MemoryReader::read();
    // totalram counts units of mem_unit bytes. It is widened before the multiplication, so the
    // product does not overflow where unsigned long has 32 bits.
    EXPECT_EQ(snap.total, static_cast<int64_t>(info.totalram) * info.mem_unit);
    // The test process has anonymous pages of its own, so this cannot be 0 on a running system.
    EXPECT_GT(snap.app, 0);
    // Memory use changes from one moment to the next, so the parts are held to a bound and not to
    // exact values.
    EXPECT_LE(snap.usedBytes() + snap.cached, snap.total);
    // sysconf returns −1 on failure, so the comparison below would not by itself rule out a −1 on
    // both sides.
    EXPECT_GT(MemoryReader::pageSize(), 0);
    EXPECT_EQ(MemoryReader::pageSize(), sysconf(_SC_PAGESIZE));
}

}  // namespace
