// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Lumora.Shared as Shared

// A tooltip in the desktop's current colours, for the reason SchemeMenu gives:
// made before a live switch between light and dark, it follows the switch. Its
// text is shown as typed, never as markup.
ToolTip {
    id: tip

    palette.toolTipBase: Shared.Palette.sysPalette.base
    palette.toolTipText: Shared.Palette.sysPalette.windowText
    palette.window: Shared.Palette.sysPalette.window
    palette.windowText: Shared.Palette.sysPalette.windowText
    palette.dark: Shared.Palette.sysPalette.dark
    palette.shadow: Shared.Palette.sysPalette.shadow

    contentItem: Text {
        text: tip.text
        textFormat: Text.PlainText
        font: tip.font
        wrapMode: Text.Wrap
        color: tip.palette.toolTipText
    }
}
