// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Lumora.Model
import Lumora.Shared as Shared

// How full memory is: a ring gauge of the used share in the health colour, with
// the used percentage in its middle and, when there is one, a caption below it.
// The caller sets the size, the ring's line width and the percentage's type size.
Item {
    id: gauge

    property snapshot snap
    property real lineWidth: 8
    property real percentSize: 16
    property string caption
    // The percentage's digits roll to each new value.
    property bool rolling: false

    Shared.RingGauge {
        objectName: "gauge"
        anchors.fill: parent
        fraction: gauge.snap.usedPct / 100
        color: Shared.HealthLevels.color(gauge.snap.health)
        lineWidth: gauge.lineWidth
        Accessible.name: qsTr("Memory used %1%").arg(gauge.snap.percent)
    }
    Column {
        anchors.centerIn: parent
        spacing: 2

        Shared.TabularText {
            objectName: "percentText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("%1%").arg(gauge.snap.percent)
            font.pixelSize: gauge.percentSize
            font.bold: true
            color: Shared.Palette.primary
            rolling: gauge.rolling
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: gauge.caption.length > 0
            text: gauge.caption
            font.pixelSize: 13
            color: Shared.Palette.secondary
            Accessible.name: text
        }
    }
}
