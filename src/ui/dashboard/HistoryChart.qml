// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import Lumora.Dashboard
import Lumora.Shared as Shared

// Used memory over time: a line over a fading area, against a fixed 0–100 % scale
// and a time axis whose ticks fall on round times of day.
Item {
    id: chart

    property var samples: []       // [{ date, usedPct }], oldest first, date in seconds since 2001
    property color color: Shared.Palette.good
    // Another chart of the same style reads another member against its own scale.
    property string valueKey: "usedPct"
    property real maximum: 100
    property var valueLabels: valueAxis.ticks.map(value => qsTr("%1%").arg(value))

    readonly property real firstDate: samples.length > 0 ? samples[0].date : 0
    readonly property real lastDate: samples.length > 0 ? samples[samples.length - 1].date : 0
    readonly property real span: Math.max(lastDate - firstDate, 1e-3)

    readonly property var points: samples.map(s => Qt.point(xFor(s.date), valueAxis.yFor(s[valueKey])))
    // About one time label per 80 points.
    readonly property var timeTicks: ticksBetween(firstDate, lastDate,
                                                  Math.max(2, Math.min(maximumTimeLabels, Math.floor(plot.width / 80))))
    readonly property alias valueAxis: valueAxis

    readonly property real secondsFrom1970To2001: 978307200
    // Tick spacings in seconds, finest first.
    readonly property var tickSteps: [1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800,
                                      3600, 7200, 10800, 21600, 43200, 86400]
    readonly property int maximumTimeLabels: 12

    function xFor(date) {
        return plot.width * (date - firstDate) / span
    }

    function jsDate(date) {
        return new Date((date + secondsFrom1970To2001) * 1000)
    }

    // Round local times between first and last, at most `count` of them.
    function ticksBetween(first, last, count) {
        if (last <= first)
            return []
        const step = tickSteps.find(s => (last - first) / s <= count - 1) ?? tickSteps[tickSteps.length - 1]
        const offset = -jsDate(first).getTimezoneOffset() * 60 + secondsFrom1970To2001
        const ticks = []
        for (let t = Math.ceil((first + offset) / step) * step - offset; t <= last; t += step)
            ticks.push({ date: t, withSeconds: step < 60 })
        return ticks
    }

    // The locale's short time, with seconds only when the ticks are less than a minute apart.
    function timeLabel(tick) {
        const shortFormat = Qt.locale().timeFormat(Locale.ShortFormat)
        const format = !tick.withSeconds ? shortFormat.replace(/[:.]ss?/, "")
                     : shortFormat.includes("s") ? shortFormat : shortFormat.replace("mm", "mm:ss")
        return Qt.formatTime(jsDate(tick.date), format)
    }

    // The plot leaves room above for the top label and below for the time labels.
    Item {
        id: plot
        y: 6
        width: chart.width - valueAxis.labelSpace
        height: chart.height - y - 20

        // Round times: a faint vertical line and the time under the plot. The items
        // are kept and reused as the chart moves on. The lines lie under the grid
        // lines, which run on across them, and under the plot's area.
        Repeater {
            model: chart.maximumTimeLabels

            Text {
                required property int index
                readonly property var tick: chart.timeTicks[index]
                readonly property real tickX: tick ? Math.round(chart.xFor(tick.date)) : 0

                visible: tick !== undefined
                x: Math.max(0, Math.min(plot.width - width, tickX - width / 2))
                y: plot.height + 4
                text: tick ? chart.timeLabel(tick) : ""
                color: Shared.Palette.secondary
                font.pixelSize: 10
                Accessible.name: text

                Rectangle {
                    x: parent.tickX - parent.x
                    y: -plot.height - 4
                    width: 1
                    height: plot.height
                    // On the card's background.
                    color: Shared.Palette.over(Shared.Palette.controlBackground, Shared.Palette.primary, 0.06)
                }
            }
        }

        ChartValueAxis {
            id: valueAxis
            anchors.fill: parent
            ticks: [0, chart.maximum / 2, chart.maximum]
            minimum: 0
            maximum: chart.maximum
            labels: chart.valueLabels
        }

        // Values above the maximum (100 %) run off the top, cut off at the plot's edge. The plot
        // reaches a little beyond the scale so that the stroke stays whole at 0 and 100 %.
        AreaLinePlot {
            readonly property real strokeMargin: 2

            y: -strokeMargin
            width: plot.width
            height: plot.height + 2 * strokeMargin
            points: chart.points.map(p => Qt.point(p.x, p.y + strokeMargin))
            areaBottom: plot.height + strokeMargin
            color: chart.color
        }
    }
}
