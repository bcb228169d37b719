// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the stored-history codec both ways. The input, read as a stored blob,
// must decode or be refused without harm, and whatever decodes must encode
// and decode back to the same values. Read as raw doubles and integers, the
// input must encode (unless a number is not finite) to compact text that
// decodes back to exactly the same bits.
#include <QByteArray>
#include <QList>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "FuzzCheck.h"
#include "model/Cleanup.h"
#include "model/HistoryCodec.h"
#include "model/Sample.h"

namespace {


bool same(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

bool same(const QList<Sample>& a, const QList<Sample>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!same(a[i].date, b[i].date) || !same(a[i].usedPct, b[i].usedPct))
            return false;
    return true;
}

bool same(const QList<Cleanup>& a, const QList<Cleanup>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!same(a[i].date, b[i].date) || a[i].freed != b[i].freed)
            return false;
    return true;
}

bool compact(const QByteArray& blob)
{
    return !blob.contains(' ') && !blob.contains('\n') && !blob.contains('\t') && !blob.contains('\r');
}

// What Lumora wrote must read back as it was; what it cannot write is refused.
template <typename Record>
void checkRoundTrip(const QList<Record>& records, bool encodable)
{
    const std::optional<QByteArray> blob = HistoryCodec::encode(records);
    check(blob.has_value() == encodable, "encoding refused a finite list or took a non-finite one");
    if (!blob)
        return;
    check(compact(*blob), "encoded blob is not compact");
    if constexpr (std::is_same_v<Record, Sample>) {
        const auto back = HistoryCodec::decodeSamples(*blob);
        check(back && same(*back, records), "samples changed on the way through the store");
    } else {
        const auto back = HistoryCodec::decodeCleanups(*blob);
        check(back && same(*back, records), "clean-ups changed on the way through the store");
    }
}

template <typename T>
T take(const uint8_t*& data, size_t& size)
{
    T value;
    std::memcpy(&value, data, sizeof value);
    data += sizeof value;
    size -= sizeof value;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView blob(data, static_cast<qsizetype>(size));
    if (const auto samples = HistoryCodec::decodeSamples(blob))
        checkRoundTrip(*samples, true);
    if (const auto cleanups = HistoryCodec::decodeCleanups(blob)) {
        checkRoundTrip(*cleanups, true);
        static_cast<void>(totalFreed(*cleanups));
        static_cast<void>(bestCleanup(*cleanups));
    }

    QList<Sample> samples;
    QList<Cleanup> cleanups;
    while (size >= 2 * sizeof(double)) {
        const double date = take<double>(data, size);
        const double second = take<double>(data, size);
        samples.append({date, second});
        cleanups.append({date, std::bit_cast<int64_t>(second)});
    }
    checkRoundTrip(samples, std::ranges::all_of(samples, [](const Sample& s) {
        return std::isfinite(s.date) && std::isfinite(s.usedPct);
    }));
    checkRoundTrip(cleanups, std::ranges::all_of(cleanups, [](const Cleanup& c) {
        return std::isfinite(c.date);
    }));
    return 0;
}
