// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "core/ProcessShares.h"

namespace {

// Tests how ProcessShares spends a limited time budget on reading the memory shares of processes,
// and what footprint it gives those it does not read. A fake reader stands in for the costly read:
// it advances a fake clock by the cost of the read and logs the pid, so both the choice and the
// order of reads can be compared. State carries over from walk to walk inside ProcessShares, so
// most tests walk once to set up known shares and then check a later walk.
constexpr double MiB = 1024 * 1024;

// `status` is what each walk sees for free, while `share` is what a read would reveal. A different
// `start` under the same pid makes it another process.
struct Proc {
    int32_t pid;
    int32_t parent;
    double status;       // MiB: the status footprint
    double share;        // MiB a read gives; below 0: the read fails
    uint64_t start = 1;
    double cost = 0.010;  // seconds a read takes
    bool userManager = false;
};

// `reads` is compared in order, so it fixes the priority as well as the choice. `earned` applies
// only to the second walk.
struct Case {
    const char* name;
    std::vector<Proc> before;  // an earlier walk, which earns what its reads cost
    std::vector<Proc> now;     // the walk looked at
    double earned;             // seconds it adds to the budget
    std::vector<int32_t> reads;
    std::map<int32_t, double> footprints;  // MiB, after the walk looked at
};

std::vector<ProcessRecord> records(const std::vector<Proc>& procs)
{
    std::vector<ProcessRecord> out;
    for (const Proc& p : procs) {
        ProcessRecord r;
        r.handle = {p.pid, p.start, 1000};
        r.parent = p.parent;
        r.statusFootprint = std::llround(p.status * MiB);
        r.userManager = p.userManager;
        out.push_back(r);
    }
    return out;
}

// Walks `procs` once; the fake reader advances the fake clock by each read's
// cost and notes which processes it read, in order.
std::vector<int32_t> walk(ProcessShares& shares, double& clock, const std::vector<Proc>& procs, double earned,
                          std::vector<ProcessRecord>& out)
{
    std::vector<int32_t> reads;
    // Refills the caller's vector, which `update` then completes in place; the footprints are
    // checked there afterwards.
    out = records(procs);
    shares.update(out, earned, [&](const ProcessHandle& h) -> std::optional<int64_t> {
        reads.push_back(h.pid);
        for (const Proc& p : procs) {
            // Pid and start time must both match, so a request with the handle of an earlier
            // process under the same pid gets no share.
            if (p.pid == h.pid && p.start == h.startTime) {
                // Comes before the check for failure: a read that fails takes its time as well.
                clock += p.cost;
                return p.share < 0 ? std::nullopt : std::optional<int64_t>(std::llround(p.share * MiB));
            }
        }
        return std::nullopt;
    });
    return reads;
}

TEST(ProcessSharesTest, ChoosesWhichSharesToReadWithinTheBudget)
{
    // Some reads must happen whatever the budget: new processes, and the relatives of one that
    // started or ended. Others have to fit: with 0.025 earned and 0.010 a read, two are made and
    // the remaining 0.005 does not pay for a third. Without a read the last share follows the
    // status footprint: 60 of 300 is a fifth, so a loss of 150 takes off 30, while a gain of 100
    // is added in full. A share above the status footprint loses no more than the status did: 300
    // - 50 is 250.
    const Case cases[] = {
        {"the first walk reads every process of 1 MiB or more, largest first, whatever the budget",
         {}, {{10, 1, 100, 100}, {11, 1, 300, 60}, {12, 1, 0.5, 0.5}}, 0,
         {11, 10}, {{10, 100}, {11, 60}, {12, 0.5}}},
        {"once the budget is spent, reads stop until later walks earn more",
         {{20, 1, 300, 50}, {21, 1, 200, 50}, {22, 1, 100, 50}}, {{20, 1, 300, 50}, {21, 1, 200, 50}, {22, 1, 100, 50}},
         0.025, {20, 21}, {{20, 50}, {21, 50}, {22, 50}}},
        {"the process whose status footprint moved most goes first",
         {{30, 1, 300, 60}, {31, 1, 100, 100}}, {{30, 1, 300, 60}, {31, 1, 200, 200}}, 0.010,
         {31}, {{30, 60}, {31, 200}}},
        {"between reads the figure follows the status footprint: gains in full, losses in proportion",
         {{30, 1, 300, 60}, {31, 1, 100, 100}}, {{30, 1, 150, 30}, {31, 1, 200, 200}}, 0,
         {}, {{30, 30}, {31, 200}}},
        {"a pid taken by another process is read at once, its former share forgotten",
         {{40, 1, 100, 100}}, {{40, 1, 100, 40, 2}}, 0,
         {40}, {{40, 40}}},
        {"when a process ends, its parent and siblings are read again: their shares grew",
         {{50, 1, 300, 75}, {51, 50, 300, 75}, {52, 50, 300, 75}, {53, 1, 100, 100}},
         {{50, 1, 300, 150}, {52, 50, 300, 150}, {53, 1, 100, 100}}, 0,
         {50, 52}, {{50, 150}, {52, 150}, {53, 100}}},
        {"a fork: the parent is read again with its new children",
         {{60, 1, 300, 300}}, {{60, 1, 300, 100}, {61, 60, 300, 100}, {62, 60, 300, 100}}, 0,
         {60, 61, 62}, {{60, 100}, {61, 100}, {62, 100}}},
        {"a share that cannot be read leaves the status footprint",
         {}, {{70, 1, 100, -1}}, 0,
         {70}, {{70, 100}}},
        {"the user's service manager's children are no family",
         {{80, 1, 2, 2, 1, 0.010, true}, {81, 80, 100, 100}},
         {{80, 1, 2, 2, 1, 0.010, true}, {81, 80, 100, 100}, {82, 80, 50, 50}}, 0,
         {82}, {{81, 100}, {82, 50}}},
        {"a full budget reads even a share that costs more than it holds",
         {{90, 1, 300, 60, 1, 0.080}}, {{90, 1, 300, 60, 1, 0.080}}, 1.0,
         {90}, {{90, 60}}},
        {"reads that must happen spend nothing of the budget",
         {{100, 1, 100, 50}}, {{100, 1, 100, 50}, {101, 1, 100, 100}}, 0.010,
         {101, 100}, {{100, 50}, {101, 100}}},
        {"a share above the status footprint is shared memory, which that footprint cannot follow: read first",
         {{120, 1, 10, 200}, {121, 1, 100, 100}}, {{120, 1, 10, 200}, {121, 1, 100, 100}}, 0.011,
         {120}, {{120, 200}, {121, 100}}},
        {"what a process gives back is anonymous memory: its shared memory stays",
         {{130, 1, 100, 300}}, {{130, 1, 50, 300}}, 0,
         {}, {{130, 250}}},
        {"a large process whose read costs much does not shut out a cheaper one",
         {{110, 1, 2048, 2048, 1, 0.300}, {111, 1, 100, 50}}, {{110, 1, 2048, 2048, 1, 0.300}, {111, 1, 100, 50}},
         0.011, {111}, {{110, 2048}, {111, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double clock = 0;
        // ProcessShares measures the cost of a read on this clock, and the fake reader moves the
        // same variable.
        ProcessShares shares([&clock] { return clock; });
        std::vector<ProcessRecord> out;
        walk(shares, clock, c.before, 0, out);  // reads every share and leaves the budget at 0
        EXPECT_EQ(walk(shares, clock, c.now, c.earned, out), c.reads);
        for (const auto& [pid, mib] : c.footprints) {
            const auto it = std::find_if(out.begin(), out.end(), [pid](const ProcessRecord& r) { return r.handle.pid == pid; });
            ASSERT_NE(it, out.end());
            // The reader rounds with the same call, so the comparison can be exact.
            EXPECT_EQ(it->footprint, std::llround(mib * MiB)) << "pid " << pid;
        }
    }
}

// A refresh that costs more than the full bank runs it into debt, which the
// walks after it pay back in full before the next; the first reads, which
// must happen, spend nothing. Budgets in binary fractions, added up exactly.
TEST(ProcessSharesTest, ARefreshThatCostsMoreThanTheBankIsRepaidByLaterWalks)
{
    double clock = 0;
    // The second argument is the size of the bank, 0.5 s. Process 1 costs 2.0 s to read, four
    // times what the bank can ever hold.
    ProcessShares shares([&clock] { return clock; }, 0.5);
    std::vector<ProcessRecord> out;
    // Process 2 costs only 0.0625, which the balance could pay from the start, but its unchanged
    // share equals its status footprint and no later walk is expected to read it again.
    const std::vector<Proc> procs = {{1, 0, 900, 300, 1, 2.0}, {2, 0, 10, 10, 1, 0.0625}};
    EXPECT_EQ(walk(shares, clock, procs, 0.125, out), (std::vector<int32_t>{1, 2}));
    for (int i = 2; i <= 3; ++i)  // 0.25, 0.375
        EXPECT_EQ(walk(shares, clock, procs, 0.125, out), std::vector<int32_t>{}) << "walk " << i;
    EXPECT_EQ(walk(shares, clock, procs, 0.125, out), std::vector<int32_t>{1});  // full: 0.5, then -1.5
    for (int i = 5; i <= 19; ++i)  // from -1.375 up to 0.375
        EXPECT_EQ(walk(shares, clock, procs, 0.125, out), std::vector<int32_t>{}) << "walk " << i;
    // At 0.125 a walk, the 2.0 s refresh takes sixteen walks to earn back, hence walk 4 and then
    // walk 20.
    EXPECT_EQ(walk(shares, clock, procs, 0.125, out), std::vector<int32_t>{1});  // full again
}

TEST(ProcessSharesTest, SaysHowLongAgoEachShareWasRead)
{
    double clock = 100;
    ProcessShares shares([&clock] { return clock; });
    std::vector<ProcessRecord> out;
    walk(shares, clock, {{1, 0, 100, 50}, {2, 0, 0.5, 0.5}}, 0, out);
    // The second walk earns nothing and reads nothing. The age counts from the end of the first
    // read: counted from its start, it would be 8.010.
    clock += 8;
    walk(shares, clock, {{1, 0, 100, 50}, {2, 0, 0.5, 0.5}}, 0, out);
    ASSERT_TRUE(out[0].shareAge);
    EXPECT_NEAR(*out[0].shareAge, 8.0, 1e-9);
    // Half a MiB is below the size worth reading, so this share was never read and has no age.
    EXPECT_EQ(out[1].shareAge, std::nullopt);
}

}  // namespace
