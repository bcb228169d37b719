// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Lumora.Dashboard
import Lumora.Shared as Shared
import Lumora.Testing

TestCase {
    name: "SavingsCard"
    when: windowShown
    visible: true
    width: 620
    height: 420

    readonly property real gib: 1073741824
    readonly property real mib: 1048576

    ModelFixture { id: fake }

    SavingsCard {
        id: card
        width: 600
        model: fake.model
    }

    // Clean-ups a minute apart that freed 100 MiB, 200 MiB, ... in turn.
    function cleanups(count) {
        return Array.from({ length: count }, (_, i) => ({ date: 757380000 + 60 * i, freed: (i + 1) * 100 * mib }))
    }

    function useCleanups(list) {
        fake.setCleanups(list)
    }

    function tileValues() {
        return [0, 1, 2].map(i => card.tiles.children[i].value)
    }

    function test_cleanupCounts_data() {
        return [
            { tag: "none", count: 0, tiles: ["0 MB", "0", "0 MB"], bars: 0, caption: "" },
            { tag: "one", count: 1, tiles: ["100 MB", "1", "100 MB"], bars: 1,
              caption: "Memory freed by your last 1 cleanup" },
            // 465 * 100 MiB freed in all, the best 3,000 MiB.
            { tag: "thirty", count: 30, tiles: ["45 GB", "30", "2.9 GB"], bars: 12,
              caption: "Memory freed by your last 12 cleanups" }
        ]
    }

    function test_cleanupCounts(row) {
        const list = cleanups(row.count)
        useCleanups(list)
        compare(tileValues(), row.tiles)
        compare(card.placeholder.visible, row.count === 0)
        compare(card.chart.visible, row.count > 0)
        compare(card.caption.visible, row.count > 0)
        if (row.count === 0) {
            compare(card.placeholder.text, "Press Free Up Memory and your results will show up here.")
            return
        }
        compare(card.caption.text, row.caption)
        // The newest ones, oldest on the left.
        const shown = list.slice(-row.bars).map(c => c.freed / gib)
        compare(Array.from({ length: row.bars }, (_, i) => card.chart.barAt(i).value), shown)
        compare(card.chart.barAt(row.bars), null)
        for (let i = 1; i < row.bars; ++i)
            verify(card.chart.barAt(i).x > card.chart.barAt(i - 1).x)
    }

    function test_barPlotsInGigabytes() {
        useCleanups([{ date: 757380000, freed: 1.5 * gib }, { date: 757380060, freed: 2 * gib }])
        tryCompare(card.chart, "height", 110)
        const bar = card.chart.barAt(0)
        compare(bar.value, 1.5)
        const axis = card.chart.valueAxis
        const labels = []
        for (let i = 0; axis.labelAt(i); ++i)
            labels.push(axis.labelAt(i))
        const mark = labels.find(label => label.text === "1.5 GB")
        verify(mark, "a \"1.5 GB\" mark among " + labels.map(l => l.text))
        fuzzyCompare(bar.y, mark.lineY, 1)
        verify(bar.y > 0)
        verify(labels.every(label => /^\d+\.\d GB$/.test(label.text)))
    }
}
