// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Lumora.Dashboard
import Lumora.Shared as Shared
import Lumora.TrayPanel
import Lumora.Testing

// Every figure that changes with the readings keeps its width when its digits change,
// whatever the desktop font. This file runs twice: under the default font, and under
// Cantarell as the system font, whose "1" is far narrower than its "8".
TestCase {
    id: testCase
    name: "TabularDigits"
    when: windowShown
    visible: true
    width: 1240
    height: 720

    readonly property real gib: 1073741824
    readonly property real mib: 1048576

    ModelFixture { id: fake }

    HeroPanel { id: hero; model: fake.model; width: 300; height: 700 }
    MenuBarView { id: panel; x: 310; model: fake.model }
    BreakdownCard { id: breakdown; x: 640; width: 600; snap: fake.model.snap }
    SavingsCard { id: savings; x: 640; y: 300; width: 600; model: fake.model }

    Shared.TabularText { id: narrow; y: 700; width: 60; text: "Freeing memory… 88%"; font.pixelSize: 15 }
    TextMetrics { id: plain }

    // The same figures set plainly, in the desktop font, are of different widths.
    function test_desktopFontDigits() {
        plain.text = "1"
        const one = plain.advanceWidth
        plain.text = "8"
        if (one === plain.advanceWidth)
            skip("the desktop font's digits are all as wide; the run under Cantarell has them differ")
        verify(one < plain.advanceWidth)
    }

    function init() {
        fake.restart()
    }

    // Readings that show `value` in the figure of this kind.
    function show(kind, value, first) {
        switch (kind) {
        case "used":
            fake.read({ total: 100 * gib, app: value * gib, wired: 0, compressed: 0, cached: 0 })
            break
        case "apps memory":
            fake.read({ total: 16 * gib, app: value })
            break
        case "app":
            fake.listApps([{ id: 7, name: "Editor", icon: "", bytes: value, processCount: 1 }])
            break
        case "progress":
            if (first)
                fake.startCleaning()
            fake.reportProgress(value)
            break
        case "cleanups":
            // `value` clean-ups, the last one freeing `value` * 111 MiB, the others nothing.
            fake.setCleanups(Array.from({ length: value }, (_, i) =>
                ({ date: 757380000 + 60 * i, freed: i === value - 1 ? value * 111 * mib : 0 })))
            break
        }
    }

    // The item named by the last of `names`, each found inside the one before.
    function figureIn(view, names) {
        return names.reduce((item, name) => findChild(item, name), view)
    }

    function test_figureKeepsItsWidth_data() {
        const used = ["11%", "88%"]
        const cleaning = ["Freeing memory… 11%", "Freeing memory… 88%"]
        return [
            { tag: "dashboard percentage", view: hero, path: ["percentText"], kind: "used", values: [11, 88], texts: used },
            { tag: "panel percentage", view: panel, path: ["percentText"], kind: "used", values: [11, 88], texts: used },
            { tag: "panel clean button", view: panel, path: ["cleanButton", "label"], kind: "progress",
              values: [0.11, 0.88], texts: cleaning },
            { tag: "app row size in GB", view: panel, path: ["sizeText"], kind: "app",
              values: [1.1 * gib, 8.8 * gib], texts: ["1.1 GB", "8.8 GB"] },
            { tag: "app row size in MB", view: panel, path: ["sizeText"], kind: "app",
              values: [111 * mib, 888 * mib], texts: ["111 MB", "888 MB"] },
            { tag: "legend amount", view: breakdown, path: ["amountText"], kind: "apps memory",
              values: [1.1 * gib, 8.8 * gib], texts: ["1.1 GB", "8.8 GB"] },
            { tag: "freed in total", view: savings.tiles.children[0], path: ["valueText"], kind: "cleanups",
              values: [1, 8], texts: ["111 MB", "888 MB"] },
            { tag: "number of clean-ups", view: savings.tiles.children[1], path: ["valueText"], kind: "cleanups",
              values: [1, 8], texts: ["1", "8"] },
            { tag: "best clean-up", view: savings.tiles.children[2], path: ["valueText"], kind: "cleanups",
              values: [1, 8], texts: ["111 MB", "888 MB"] },
        ]
    }

    function test_figureKeepsItsWidth(data) {
        const widths = data.values.map((value, i) => {
            show(data.kind, value, i === 0)
            waitForRendering(data.view)
            const figure = figureIn(data.view, data.path)
            compare(figure.text, data.texts[i])
            verify(!figure.truncated, "the figure is shown whole")
            // The button speaks for its label; every other figure speaks for itself.
            if (data.kind !== "progress")
                compare(figure.Accessible.name, data.texts[i])
            // What it takes, also where it is laid out wider, as a tile's value is.
            return figure.implicitWidth
        })
        compare(widths[1], widths[0])
    }

    // Too narrow for its cells, a figure shows its text elided at the end, within its width.
    function test_narrowFigureIsElided() {
        verify(narrow.truncated)
        const shown = Array.from(narrow.children).filter(child => child.visible)
        compare(shown.length, 1)
        verify(shown[0].truncated, "the text is elided")
        verify(shown[0].width <= narrow.width)
        compare(narrow.Accessible.name, "Freeing memory… 88%")
    }
}
