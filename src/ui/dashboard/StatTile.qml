// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Lumora.Shared as Shared

// One figure with its caption and a tinted symbol above it, on a faint rounded tile.
Item {
    id: tile

    property string value
    property string label
    property string symbol
    property color color

    readonly property real padding: 14

    implicitWidth: column.implicitWidth + 2 * padding
    implicitHeight: column.implicitHeight + 2 * padding

    Rectangle {
        anchors.fill: parent
        radius: 12
        // On the card's background.
        color: Shared.Palette.over(Shared.Palette.controlBackground, Shared.Palette.primary, 0.04)
    }

    Column {
        id: column
        x: tile.padding
        y: tile.padding
        width: tile.width - 2 * tile.padding
        spacing: 6

        Shared.SymbolIcon {
            name: tile.symbol
            size: 16
            color: tile.color
        }
        Shared.TabularText {
            objectName: "valueText"
            width: parent.width
            text: tile.value
            color: Shared.Palette.primary
            font.pixelSize: 22
            font.weight: Font.Bold
        }
        Text {
            width: parent.width
            text: tile.label
            color: Shared.Palette.secondary
            font.pixelSize: 12
            elide: Text.ElideRight
            Accessible.name: text
        }
    }
}
