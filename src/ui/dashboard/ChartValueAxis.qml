// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import Lumora.Shared as Shared

// The value axis of a chart: a grid line across the plot at every tick and the
// tick's label just right of the plot. Sized by the chart to its plot area; the
// labels reach `labelSpace` beyond it.
Item {
    id: axis

    property var ticks: []
    property real minimum: 0
    property real maximum: 1
    property var labels: ticks.map(String)   // one per tick, in order

    readonly property real labelGap: 6
    readonly property real labelSpace: labelGap + Math.ceil(Math.max(0, ...labels.map(
        label => metrics.advanceWidth(label))))

    function yFor(value) {
        return height * (maximum - value) / (maximum - minimum)
    }

    function labelAt(index) {
        return repeater.itemAt(index)
    }

    FontMetrics {
        id: metrics
        font.pixelSize: 10
    }

    Repeater {
        id: repeater
        model: axis.ticks

        Text {
            required property int index
            required property real modelData
            readonly property real lineY: Math.round(axis.yFor(modelData))

            x: axis.width + axis.labelGap
            y: lineY - height / 2
            text: axis.labels[index] ?? ""
            color: Shared.Palette.secondary
            font: metrics.font
            Accessible.name: text

            Rectangle {
                x: -axis.width - axis.labelGap
                y: parent.height / 2 - height / 2
                width: axis.width
                height: 1
                color: Shared.Palette.withAlpha(Shared.Palette.primary, 0.10)
            }
        }
    }
}
