// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import Lumora.Shared as Shared

// One bar per clean-up, oldest on the left, against a gigabyte scale that rounds
// up to a whole number of ticks.
Item {
    id: chart

    property var amounts: []       // freed bytes, in display order

    readonly property real bytesPerGigabyte: 1073741824
    readonly property var values: amounts.map(bytes => bytes / bytesPerGigabyte)
    readonly property real largest: Math.max(0, ...values)
    readonly property real tickStep: niceStep(largest)
    readonly property real scaleMaximum: largest > 0 ? Math.ceil(largest / tickStep - 1e-9) * tickStep : 1
    readonly property alias valueAxis: valueAxis

    // A step of 1, 2 or 5 times a power of ten that cuts `top` into about four
    // parts, never finer than the labels' one decimal.
    function niceStep(top) {
        if (!(top > 0))
            return 0.5
        const rough = top / 4
        const magnitude = Math.pow(10, Math.floor(Math.log10(rough)))
        const step = [1, 2, 5, 10].map(m => m * magnitude).find(s => s >= rough)
        return Math.max(0.1, step)
    }

    function ticksUpTo(maximum, step) {
        const ticks = []
        for (let i = 0; i * step <= maximum + 1e-9; ++i)
            ticks.push(i * step)
        return ticks
    }

    function barAt(index) {
        return bars.itemAt(index)
    }

    // Room above and below for the labels of the top and bottom ticks.
    Item {
        id: plot
        y: 6
        width: chart.width - valueAxis.labelSpace
        height: chart.height - 2 * y

        ChartValueAxis {
            id: valueAxis
            anchors.fill: parent
            ticks: chart.ticksUpTo(chart.scaleMaximum, chart.tickStep)
            minimum: 0
            maximum: chart.scaleMaximum
            //: A value on the chart's gigabyte scale, e.g. "1.5 GB"
            labels: ticks.map(value => qsTr("%1 GB").arg(Number(Number.isFinite(value) ? value : 0)
                                                            .toLocaleString(Qt.locale(), "f", 1)))
        }

        Repeater {
            id: bars
            model: chart.values

            Rectangle {
                required property int index
                required property real modelData
                readonly property real value: modelData
                readonly property real slot: plot.width / chart.values.length

                x: index * slot + (slot - width) / 2
                y: valueAxis.yFor(value)
                width: Math.min(36, slot * 0.6)
                height: Math.max(0, plot.height - y)
                radius: 4
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.lighter(Shared.Palette.good, 1.15) }
                    GradientStop { position: 1; color: Shared.Palette.good }
                }
            }
        }
    }
}
