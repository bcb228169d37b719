// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import Lumora.Shared as Shared

// One proportional bar of coloured pieces, left to right, clipped to a capsule.
// Widths spring to their new sizes when the used amount changed since the last
// update and jump otherwise; an update that would move no piece by half a pixel
// is dropped, so a steady reading never wakes the renderer.
Item {
    id: bar

    // [{ color, bytes }] in display order.
    property var pieces: []
    property real divisor: 1
    property real usedBytes: 0
    // What shows around the capsule; the corners outside it are painted over in this colour.
    property color backgroundColor: Shared.Palette.controlBackground

    readonly property real gap: 2
    readonly property real minimumWidth: 2

    implicitHeight: 16
    clip: true

    // The used bytes at the last relayout, and whether the pieces are springing.
    property real previousUsedBytes: NaN
    property bool springing: false

    function pieceAt(index) {
        return repeater.itemAt(index)
    }

    function targetWidths() {
        const available = width - gap * (pieces.length - 1)
        return pieces.map(p => Math.max(minimumWidth, available * p.bytes / divisor))
    }

    function relayout() {
        if (repeater.count !== pieces.length)
            return
        const targets = targetWidths()
        // The first layout has nothing to spring from.
        const usedChanged = !isNaN(previousUsedBytes) && usedBytes !== previousUsedBytes
        previousUsedBytes = usedBytes
        if (!targets.some((t, i) => Math.abs(t - pieceAt(i).target) >= 0.5))
            return
        springing = usedChanged
        targets.forEach((t, i) => pieceAt(i).target = t)
    }

    // One relayout once the inputs have all settled. Qt 6.4's qmllint takes
    // Qt.callLater for a property, not a method.
    // qmllint disable type
    onPiecesChanged: Qt.callLater(relayout)
    onDivisorChanged: Qt.callLater(relayout)
    onUsedBytesChanged: Qt.callLater(relayout)
    onWidthChanged: Qt.callLater(relayout)
    // qmllint enable type

    // Each piece stands right of the one before it, by a binding rather than a Row:
    // a Row places its children while a frame is being prepared, and that marks
    // the window for a second frame that draws nothing.
    Repeater {
        id: repeater
        model: bar.pieces.length
        onCountChanged: Qt.callLater(bar.relayout) // qmllint disable type

        Rectangle {
            required property int index
            property real target: -1
            x: {
                let left = 0
                for (let i = 0; i < index && i < repeater.count; ++i) {
                    const before = repeater.itemAt(i)
                    if (before)
                        left += before.width + bar.gap
                }
                return left
            }
            width: Math.max(0, target)
            height: bar.height
            radius: 3
            color: bar.pieces[index].color

            Behavior on width {
                enabled: bar.springing
                // Critically damped, settling in about 0.6 s: the spring's
                // steps are 16 ms, so stiffness ω² and damping 2ω are scaled by 0.016
                // for ω = 2π / 0.6 s.
                SpringAnimation { spring: 1.75; damping: 0.335; epsilon: 0.25 }
            }
        }
    }

    // The capsule: a rounded frame whose inner edge has the bar's end radius hides
    // the corners of the end pieces.
    Rectangle {
        readonly property real frame: bar.height / 2
        x: -frame
        y: -frame
        width: bar.width + 2 * frame
        height: bar.height + 2 * frame
        radius: bar.height / 2 + frame
        color: "transparent"
        border.width: frame
        border.color: bar.backgroundColor
    }
}
