// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Layouts
import Lumora.Model
import Lumora.Shared as Shared

// One application's memory over time, opened in place under its row: the
// history card's range picker and chart style, its process count and the
// verdict on its last hour.
ColumnLayout {
    id: detail

    property AppModel model
    property appEntry usage
    property string range: HistoryRange.hour

    readonly property alias picker: picker
    readonly property alias chart: chart
    property var line: []    // [{ date, bytes }] of the chosen range, oldest first
    property var trend: ({ kind: "unknown", bytes: 0, seconds: 0 })
    // The scale's top: the next power of two above the line's peak, at least 64 MB.
    readonly property real scaleTop: Math.pow(2, Math.max(26, Math.ceil(Math.log2(Math.max(...line.map(p => p.bytes), 1)))))

    spacing: 10

    function since() {
        const span = range === HistoryRange.live ? 300 : range === HistoryRange.hour ? 3600 : 86400
        return model.now() - span
    }

    // The line from the applications' history, ended by the figure of the latest
    // scan, so that five minutes hold more than a few points.
    function refresh() {
        if (!model)
            return
        const points = model.appLine(usage.entry, since())
        if (usage.bytes > 0 && (points.length === 0 || points[points.length - 1].date < model.now()))
            points.push({ date: model.now(), bytes: usage.bytes })
        line = points
        trend = model.appTrend(usage.entry)
    }

    function verdict() {
        const size = Shared.Format.formatBytes(Math.abs(trend.bytes))
        const minutes = Math.round(trend.seconds / 60)
        switch (trend.kind) {
        case "grew":
            return (minutes >= 55 ? qsTr("Grew %1 in the last hour")
                                  : qsTr("Grew %1 in the last %n minute(s)", "", minutes)).arg(size)
        case "shrank":
            return (minutes >= 55 ? qsTr("Shrank %1 in the last hour")
                                  : qsTr("Shrank %1 in the last %n minute(s)", "", minutes)).arg(size)
        case "steady":
            return qsTr("Steady")
        default:
            return qsTr("Collecting data — check back in a few minutes.")
        }
    }

    onRangeChanged: refresh()
    onUsageChanged: refresh()
    onModelChanged: refresh()
    Connections {
        target: detail.model
        function onAppHistoryChanged() { detail.refresh() }
    }

    Accessible.role: Accessible.Grouping
    Accessible.name: qsTr("Memory of %1").arg(usage.name)

    RowLayout {
        Layout.fillWidth: true
        spacing: 12

        SegmentedPicker {
            id: picker
            objectName: "detailPicker"
            Layout.preferredWidth: 240
            options: HistoryRange.allCases
            current: detail.range
            labels: options.map(range => HistoryRange.label(range))
            onChosen: value => detail.range = value
        }
        Item { Layout.fillWidth: true }
        Text {
            objectName: "processCount"
            text: qsTr("%n process(es)", "", detail.usage.processCount)
            color: Shared.Palette.secondary
            font.pixelSize: 12
            Accessible.name: text
        }
    }

    Text {
        objectName: "verdict"
        text: detail.verdict()
        color: Shared.Palette.primary
        font.pixelSize: 12
        font.weight: Font.Medium
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        Accessible.name: text
    }

    HistoryChart {
        id: chart
        objectName: "detailChart"
        Layout.fillWidth: true
        implicitHeight: 120
        visible: samples.length >= 2
        samples: detail.line
        valueKey: "bytes"
        maximum: detail.scaleTop
        valueLabels: [Shared.Format.formatBytes(0), Shared.Format.formatBytes(detail.scaleTop / 2),
                      Shared.Format.formatBytes(detail.scaleTop)]
        color: Shared.Palette.apps
    }
}
