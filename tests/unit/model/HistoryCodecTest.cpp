// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "model/HistoryCodec.h"

namespace {

using HistoryCodec::decodeCleanups;
using HistoryCodec::decodeSamples;
using HistoryCodec::encode;

// Pins down the JSON text in which samples and clean-ups are stored, in both directions. Encoding
// gives compact text, or nothing if a number is not finite. Decoding accepts members in any order
// and skips unknown ones, but a single bad element, or too large a blob, refuses the whole list.
// The tests go from exact text through round trips to long tables of accepted and rejected input.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

TEST(HistoryCodecTest, WritesTheCompactStoredForm)
{
    EXPECT_EQ(encode(QList<Sample>{{757382400.5, 62.5}}), "[{\"date\":757382400.5,\"usedPct\":62.5}]");
    EXPECT_EQ(encode(QList<Cleanup>{{757382460.25, 1073741824}}),
              "[{\"date\":757382460.25,\"freed\":1073741824}]");
    EXPECT_EQ(encode(QList<Sample>{{757382400, 62}, {757382460, 0.1}}),
              "[{\"date\":757382400,\"usedPct\":62},{\"date\":757382460,\"usedPct\":0.1}]");
    // The two ends of the 64-bit range are written digit for digit.
    EXPECT_EQ(encode(QList<Cleanup>{{1, kMin}, {2, kMax}}),
              "[{\"date\":1,\"freed\":-9223372036854775808},{\"date\":2,\"freed\":9223372036854775807}]");
    // An empty list is a valid value with its own text, not a refusal.
    EXPECT_EQ(encode(QList<Sample>{}), "[]");
}

TEST(HistoryCodecTest, RoundTripKeepsEveryBit)
{
    // Values that a careless number format would change: fractions without an exact binary form,
    // negative zero, the smallest subnormal, the largest double, and one that needs 17 digits.
    const double doubles[] = {0.1, 1.0 / 3.0, 757382400.123456, -0.0, 5e-324,
                              std::numeric_limits<double>::max(), 1e16, 1e-5, 100.00000000000001};
    QList<Sample> samples;
    for (double value : doubles)
        samples.append({value, -value});
    const auto decodedSamples = decodeSamples(*encode(samples));
    ASSERT_TRUE(decodedSamples);
    ASSERT_EQ(decodedSamples->size(), samples.size());
    for (qsizetype i = 0; i < samples.size(); ++i) {
        // Compared as bits because == holds between 0.0 and -0.0, so a lost sign would pass
        // unnoticed.
        EXPECT_EQ(std::bit_cast<uint64_t>((*decodedSamples)[i].date), std::bit_cast<uint64_t>(samples[i].date));
        EXPECT_EQ(std::bit_cast<uint64_t>((*decodedSamples)[i].usedPct), std::bit_cast<uint64_t>(samples[i].usedPct));
    }

    // Integers beyond 2^53 have no exact double: they must not pass through one.
    const QList<Cleanup> cleanups{{1, kMin}, {2, kMax}, {3, (int64_t(1) << 53) + 1}, {4, 0}};
    // The third record holds 9007199254740993. Through a double it would come back as
    // 9007199254740992.
    EXPECT_EQ(decodeCleanups(*encode(cleanups)), cleanups);
}

TEST(HistoryCodecTest, NonFiniteNumberRefusesTheWholeList)
{
    // JSON has no notation for these numbers. The first check puts the bad one after a good
    // record, so encode must give up the part already written rather than return a shorter list.
    for (double bad : {kNaN, kInf, -kInf}) {
        EXPECT_FALSE(encode(QList<Sample>{{1, 2}, {3, bad}})) << bad;
        EXPECT_FALSE(encode(QList<Sample>{{bad, 2}})) << bad;
        EXPECT_FALSE(encode(QList<Cleanup>{{bad, 2}})) << bad;
    }
}

TEST(HistoryCodecTest, FindsMembersByNameAndIgnoresOthers)
{
    const QList<Sample> expected{{1, 2.5}};
    for (const char* blob : {
             R"([{"usedPct":2.5,"date":1}])",
             R"([{"date":1,"note":{"a":[1,"x\"]}",null,true,false,-0.5e-3]},"usedPct":2.5,"z":""}])",
             " \n[ {\t\"date\" : 1 ,\r\"usedPct\" : 25e-1 } ] \n",
             R"([{"d\u0061te":1,"used\u0050ct":2.5}])",
             R"([{"date":7,"date":1,"usedPct":2.5}])",  // a repeated name: the last one counts
         }) {
        EXPECT_EQ(decodeSamples(QByteArrayView(blob)), expected) << blob;
    }
    // An empty array decodes to an empty list, which callers can tell from the empty optional of a
    // refused blob.
    EXPECT_EQ(decodeSamples("[]"), QList<Sample>{});
    EXPECT_EQ(decodeCleanups(R"([{"freed":-0,"date":3,"extra":[]}])"), (QList<Cleanup>{{3, 0}}));
}

