// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Lumora.Shared as Shared

// A menu in the desktop's current colours. A popup takes its palette from the
// window when made and, while closed, stands outside the window's items, so a
// live switch between light and dark would pass it by; bound to the system
// palette, it follows every switch.
Menu {
    palette.window: Shared.Palette.sysPalette.window
    palette.windowText: Shared.Palette.sysPalette.windowText
    palette.base: Shared.Palette.sysPalette.base
    palette.alternateBase: Shared.Palette.sysPalette.alternateBase
    palette.text: Shared.Palette.sysPalette.text
    palette.button: Shared.Palette.sysPalette.button
    palette.buttonText: Shared.Palette.sysPalette.buttonText
    palette.highlight: Shared.Palette.sysPalette.highlight
    palette.highlightedText: Shared.Palette.sysPalette.highlightedText
    palette.light: Shared.Palette.sysPalette.light
    palette.midlight: Shared.Palette.sysPalette.midlight
    palette.mid: Shared.Palette.sysPalette.mid
    palette.dark: Shared.Palette.sysPalette.dark
    palette.shadow: Shared.Palette.sysPalette.shadow
}
