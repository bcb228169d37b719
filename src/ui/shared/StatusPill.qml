// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Lumora.Model
import Lumora.Shared as Shared

// The health badge: symbol and verdict in the health colour on a tinted capsule.
Rectangle {
    id: pill

    property int health: MemoryHealth.Good

    readonly property color tint: Shared.HealthLevels.color(health)
    readonly property string text: Shared.HealthLevels.verdict(health)
    readonly property string symbol: Shared.HealthLevels.symbol(health)

    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 12
    radius: height / 2
    color: Shared.Palette.withAlpha(tint, 0.14)

    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 5

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: pill.symbol
            size: 15
            color: pill.tint
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: pill.text
            color: pill.tint
            font.pixelSize: 13
            font.weight: Font.DemiBold
            Accessible.ignored: true
        }
    }
}
