// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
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

    // The chart in words, for assistive technology: the latest, lowest and highest
    // use, and when the highest was.
    function summary(samples) {
        if (samples.length < 2)
            return ""
        let lowest = samples[0]
        let highest = samples[0]
        for (const sample of samples) {
            if (sample.usedPct < lowest.usedPct)
                lowest = sample
            if (sample.usedPct > highest.usedPct)
                highest = sample
        }
        const text = range === HistoryRange.day
            //: Spoken summary of the chart; %1 to %3 are percentages, %4 a time of day
            ? qsTr("Memory used over the last 24 hours: now %1%, lowest %2%, highest %3% at %4")
            : range === HistoryRange.hour
            //: Spoken summary of the chart; %1 to %3 are percentages, %4 a time of day
            ? qsTr("Memory used over the last hour: now %1%, lowest %2%, highest %3% at %4")
            //: Spoken summary of the chart; %1 to %3 are percentages, %4 a time of day
            : qsTr("Memory used over the last 5 minutes: now %1%, lowest %2%, highest %3% at %4")
        return text.arg(Math.round(samples[samples.length - 1].usedPct))
                   .arg(Math.round(lowest.usedPct))
                   .arg(Math.round(highest.usedPct))
                   .arg(chart.timeLabel({ date: highest.date, withSeconds: range === HistoryRange.live }))
    }

    title: qsTr("Memory over time")

    // The parts stand one under another, 14 apart like the card's header and body.
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 14

        SegmentedPicker {
            id: picker
            Layout.preferredWidth: 240
            //: Accessible name of the choice between 5 minutes, 1 hour and 24 hours of history
            Accessible.name: qsTr("Range")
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
                color: Shared.HealthLevels.color(card.model.snap.health)
                Accessible.role: Accessible.Chart
                Accessible.name: card.title
                Accessible.description: card.summary(samples)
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
