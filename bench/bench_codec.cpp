// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Encoding and decoding a full day of the "minutes" history: 1,441 samples.
// QJsonDocument doing the same work in the same run is the yardstick.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

#include "model/HistoryCodec.h"

namespace {

QList<Sample> fullDay()
{
    QList<Sample> samples;
    // Both ends of the day count: 1,440 one-minute steps need 1,441 samples. The dates drift by a
    // millisecond per step, so the last lies 86,401.44 s after the first.
    for (int i = 0; i < 1441; ++i)
        samples.append({757382400.0 + 60.0 * i + i * 0.001, 40.0 + (i % 600) / 9.7});
    return samples;
}

void encodeMinutes(benchmark::State& state)
{
    const QList<Sample> samples = fullDay();
    for (auto _ : state)
        benchmark::DoNotOptimize(HistoryCodec::encode(samples));
    // Encodes once more outside the timed loop, just for the size. The arrow needs a result that
    // holds a value.
    state.counters["bytes"] = double(HistoryCodec::encode(samples)->size());
}
BENCHMARK(encodeMinutes)->Unit(benchmark::kMicrosecond);

void decodeMinutes(benchmark::State& state)
{
    const QByteArray blob = *HistoryCodec::encode(fullDay());
    for (auto _ : state)
        benchmark::DoNotOptimize(HistoryCodec::decodeSamples(blob));
    state.counters["bytes"] = double(blob.size());
}
BENCHMARK(decodeMinutes)->Unit(benchmark::kMicrosecond);

void encodeMinutesWithQJsonDocument(benchmark::State& state)
{
    const QList<Sample> samples = fullDay();
    for (auto _ : state) {
        QJsonArray array;
        // Building the array is timed too, since HistoryCodec::encode() also starts from a list of
        // samples.
        for (const Sample& sample : samples)
            array.append(QJsonObject{{"date", sample.date}, {"usedPct", sample.usedPct}});
        benchmark::DoNotOptimize(QJsonDocument(array).toJson(QJsonDocument::Compact));
    }
}
BENCHMARK(encodeMinutesWithQJsonDocument)->Unit(benchmark::kMicrosecond);

void decodeMinutesWithQJsonDocument(benchmark::State& state)
{
    // The blob comes from HistoryCodec, so both decoders read the same bytes. It must stay a JSON
    // array of objects with the two keys used below: fromJson() returns a null document for text
    // it can't parse, and the loop would then time an empty list.
    const QByteArray blob = *HistoryCodec::encode(fullDay());
    for (auto _ : state) {
        QList<Sample> samples;
        for (const QJsonValue& value : QJsonDocument::fromJson(blob).array()) {
            const QJsonObject object = value.toObject();
            samples.append({object.value("date").toDouble(), object.value("usedPct").toDouble()});
        }
        benchmark::DoNotOptimize(samples);
    }
}
BENCHMARK(decodeMinutesWithQJsonDocument)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
