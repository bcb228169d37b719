// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Lumora.Shared as Shared

TestCase {
    name: "RingGauge"
    when: windowShown
    visible: true

    Shared.RingGauge { id: gauge; width: 200; height: 200; lineWidth: 18 }

    function test_arc_data() {
        return [
            { tag: "empty gauge still shows a 1% arc", fraction: 0, trim: 0.01 },
            { tag: "half", fraction: 0.5, trim: 0.5 },
            { tag: "over full is a full circle", fraction: 1.2, trim: 1 },
            { tag: "negative counts as empty", fraction: -0.3, trim: 0.01 },
        ]
    }

    function test_arc(data) {
        gauge.fraction = data.fraction
        tryCompare(gauge, "trim", data.trim)
        compare(gauge.sweep, 360 * data.trim)
    }

    // radius 91: a point of arc is about 0.0017 of the circle.
    function test_followsOnlyVisibleDrift() {
        gauge.fraction = 0.4
        tryCompare(gauge, "shownFraction", 0.4, 3000)
        gauge.fraction = 0.401
        compare(gauge.targetFraction, 0.4, "a wobble under a point of arc is not drawn")
        gauge.fraction = 0.4015
        gauge.fraction = 0.402
        compare(gauge.targetFraction, 0.402, "small steps that add up to a point are drawn")
        gauge.fraction = 0.3
        compare(gauge.targetFraction, 0.3)
    }

    function test_ringFitsInsideItsFrame() {
        compare(gauge.radius + gauge.lineWidth / 2, 100)
    }
}
