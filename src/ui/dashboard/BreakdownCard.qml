// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora.Model
import Lumora.Shared as Shared

// Physical memory split into five parts, as one proportional bar and as a legend,
// with a warning when a noticeable amount has been swapped out to disk.
Shared.Card {
    id: card

    required property snapshot snap

    // Apps, System, Compressed, Cached, Free: always these five, in this order.
    readonly property var segments: {
        const s = snap
        return [
            segment(qsTr("Apps"), Shared.Palette.apps, s.app, qsTr("What your open apps are using")),
            segment(qsTr("System"), Shared.Palette.system, s.wired, qsTr("What Linux needs to run")),
            segment(qsTr("Compressed"), Shared.Palette.compressed, s.compressed, qsTr("Squeezed to make room")),
            segment(qsTr("Cached"), Shared.Palette.cached, s.cached, qsTr("Kept for speed, given back when needed")),
            segment(qsTr("Free"), Shared.Palette.free, s.freeBytes, qsTr("Ready to use right now"))
        ]
    }

    readonly property real swapWarningThreshold: 268435456 // 256 MiB
    readonly property alias bar: bar
    readonly property alias legend: legend
    readonly property alias swapWarning: swapWarning

    function segment(id, color, bytes, detail) {
        return { id: id, color: color, bytes: bytes, detail: detail }
    }

    function legendRowAt(index) {
        return legendRows.itemAt(index)
    }

    title: qsTr("Where your memory is going")

    // The parts stand one under another, 14 apart like the card's header and body.
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 14

        BreakdownBar {
            id: bar
            Layout.fillWidth: true
            pieces: card.segments
            divisor: card.snap.total >= 1 ? card.snap.total : 1
            usedBytes: card.snap.usedBytes
        }

        ColumnLayout {
            id: legend
            Layout.fillWidth: true
            spacing: 9

            Repeater {
                id: legendRows
                model: card.segments.length

                RowLayout {
                    required property int index
                    readonly property var segment: card.segments[index]
                    readonly property alias name: name.text
                    readonly property alias amount: amount.text

                    Layout.fillWidth: true
                    spacing: 10

                    Rectangle {
                        implicitWidth: 10
                        implicitHeight: 10
                        radius: 5
                        color: parent.segment.color
                    }
                    Text {
                        id: name
                        Layout.preferredWidth: 88
                        text: parent.segment.id
                        color: Shared.Palette.primary
                        font.pixelSize: 13
                        font.weight: Font.Medium
                        elide: Text.ElideRight
                        Accessible.name: text
                    }
                    Text {
                        Layout.fillWidth: true
                        text: parent.segment.detail
                        color: Shared.Palette.secondary
                        font.pixelSize: 12
                        elide: Text.ElideRight
                        Accessible.name: text
                    }
                    Shared.TabularText {
                        id: amount
                        objectName: "amountText"
                        text: Shared.Format.formatBytes(parent.segment.bytes)
                        color: Shared.Palette.primary
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                    }
                }
            }
        }

        RowLayout {
            id: swapWarning
            readonly property alias text: swapText.text

            Layout.fillWidth: true
            visible: card.snap.swapUsed > card.swapWarningThreshold
            spacing: 6

            Shared.SymbolIcon {
                name: "internaldrive"
                size: 14
                color: Shared.Palette.secondary
                Layout.alignment: Qt.AlignTop
            }
            Text {
                id: swapText
                Layout.fillWidth: true
                text: qsTr("%1 has spilled onto your disk (swap), which slows things down.")
                    .arg(Shared.Format.formatBytes(card.snap.swapUsed))
                color: Shared.Palette.secondary
                font.pixelSize: 12
                wrapMode: Text.Wrap
                Accessible.name: text
            }
        }
    }
}
