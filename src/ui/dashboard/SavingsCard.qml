// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Layouts
import Lumora.Model
import Lumora.Shared as Shared

// What the clean-ups have achieved: three figures, and the memory freed by each
// of the most recent clean-ups.
Shared.Card {
    id: card

    required property AppModel model

    readonly property int chartLimit: 12
    readonly property var entries: chartData()

    readonly property alias tiles: tiles
    readonly property alias placeholder: placeholder
    readonly property alias chart: chart
    readonly property alias caption: caption

    // The newest clean-ups, at most twelve, oldest first, each with its place in that selection.
    function chartData() {
        return Array.from(model.cleanups).slice(-chartLimit).map((cleanup, offset) => ({ offset: offset, cleanup: cleanup }))
    }

    // The chart in words, for assistive technology.
    function summary() {
        const freed = entries.map(entry => entry.cleanup.freed)
        //: Spoken summary of the bar chart of the last clean-ups; %1 and %2 are amounts such as "16 GB"
        return qsTr("Last %n cleanup(s): %1 freed in all, best %2", "", freed.length)
            .arg(Shared.Format.formatBytes(freed.reduce((sum, bytes) => sum + bytes, 0)))
            .arg(Shared.Format.formatBytes(Math.max(0, ...freed)))
    }

    title: qsTr("Your savings")

    // The parts stand one under another, 14 apart like the card's header and body.
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 14

        RowLayout {
            id: tiles
            Layout.fillWidth: true
            spacing: 12

            StatTile {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                value: Shared.Format.formatBytes(card.model.totalFreed)
                label: qsTr("Freed in total")
                symbol: "arrow.down.circle.fill"
                color: Shared.Palette.good
            }
            StatTile {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                value: String(card.model.cleanups.length)
                //: Caption under the number of clean-ups run so far
                label: qsTr("Cleanups")
                symbol: "sparkles"
                color: Shared.Palette.apps
            }
            StatTile {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                value: Shared.Format.formatBytes(card.model.bestCleanup)
                label: qsTr("Best cleanup")
                symbol: "trophy.fill"
                color: Shared.Palette.compressed
            }
        }

        Text {
            id: placeholder
            Layout.fillWidth: true
            visible: card.entries.length === 0
            text: qsTr("Press Free Up Memory and your results will show up here.")
            color: Shared.Palette.secondary
            font.pixelSize: 12
            wrapMode: Text.Wrap
            Accessible.name: text
        }

        SavingsChart {
            id: chart
            Layout.fillWidth: true
            Layout.preferredHeight: 110
            visible: card.entries.length > 0
            amounts: card.entries.map(entry => entry.cleanup.freed)
            Accessible.role: Accessible.Chart
            Accessible.name: caption.text
            Accessible.description: card.summary()
        }

        Text {
            id: caption
            Layout.fillWidth: true
            visible: chart.visible
            text: qsTr("Memory freed by your last %n cleanup(s)", "", card.entries.length)
            color: Shared.Palette.tertiary
            font.pixelSize: 11
            Accessible.name: text
        }
    }
}
