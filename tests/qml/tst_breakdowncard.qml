// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Lumora.Dashboard
import Lumora.Shared as Shared
import Lumora.Testing

TestCase {
    id: test
    name: "BreakdownCard"
    when: windowShown
    visible: true
    width: 620
    height: 420

    readonly property real gib: 1073741824
    readonly property real mib: 1048576

    ModelFixture { id: fake }

    BreakdownCard {
        id: card
        width: 600
        snap: fake.model.snap
    }

    function pieceTargets() {
        return [0, 1, 2, 3, 4].map(i => card.bar.pieceAt(i).target)
    }

    // The bar lays its pieces out once the new reading has settled.
    function showSnap(fields) {
        fake.read(fields)
        wait(0)
    }

    function legendAmounts() {
        return [0, 1, 2, 3, 4].map(i => card.legendRowAt(i).amount)
    }

    function test_partsOverTotalLeaveFreeEmpty() {
        showSnap({ total: 8 * gib, app: 5 * gib, wired: 2 * gib, compressed: 1 * gib, cached: 3 * gib })
        compare(card.segments[4].bytes, 0)
        compare(card.legendRowAt(4).amount, Shared.Format.formatBytes(0))
        const targets = pieceTargets()
        verify(targets.every(w => w >= 2), "every piece at least 2 wide: " + targets)
        // The pieces overrun the bar; its clip cuts the excess at the right end.
        verify(targets.reduce((a, b) => a + b) + 8 > card.bar.width)
        verify(card.bar.clip)
        tryVerify(() => [0, 1, 2, 3, 4].every(i => card.bar.pieceAt(i).width === targets[i]))
    }

    function test_zeroTotal_data() {
        return [
            { tag: "all empty", app: 0, pieces: [2, 2, 2, 2, 2] },
            // Divided by 1 instead of 0: one byte is a whole bar's width.
            { tag: "apps without total", app: 1, pieces: [card.bar.width - 8, 2, 2, 2, 2] }
        ]
    }

    function test_zeroTotal(row) {
        showSnap({ total: 0, app: row.app, wired: 0, compressed: 0, cached: 0 })
        compare(pieceTargets(), row.pieces)
        compare(legendAmounts(), [Shared.Format.formatBytes(row.app), "0 MB", "0 MB", "0 MB", "0 MB"])
    }

    function test_swapWarning_data() {
        return [
            { tag: "exactly 256 MiB", swapUsed: 256 * mib, shown: false },
            { tag: "one byte more", swapUsed: 256 * mib + 1, shown: true }
        ]
    }

    function test_swapWarning(row) {
        showSnap({ swapUsed: row.swapUsed })
        compare(card.swapWarning.visible, row.shown)
        if (row.shown)
            compare(card.swapWarning.text, "256 MB has spilled onto your disk (swap), which slows things down.")
    }

    function test_legendOrderIsFixed() {
        // Sizes in the opposite order to the legend's.
        showSnap({ total: 16 * gib, app: 1 * gib, wired: 2 * gib, compressed: 3 * gib, cached: 4 * gib })
        compare([0, 1, 2, 3, 4].map(i => card.legendRowAt(i).name),
                ["Apps", "System", "Compressed", "Cached", "Free"])
        compare(legendAmounts(), ["1 GB", "2 GB", "3 GB", "4 GB", "6 GB"])
        compare([0, 1, 2, 3, 4].map(i => card.legendRowAt(i).segment.detail),
                ["What your open apps are using", "What Linux needs to run", "Squeezed to make room",
                 "Kept for speed, given back when needed", "Ready to use right now"])
        const colours = [Shared.Palette.apps, Shared.Palette.system, Shared.Palette.compressed, Shared.Palette.cached, Shared.Palette.free]
        for (let i = 0; i < 5; ++i) {
            compare(card.bar.pieceAt(i).color, colours[i])
            if (i > 0)
                verify(card.bar.pieceAt(i).x > card.bar.pieceAt(i - 1).x)
        }
    }

    function test_freeIsTheModelsFreeBytes() {
        // 16 GB less 9 GB used and 2 GB cached, as the model works it out.
        showSnap({ cached: 2 * gib })
        compare(card.legendRowAt(4).amount, "5 GB")
        compare(card.segments[4].bytes, 5 * gib)
    }
}
