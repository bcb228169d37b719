// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Lumora.Dashboard
import Lumora.Shared as Shared
import Lumora.Testing

TestCase {
    name: "HistoryCard"
    when: windowShown
    visible: true
    width: 620
    height: 320

    ModelFixture { id: fake }

    HistoryCard {
        id: card
        width: 600
        model: fake.model
    }

    // Samples taken the given numbers of seconds before the model's now.
    function samplesAged(ages, usedPct) {
        return ages.map(age => ({ date: fake.now - age, usedPct: usedPct }))
    }

    function init() {
        fake.restart()
        fake.setLive([])
        fake.setMinutes([])
        card.range = HistoryRange.live
    }

    function test_rangesAndTheirLabels() {
        compare(HistoryRange.allCases, ["5 min", "1 hour", "24 hours"])
        compare(HistoryRange.fromRawValue("1 hour"), HistoryRange.hour)
        compare(HistoryRange.fromRawValue("2 hours"), undefined)
        compare(card.range, HistoryRange.live)
        compare(card.picker.width, 240)
        compare([0, 1, 2].map(i => card.picker.segmentAt(i).text), ["5 min", "1 hour", "24 hours"])
    }

    function test_pickingARangeChangesOnlyTheRange() {
        fake.setLive(samplesAged([4, 2, 0], 40))
        fake.setMinutes(samplesAged([120, 60], 60))
        mouseClick(card.picker.segmentAt(2))
        compare(card.range, HistoryRange.day)
        compare(card.chart.samples, fake.model.minutes)
        compare(fake.model.live.length, 3)
    }

    function test_hourKeepsASampleExactlyAnHourOld() {
        fake.setMinutes(samplesAged([3601, 3600, 60], 50))
        card.range = HistoryRange.hour
        compare(card.chartData().map(s => s.date), [fake.now - 3600, fake.now - 60])
        verify(card.chart.visible)
    }

    function test_historyOlderThanAnHour() {
        fake.setMinutes(samplesAged([7200, 5400, 3700], 50))
        card.range = HistoryRange.hour
        verify(card.waitingText.visible)
        verify(!card.chart.visible)
        card.range = HistoryRange.day
        verify(!card.waitingText.visible)
        verify(card.chart.visible)
        compare(card.chart.samples.length, 3)
    }

    function test_oneSampleWaits() {
        fake.setLive(samplesAged([0], 50))
        verify(!card.chart.visible)
        verify(card.waitingText.visible)
        compare(card.waitingText.text, "Collecting data — check back in a few minutes.")
        verify(card.waitingText.height >= 150)
    }

    function test_scaleStaysAtHundred() {
        fake.setLive(samplesAged([2, 0], 150))
        const axis = card.chart.valueAxis
        compare([0, 1, 2].map(i => axis.labelAt(i).text), ["0%", "50%", "100%"])
        compare(axis.maximum, 100)
        compare(axis.yFor(100), 0)
        // The curve runs above the top of the scale rather than stretching it.
        verify(card.chart.points.every(p => p.y < axis.yFor(100)))
    }

    // Where a time line crosses a grid line, the grid line runs on through it:
    // the pixel there is not the time line's own colour.
    function test_gridLinesRunOnAcrossTheTimeLines() {
        fake.setLive(samplesAged([60, 40, 20, 0], 0))  // the area lies along the bottom
        const chart = card.chart
        verify(chart.timeTicks.length > 0)
        const gridLine = chart.valueAxis.labelAt(2).children[0]  // at 100 %, the plot's top edge
        const top = gridLine.mapToItem(card, 0, 0)
        const x = Math.round(top.x + chart.xFor(chart.timeTicks[0].date))
        const y = Math.round(top.y)
        const image = grabImage(card)
        const differ = (a, b) => !Qt.colorEqual(image.pixel(a[0], a[1]), image.pixel(b[0], b[1]))
        verify(differ([x + 4, y], [x + 4, y + 4]), "a grid line beside the time line")
        verify(differ([x + 4, y + 4], [x, y + 4]), "a time line below the grid line")
        verify(differ([x, y], [x, y + 4]), "the grid line broken where the time line crosses it")
    }

    function test_colourFollowsHealth() {
        fake.setLive(samplesAged([2, 0], 50))
        fake.read({ pressureLevel: 4 })
        compare(card.chart.color, Shared.Palette.critical)
        fake.read({ pressureLevel: 1 })
        compare(card.chart.color, Shared.Palette.good)
    }
}
