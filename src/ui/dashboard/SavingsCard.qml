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
        }

        Text {
            id: caption
            Layout.fillWidth: true
            visible: chart.visible
            text: card.entries.length === 1 ? qsTr("Memory freed by your last %1 cleanup").arg(1)
                                             : qsTr("Memory freed by your last %1 cleanups").arg(card.entries.length)
            color: Shared.Palette.tertiary
            font.pixelSize: 11
            Accessible.name: text
        }
    }
}
