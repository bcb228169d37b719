// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Lumora.Model
import Lumora.Shared as Shared

TestCase {
    name: "SmallViews"
    when: windowShown
    visible: true

    Shared.StatusPill { id: pill }
    Shared.Card { id: bare; width: 300; title: "Title"; Item { implicitHeight: 40 } }
    Shared.Card { id: withSubtitle; width: 300; title: "Title"; subtitle: "Subtitle"; Item { implicitHeight: 40 } }
    Shared.AppIcon { id: icon }

    function test_pill_data() {
        return [
            { tag: "good", health: MemoryHealth.Good, text: "Running smoothly", symbol: "checkmark.circle.fill", tint: Shared.Palette.good },
            { tag: "tight", health: MemoryHealth.Tight, text: "Getting full", symbol: "exclamationmark.circle.fill", tint: Shared.Palette.tight },
            { tag: "critical", health: MemoryHealth.Critical, text: "Almost out of memory", symbol: "exclamationmark.triangle.fill", tint: Shared.Palette.critical },
        ]
    }

    function test_pill(data) {
        pill.health = data.health
        compare(pill.text, data.text)
        compare(pill.Accessible.name, data.text)
        compare(pill.symbol, data.symbol)
        verify(Qt.colorEqual(pill.tint, data.tint))
        verify(Shared.Symbols.ligature(pill.symbol).length > 0)
    }

    // The health levels' colours, as sRGB components.
    function test_healthColours_data() {
        return [
            { tag: "good", colour: Shared.Palette.good, rgb: [0.18, 0.78, 0.52] },
            { tag: "tight", colour: Shared.Palette.tight, rgb: [0.98, 0.66, 0.16] },
            { tag: "critical", colour: Shared.Palette.critical, rgb: [0.96, 0.30, 0.32] },
        ]
    }

    function test_healthColours(data) {
        fuzzyCompare(data.colour.r, data.rgb[0], 0.002)
        fuzzyCompare(data.colour.g, data.rgb[1], 0.002)
        fuzzyCompare(data.colour.b, data.rgb[2], 0.002)
        compare(data.colour.a, 1)
    }

    function test_cardWithoutSubtitleHasNoEmptyLine() {
        const subtitleLine = withSubtitle.implicitHeight - bare.implicitHeight
        verify(subtitleLine > 10, "the subtitle takes a line of its own")
        // Title, 14-point gap, content, 18 points of padding above and below.
        const titleHeight = bare.implicitHeight - 2 * 18 - 14 - 40
        verify(titleHeight > 10 && titleHeight < 25, "only the title line: " + titleHeight)
    }

    function test_appIconWithoutIconShowsThePlaceholderAt28() {
        icon.icon = ""
        compare(icon.width, 28)
        compare(icon.height, 28)
        const placeholder = findChild(icon, "placeholder")
        verify(placeholder.visible)
        compare(placeholder.text, Shared.Symbols.ligature("app.fill"))
    }
}
