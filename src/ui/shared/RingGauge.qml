import QtQuick
import QtQuick.Shapes
import Lumora.Shared as Shared

// A circular gauge: a faint full-circle track and, over it, an arc from twelve
// o'clock clockwise to `fraction` of the circle. The arc brightens along its length,
// has round ends and a soft glow in its colour. The ring is centred on the edge of
// the largest circle that fits, so half the line width reaches outside the item.
Item {
    id: gauge

    property real fraction: 0
    property color color: Shared.Palette.good
    property real lineWidth: 18

    // The fraction drawn at this moment; it follows `fraction` with a critically damped spring.
    property real shownFraction: fraction
    Behavior on shownFraction {
        SpringAnimation { spring: 61.7; damping: 15.7; mass: 1; epsilon: 0.0005 }
    }

    // Drawn length of the arc: never less than 1 % so an empty gauge still shows its ends.
    readonly property real trim: Math.max(0.01, Math.min(shownFraction, 1))
    readonly property real sweep: 360 * trim

    readonly property real radius: Math.min(width, height) / 2
    readonly property real cx: width / 2
    readonly property real cy: height / 2
    readonly property real half: lineWidth / 2
    readonly property real endRadians: (sweep - 90) * Math.PI / 180

    implicitWidth: 200
    implicitHeight: 200

    // The paint along the arc runs from 0.55 to full opacity over the arc's sweep.
    // The gradient turns the other way round from the arc, so its positions are
    // mirrored; the gap past the arc's end is split between the end and start colours.
    readonly property real gradientSplit: (1 - trim) / 2

    Shape {
        id: shape
        anchors.centerIn: parent
        width: gauge.width + 2 * gauge.lineWidth + 32
        height: gauge.height + 2 * gauge.lineWidth + 32
        // Multisampled so the curves have smooth edges.
        layer.enabled: true
        layer.samples: 4

        readonly property real ox: (width - gauge.width) / 2
        readonly property real oy: (height - gauge.height) / 2

        ShapePath {
            strokeColor: Shared.Palette.withAlpha(Shared.Palette.primary, 0.08)
            strokeWidth: gauge.lineWidth
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            PathAngleArc {
                centerX: shape.ox + gauge.cx; centerY: shape.oy + gauge.cy
                radiusX: gauge.radius; radiusY: gauge.radius
                startAngle: 0; sweepAngle: 360
            }
        }

        Halo { ring: gauge; ox: shape.ox; oy: shape.oy; spread: 16; strokeColor: Shared.Palette.withAlpha(gauge.color, 0.09) }
        Halo { ring: gauge; ox: shape.ox; oy: shape.oy; spread: 11; strokeColor: Shared.Palette.withAlpha(gauge.color, 0.09) }
        Halo { ring: gauge; ox: shape.ox; oy: shape.oy; spread: 6; strokeColor: Shared.Palette.withAlpha(gauge.color, 0.1) }
        Halo { ring: gauge; ox: shape.ox; oy: shape.oy; spread: 2; strokeColor: Shared.Palette.withAlpha(gauge.color, 0.1) }

        // The arc as a filled outline: outer edge, round end, inner edge back, round start.
        ShapePath {
            id: arc
            strokeColor: "transparent"
            fillRule: ShapePath.WindingFill
            fillGradient: ConicalGradient {
                centerX: arc.x0; centerY: arc.y0
                angle: 90
                GradientStop { position: 0; color: Shared.Palette.withAlpha(gauge.color, 0.55) }
                GradientStop { position: gauge.gradientSplit; color: Shared.Palette.withAlpha(gauge.color, 0.55) }
                GradientStop { position: gauge.gradientSplit + 0.0001; color: gauge.color }
                GradientStop { position: 1 - gauge.trim; color: gauge.color }
                GradientStop { position: 1; color: Shared.Palette.withAlpha(gauge.color, 0.55) }
            }
            readonly property real x0: shape.ox + gauge.cx
            readonly property real y0: shape.oy + gauge.cy

            startX: x0; startY: y0 - gauge.radius - gauge.half
            PathAngleArc {
                centerX: arc.x0; centerY: arc.y0
                radiusX: gauge.radius + gauge.half; radiusY: radiusX
                startAngle: -90; sweepAngle: gauge.sweep
                moveToStart: true
            }
            PathArc {
                x: arc.x0 + (gauge.radius - gauge.half) * Math.cos(gauge.endRadians)
                y: arc.y0 + (gauge.radius - gauge.half) * Math.sin(gauge.endRadians)
                radiusX: gauge.half; radiusY: gauge.half
                direction: PathArc.Clockwise
            }
            PathAngleArc {
                centerX: arc.x0; centerY: arc.y0
                radiusX: gauge.radius - gauge.half; radiusY: radiusX
                startAngle: gauge.sweep - 90; sweepAngle: -gauge.sweep
                moveToStart: false
            }
            PathArc {
                x: arc.x0; y: arc.y0 - gauge.radius - gauge.half
                radiusX: gauge.half; radiusY: gauge.half
                direction: PathArc.Clockwise
            }
        }
    }

    // One layer of the glow: the arc's centre line stroked wider than the arc.
    component Halo: ShapePath {
        id: halo
        required property Item ring
        required property real ox
        required property real oy
        required property real spread
        strokeWidth: ring.lineWidth + spread
        fillColor: "transparent"
        capStyle: ShapePath.RoundCap
        PathAngleArc {
            centerX: halo.ox + halo.ring.cx; centerY: halo.oy + halo.ring.cy
            radiusX: halo.ring.radius; radiusY: halo.ring.radius
            startAngle: -90; sweepAngle: halo.ring.sweep
        }
    }
}
