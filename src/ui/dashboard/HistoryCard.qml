import QtQuick
import QtQuick.Layouts
import Lumora.Model
import Lumora.Shared as Shared

// Used memory over the last five minutes, hour or day, in the colour of the
// current health; a waiting message until the range holds two samples.
Shared.Card {
    id: card

    required property AppModel model
    property string range: HistoryRange.live

    readonly property alias picker: picker
    readonly property alias chart: chart
    readonly property alias waitingText: waitingText

    // The samples of the chosen range, oldest first, built afresh on every call.
    function chartData() {
        switch (range) {
        case HistoryRange.hour: {
            const since = model.now() - 3600
            return model.minutes.filter(sample => sample.date >= since)
        }
        case HistoryRange.day:
            return model.minutes
        default:
            return model.live
        }
    }

    title: qsTr("Memory over time")

    // The parts stand one under another, 14 apart like the card's header and body.
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 14

        SegmentedPicker {
            id: picker
            Layout.preferredWidth: 240
            options: HistoryRange.allCases
            current: card.range
            labels: options.map(range => HistoryRange.label(range))
            onChosen: value => card.range = value
        }

        // The chart, or while it has too little to draw, the waiting message in its place.
        Item {
            Layout.fillWidth: true
            implicitHeight: Math.max(150, waitingText.implicitHeight)

            HistoryChart {
                id: chart
                width: parent.width
                height: 150
                visible: samples.length >= 2
                samples: card.chartData()
                color: Shared.Palette.healthColor(card.model.snap.health)
            }

            Text {
                id: waitingText
                anchors.fill: parent
                visible: !chart.visible
                text: qsTr("Collecting data — check back in a few minutes.")
                color: Shared.Palette.secondary
                font.pixelSize: 12
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                Accessible.name: text
            }
        }
    }
}
