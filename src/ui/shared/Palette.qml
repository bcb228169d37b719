// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
pragma Singleton
import QtQuick
import Lumora.Model
import Lumora.Shared

// The interface's named colours. Label colours and backgrounds follow the system
// palette, so a dark desktop theme gives a dark Lumora.
// QtQuick has a type of the same name that wins over an unqualified `Palette`, so
// import this module with a qualifier (`import Lumora.Shared as Shared`) and write
// `Shared.Palette.good`.
QtObject {
    readonly property color apps: Qt.rgba(0.26, 0.52, 0.98, 1)
    readonly property color system: Qt.rgba(0.58, 0.40, 0.96, 1)
    readonly property color compressed: Qt.rgba(0.98, 0.62, 0.20, 1)
    readonly property color cached: Qt.rgba(0.20, 0.76, 0.70, 1)
    readonly property color free: withAlpha(primary, 0.12)
    // The health levels' colours, kept with the rest of each level in HealthLevels.
    readonly property color good: HealthLevels.color(MemoryHealth.Good)
    readonly property color tight: HealthLevels.color(MemoryHealth.Tight)
    readonly property color critical: HealthLevels.color(MemoryHealth.Critical)

    readonly property color primary: sysPalette.windowText
    readonly property color secondary: withAlpha(primary, 0.55)
    readonly property color tertiary: withAlpha(primary, 0.30)

    // The keyboard focus mark: the accent, which stands out on light and dark backgrounds alike.
    readonly property color focus: apps

    readonly property color windowBackground: sysPalette.window
    readonly property color controlBackground: sysPalette.base

    // True when the desktop theme is dark: text lighter than the window behind it.
    readonly property bool dark: sysPalette.windowText.hslLightness > sysPalette.window.hslLightness

    function withAlpha(c, alpha) {
        return Qt.rgba(c.r, c.g, c.b, alpha)
    }

    // `c` at `alpha` laid over the opaque `background`, as one opaque colour. Where
    // a translucent line or fill lies over a known background, this draws the same
    // pixels far more cheaply: the software renderer copies an opaque colour, but
    // blends a translucent one, and splits every blend taller than about a hundred
    // rows across threads, waking them at each frame.
    function over(background, c, alpha) {
        return Qt.tint(background, withAlpha(c, alpha))
    }

    readonly property SystemPalette sysPalette: SystemPalette { colorGroup: SystemPalette.Active }
}