TEST(HistoryCodecTest, RejectsTheWholeBlob)
{
    struct Case { const char* why; QByteArray blob; bool cleanups = false; };
    // A decoder that calls itself for each bracket could run out of stack on this. The test
    // expects an ordinary refusal.
    const QByteArray deep = "[{\"date\":1,\"usedPct\":2,\"x\":" + QByteArray(100000, '[') + "]}]";
    // Grows a well-formed list until it is just over the limit, at most 24 bytes, so that its size
    // is the only thing wrong with it.
    QByteArray tooBig = "[{\"date\":1,\"usedPct\":2}";
    while (tooBig.size() <= HistoryCodec::kMaxBlobBytes)
        tooBig += ",{\"date\":1,\"usedPct\":2}";
    tooBig += "]";
    QByteArray tenMegabytes(10 << 20, '[');

    // The last group, marked true, goes to the clean-up decoder. There freed must be written as a
    // plain integer: 1.0 and 1e3 are refused although their values are whole, and so are the
    // numbers one past either end of the 64-bit range.
    const Case cases[] = {
        {"empty", ""},
        {"not an array", R"({"date":1,"usedPct":2})"},
        {"element not an object", "[1]"},
        {"element an array", R"([[{"date":1,"usedPct":2}]])"},
        {"member missing", R"([{"date":1}])"},
        {"one bad element among good ones", R"([{"date":1,"usedPct":2},{"date":3}])"},
        {"date as a string", R"([{"date":"1","usedPct":2}])"},
        {"usedPct null", R"([{"date":1,"usedPct":null}])"},
        {"usedPct boolean", R"([{"date":1,"usedPct":true}])"},
        {"truncated", R"([{"date":1,"usedPct":2})"},
        {"truncated in a number", R"([{"date":1,"usedPct":2.)"},
        {"trailing comma", R"([{"date":1,"usedPct":2},])"},
        {"garbage after the array", R"([{"date":1,"usedPct":2}]x)"},
        {"two documents", "[][]"},
        {"leading zero", R"([{"date":01,"usedPct":2}])"},
        {"plus sign", R"([{"date":+1,"usedPct":2}])"},
        {"bare fraction", R"([{"date":.5,"usedPct":2}])"},
        {"NaN", R"([{"date":NaN,"usedPct":2}])"},
        {"beyond the double range", R"([{"date":1e400,"usedPct":2}])"},
        {"single quotes", R"([{'date':1,'usedPct':2}])"},
        {"unterminated name", R"([{"date)"},
        {"raw control character", "[{\"date\":1,\"usedPct\":2,\"x\":\"a\tb\"}]"},
        {"unknown escape", R"([{"date":1,"usedPct":2,"x":"\q"}])"},
        {"short unicode escape", R"([{"date":1,"usedPct":2,"x":"\u12"}])"},
        {"nesting too deep", deep},
        {"over the size limit", tooBig},
        {"ten megabytes", tenMegabytes},
        {"freed missing", R"([{"date":1}])", true},
        {"freed with a fraction", R"([{"date":1,"freed":1.5}])", true},
        {"freed written as 1.0", R"([{"date":1,"freed":1.0}])", true},
        {"freed with an exponent", R"([{"date":1,"freed":1e3}])", true},
        {"freed as a string", R"([{"date":1,"freed":"1"}])", true},
        {"freed above the range", R"([{"date":1,"freed":9223372036854775808}])", true},
        {"freed below the range", R"([{"date":1,"freed":-9223372036854775809}])", true},
        {"cleanup date as a string", R"([{"date":"1","freed":1}])", true},
    };
    // Leaving out the reason would make a failure hard to place, since the line number is the same
    // for each case.
    for (const Case& c : cases) {
        if (c.cleanups)
            EXPECT_FALSE(decodeCleanups(c.blob)) << c.why;
        else
            EXPECT_FALSE(decodeSamples(c.blob)) << c.why;
    }
}

}  // namespace
