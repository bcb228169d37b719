// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Lumora.Shared

// One system symbol by name, drawn as a Material Icons glyph at `size` pixels.
Text {
    property string name
    property real size: 16

    text: Symbols.ligature(name)
    font.family: Symbols.family
    font.pixelSize: size
    renderType: Text.QtRendering
    textFormat: Text.PlainText
    Accessible.ignored: true
}
