// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick

// A blurred shadow under a rounded shape, approximated by a few nested translucent
// rounded rectangles that grow by `blur` in total. Place it behind the shape, filling it.
Item {
    id: shadow

    property color color: "black"
    property real radius: 0      // corner radius of the shape
    property real blur: 10
    property real offsetY: 0

    readonly property int layers: 5

    Repeater {
        model: shadow.layers
        Rectangle {
            required property int index
            readonly property real grow: shadow.blur * (index + 1) / shadow.layers
            x: -grow / 2
            y: shadow.offsetY - grow / 2
            width: shadow.width + grow
            height: shadow.height + grow
            radius: shadow.radius + grow / 2
            // Together the layers reach the shadow colour's own opacity at the shape's edge.
            color: Qt.rgba(shadow.color.r, shadow.color.g, shadow.color.b,
                           1 - Math.pow(1 - shadow.color.a, 1 / shadow.layers))
        }
    }
}
