// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import Lumora.Shared as Shared

// A circular gauge: a faint full-circle track and, over it, an arc from twelve
// o'clock clockwise to `fraction` of the circle. The arc brightens along its length,
// has round ends and a soft glow in its colour. The ring is the largest that fits
// inside the item; only the glow reaches outside it.
Item {
    id: gauge

    property real fraction: 0
    property color color: Shared.Palette.good
    property real lineWidth: 18

    // The fraction the arc heads for. A live reading wobbles a little every tick;
    // following each wobble would start the spring, and a burst of frames, for a
    // change nobody can see, so the target moves once the reading has drifted by a
    // point of arc.
    property real targetFraction: 0
    readonly property real visibleStep: 1 / (2 * Math.PI * Math.max(radius, 1))
    onFractionChanged: if (Math.abs(fraction - targetFraction) >= visibleStep) targetFraction = fraction
    Component.onCompleted: targetFraction = fraction

    // The fraction drawn at this moment; it follows `targetFraction` with a critically
    // damped spring of 0.8 s response. SpringAnimation steps every 16 ms and applies
    // `spring` and `damping` per step, so they are w² × 0.016 and 2w × 0.016 with
    // w = 2π / 0.8 s.
    property real shownFraction: targetFraction
    Behavior on shownFraction {
        SpringAnimation { spring: 0.987; damping: 0.251; epsilon: 0.001 }
    }

    // Drawn length of the arc: never less than 1 % so an empty gauge still shows its ends.
    readonly property real trim: Math.max(0.01, Math.min(shownFraction, 1))
    readonly property real sweep: 360 * trim
    readonly property real radius: (Math.min(width, height) - lineWidth) / 2

    // The glow reaches `glowReach` points outside the ring, in `glowLayers` steps.
    readonly property real glowReach: 8
    readonly property int glowLayers: 8

    implicitWidth: 200
    implicitHeight: 200

    Accessible.role: Accessible.Graphic

    // One painted picture: its track is kept, and a move of the arc repaints only
    // the arc and its glow, in one pass.
    Shared.RingArt {
        anchors.centerIn: parent
        width: gauge.width + 2 * (gauge.glowReach + 2)
        height: gauge.height + 2 * (gauge.glowReach + 2)
        trim: gauge.trim
        color: gauge.color
        trackColor: Shared.Palette.withAlpha(Shared.Palette.primary, 0.08)
        radius: gauge.radius
        lineWidth: gauge.lineWidth
        glowReach: gauge.glowReach
        glowLayers: gauge.glowLayers
    }
}
