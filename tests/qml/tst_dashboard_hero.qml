// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Lumora.Model
import Lumora.Dashboard
import Lumora.Testing

TestCase {
    name: "HeroPanel"
    when: windowShown
    visible: true
    width: 300
    height: 700

    readonly property real gib: 1073741824

    ModelFixture { id: fake }
    HeroPanel { id: hero; model: fake.model; width: 300; height: 700 }

    // Counters for a reading of that health: Tight and Critical through the
    // kernel's pressure level where the used share alone would not say so.
    function snapshot(total, app, health) {
        return { total: total, app: app, wired: 0, compressed: 0, cached: 0,
                 pressureLevel: health === MemoryHealth.Critical ? 4 : health === MemoryHealth.Tight ? 2 : 1 }
    }

    function init() {
        fake.restart()
    }

    function shown(name) {
        return findChild(hero, name)
    }

    function test_gaugeAndAmounts_data() {
        return [
            { tag: "total 0 shows an empty gauge", snap: snapshot(0, 0, MemoryHealth.Good),
              percent: "0%", fraction: 0, amounts: "0 MB of 0 MB" },
            { tag: "used above total goes past 100", snap: snapshot(8 * gib, 10 * gib, MemoryHealth.Critical),
              percent: "125%", fraction: 1.25, amounts: "10 GB of 8 GB" },
            { tag: "62.5 per cent rounds up", snap: snapshot(16 * gib, 10 * gib, MemoryHealth.Good),
              percent: "63%", fraction: 0.625, amounts: "10 GB of 16 GB" },
        ]
    }

    function test_gaugeAndAmounts(data) {
        fake.read(data.snap)
        compare(shown("percentText").text, data.percent)
        compare(shown("percentText").Accessible.name, data.percent)
        compare(shown("gauge").fraction, data.fraction)
        compare(shown("gauge").Accessible.name, "Memory used " + data.percent)
        compare(shown("amountsText").text, data.amounts)
    }

    function test_adviceFollowsHealth_data() {
        return [
            { tag: "good", health: MemoryHealth.Good, advice: "Your computer has plenty of room.", pill: "Running smoothly" },
            { tag: "tight", health: MemoryHealth.Tight, advice: "Freeing memory or quitting an app will help.", pill: "Getting full" },
            { tag: "critical", health: MemoryHealth.Critical, advice: "Quit an app you're not using to speed things up.", pill: "Almost out of memory" },
        ]
    }

    function test_adviceFollowsHealth(data) {
        fake.read(snapshot(16 * gib, 8 * gib, data.health))
        compare(shown("adviceText").text, data.advice)
        compare(shown("pill").text, data.pill)
        verify(Qt.colorEqual(shown("gauge").color, shown("pill").tint))
    }

    function test_smallResultReadsAsPressureOnlyWhenNotGood() {
        fake.startCleaning()
        fake.finishCleaning(1048576)
        fake.read(snapshot(16 * gib, 15 * gib, MemoryHealth.Tight))
        compare(shown("resultLine").text, "Nothing spare — quit an app to make room")
        fake.read(snapshot(16 * gib, 4 * gib, MemoryHealth.Good))
        compare(shown("resultLine").text, "Already tidy — nothing to free")
    }

    // The hero's button is the narrowest place the progress text is shown in.
    function test_progressTextShowsWhole() {
        fake.startCleaning()
        fake.reportProgress(1)
        const label = findChild(shown("cleanButton"), "label")
        compare(label.text, "Freeing memory… 100%")
        verify(!label.truncated, "needs " + label.implicitWidth + " px, has " + label.width)
    }

    function test_bottomGroupStaysAtTheBottom() {
        const button = shown("cleanButton")
        const bottom = button.mapToItem(hero, 0, button.height).y
        verify(hero.height - bottom > 28, "explanation and its margin fit below the button")
        verify(hero.height - bottom < 80, "the button sits near the bottom: " + bottom)
    }
}
