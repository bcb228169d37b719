import QtQuick
import QtTest
import Lumora.Dashboard

TestCase {
    name: "HeroPanel"
    when: windowShown
    visible: true
    width: 300
    height: 700

    readonly property real gib: 1073741824

    FakeModel { id: fake }
    HeroPanel { id: hero; model: fake; width: 300; height: 700 }

    function snapshot(total, app, wired, compressed, health) {
        return { total: total, app: app, wired: wired, compressed: compressed, cached: 0,
                 swapUsed: 0, pressureLevel: 1, health: health }
    }

    function shown(name) {
        return findChild(hero, name)
    }

    function test_totalZeroShowsAnEmptyGauge() {
        fake.snap = snapshot(0, 0, 0, 0, "good")
        compare(shown("percentText").text, "0%")
        compare(shown("gauge").fraction, 0)
        compare(shown("gauge").Accessible.name, "Memory used 0%")
        compare(shown("amountsText").text, "0 MB of 0 MB")
    }

    function test_usedAboveTotalGoesPast100() {
        fake.snap = snapshot(8 * gib, 9 * gib, 1 * gib, 0, "critical")
        compare(shown("percentText").text, "125%")
        compare(shown("gauge").fraction, 1.25)
        compare(shown("amountsText").text, "10 GB of 8 GB")
    }

    function test_percentIsRoundedHalfUp_data() {
        return [
            { tag: "62.5 rounds up", app: 62.5, percent: "63%" },
            { tag: "62.4 rounds down", app: 62.4, percent: "62%" },
        ]
    }

    function test_percentIsRoundedHalfUp(data) {
        fake.snap = snapshot(100 * gib, data.app * gib, 0, 0, "tight")
        compare(shown("percentText").text, data.percent)
        compare(shown("percentText").Accessible.name, data.percent)
    }

    function test_adviceFollowsHealth_data() {
        return [
            { tag: "good", advice: "Your computer has plenty of room.", pill: "Running smoothly" },
            { tag: "tight", advice: "Freeing memory or quitting an app will help.", pill: "Getting full" },
            { tag: "critical", advice: "Quit an app you're not using to speed things up.", pill: "Almost out of memory" },
        ]
    }

    function test_adviceFollowsHealth(data) {
        fake.snap = snapshot(16 * gib, 8 * gib, 0, 0, data.tag)
        compare(shown("adviceText").text, data.advice)
        compare(shown("pill").text, data.pill)
        verify(Qt.colorEqual(shown("gauge").color, shown("pill").tint))
    }

    function test_smallResultReadsAsPressureOnlyWhenNotGood() {
        fake.lastFreed = 1048576
        fake.snap = snapshot(16 * gib, 15 * gib, 0, 0, "tight")
        compare(shown("resultLine").text, "Nothing spare — quit an app to make room")
        fake.snap = snapshot(16 * gib, 4 * gib, 0, 0, "good")
        compare(shown("resultLine").text, "Already tidy — nothing to free")
        fake.lastFreed = undefined
    }

    function test_bottomGroupStaysAtTheBottom() {
        fake.lastFreed = undefined
        const button = shown("cleanButton")
        const bottom = button.mapToItem(hero, 0, button.height).y
        verify(hero.height - bottom > 28, "explanation and its margin fit below the button")
        verify(hero.height - bottom < 80, "the button sits near the bottom: " + bottom)
    }
}
