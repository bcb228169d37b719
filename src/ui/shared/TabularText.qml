// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import Lumora.Shared as Shared

// A figure that keeps its width while its value changes: each digit stands centred in
// a cell as wide as the font's widest digit, every other run of characters keeps its
// natural width. Qt 6.4 cannot switch on a font's tabular digits, and in many desktop
// fonts a "1" is much narrower than an "8", so plain text would jitter at each reading.
// With `rolling`, a cell whose content changes rolls: the old content moves up and
// fades out while the new one rises from below, as a counter counting up does.
// Given less width than it needs, it shows the text plain, elided at the end.
Item {
    id: figure

    property string text
    property font font
    property color color
    property bool rolling: false

    // Each digit alone, every other run of characters whole, so it keeps its kerning.
    readonly property var runs: text.match(/[0-9]|[^0-9]+/g) ?? []
    readonly property real digitWidth: Shared.Digits.widestAdvance(font)
    // Layouts hand out whole pixels; less than one short still shows the figure whole.
    readonly property bool truncated: implicitWidth - width >= 1

    implicitWidth: cells.implicitWidth
    implicitHeight: cells.implicitHeight

    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Row {
        id: cells
        visible: !figure.truncated
        Repeater {
            model: figure.rolling ? 0 : figure.runs.length
            Cell {
                run: figure.runs[index] ?? ""
                font: figure.font
                color: figure.color
                digitWidth: figure.digitWidth
            }
        }
        Repeater {
            model: figure.rolling ? figure.runs.length : 0
            RollingCell {
                run: figure.runs[index] ?? ""
                font: figure.font
                color: figure.color
                digitWidth: figure.digitWidth
            }
        }
    }

    Text {
        visible: figure.truncated
        width: figure.width
        text: visible ? figure.text : ""
        font: figure.font
        color: figure.color
        elide: Text.ElideRight
        Accessible.ignored: true
    }

    // One run of the text; a digit is centred in a cell of the widest digit's width.
    component Cell: Item {
        id: cell
        required property int index
        property string run
        property font font
        property color color
        property real digitWidth
        readonly property Text shown: shownText

        implicitWidth: run.length === 1 && run >= "0" && run <= "9" ? digitWidth : shownText.implicitWidth
        implicitHeight: shownText.implicitHeight

        Text {
            id: shownText
            x: (cell.width - implicitWidth) / 2
            text: cell.run
            font: cell.font
            color: cell.color
            Accessible.ignored: true
        }
    }

    component RollingCell: Cell {
        id: cell
        property string previous

        Component.onCompleted: previous = run
        onRunChanged: {
            outgoing.text = previous
            previous = run
            roll.restart()
        }

        Text {
            id: outgoing
            x: (cell.width - implicitWidth) / 2
            font: cell.font
            color: cell.color
            opacity: 0
            Accessible.ignored: true
        }

        ParallelAnimation {
            id: roll
            readonly property real distance: cell.height * 0.5
            NumberAnimation { target: outgoing; property: "y"; from: 0; to: -roll.distance; duration: 300; easing.type: Easing.OutCubic }
            NumberAnimation { target: outgoing; property: "opacity"; from: 1; to: 0; duration: 300; easing.type: Easing.OutCubic }
            NumberAnimation { target: cell.shown; property: "y"; from: roll.distance; to: 0; duration: 300; easing.type: Easing.OutCubic }
            NumberAnimation { target: cell.shown; property: "opacity"; from: 0; to: 1; duration: 300; easing.type: Easing.OutCubic }
        }
    }
}
