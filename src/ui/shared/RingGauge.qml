pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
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

    // The paint along the arc runs from 0.55 to full opacity over the arc's sweep.
    // The gradient turns the other way round from the arc, so its positions are
    // mirrored; the gap past the arc's end is split between the end and start colours.
    readonly property real gradientSplit: (1 - trim) / 2

    // The glow: nested outlines, each a little wider than the last, together reaching
    // 35 % of the colour at the arc's edge and fading out over `glowReach` points.
    readonly property real glowReach: 8
    readonly property int glowLayers: 8

    implicitWidth: 200
    implicitHeight: 200

    // A Shape lays out its changed outline while a frame is being prepared, and one
    // laid out then asks for another frame, which has nothing left to draw. Laid out
    // as soon as the arc has moved, its change joins the frame already asked for.
    // Qt 6.4's qmllint takes Qt.callLater for a property, not a method.
    onSweepChanged: Qt.callLater(layOutArcs) // qmllint disable type
    function layOutArcs() {
        for (let i = 0; i < glow.count; ++i)
            glow.itemAt(i).ensurePolished()
        arc.ensurePolished()
    }

    Accessible.role: Accessible.Graphic

    // Translucent paint is drawn as fills, never strokes: a stroke's triangles overlap
    // where its segments join and would show seams. Multisampled for smooth edges on
    // the GPU; the software renderer antialiases by itself and needs no layer.
    Item {
        id: canvas
        anchors.centerIn: parent
        width: gauge.width + 2 * margin
        height: gauge.height + 2 * margin
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.samples: 4

        readonly property real margin: gauge.glowReach + 2
        readonly property real cx: width / 2
        readonly property real cy: height / 2

        Shape {
            anchors.fill: parent
            ArcOutline {
                sweep: 360
                halfWidth: gauge.lineWidth / 2
                fillColor: Shared.Palette.withAlpha(Shared.Palette.primary, 0.08)
            }
        }

        Repeater {
            id: glow
            model: gauge.glowLayers
            Shape {
                id: glowLayer
                required property int index
                anchors.fill: parent
                ArcOutline {
                    sweep: gauge.sweep
                    halfWidth: gauge.lineWidth / 2 + gauge.glowReach * (glowLayer.index + 1) / gauge.glowLayers
                    fillColor: Shared.Palette.withAlpha(gauge.color, 1 - Math.pow(1 - 0.35, 1 / gauge.glowLayers))
                }
            }
        }

        Shape {
            id: arc
            anchors.fill: parent
            ArcOutline {
                sweep: gauge.sweep
                halfWidth: gauge.lineWidth / 2
                fillGradient: ConicalGradient {
                    centerX: canvas.cx; centerY: canvas.cy
                    angle: 90
                    GradientStop { position: 0; color: Shared.Palette.withAlpha(gauge.color, 0.55) }
                    GradientStop { position: gauge.gradientSplit; color: Shared.Palette.withAlpha(gauge.color, 0.55) }
                    GradientStop { position: gauge.gradientSplit + 0.0001; color: gauge.color }
                    GradientStop { position: 1 - gauge.trim; color: gauge.color }
                    GradientStop { position: 1; color: Shared.Palette.withAlpha(gauge.color, 0.55) }
                }
            }
        }
    }

    // The outline of an arc of the ring with round ends, `halfWidth` either side of the
    // ring's centre line: outer edge, round end, inner edge back, round start.
    component ArcOutline: ShapePath {
        id: outline
        required property real sweep
        required property real halfWidth

        readonly property real outer: gauge.radius + halfWidth
        readonly property real inner: gauge.radius - halfWidth
        readonly property real endRadians: (sweep - 90) * Math.PI / 180

        strokeColor: "transparent"
        fillRule: ShapePath.WindingFill
        startX: canvas.cx; startY: canvas.cy - outer

        PathAngleArc {
            centerX: canvas.cx; centerY: canvas.cy
            radiusX: outline.outer; radiusY: outline.outer
            startAngle: -90; sweepAngle: outline.sweep
        }
        PathArc {
            x: canvas.cx + outline.inner * Math.cos(outline.endRadians)
            y: canvas.cy + outline.inner * Math.sin(outline.endRadians)
            radiusX: outline.halfWidth; radiusY: outline.halfWidth
            direction: PathArc.Clockwise
        }
        PathAngleArc {
            centerX: canvas.cx; centerY: canvas.cy
            radiusX: outline.inner; radiusY: outline.inner
            startAngle: outline.sweep - 90; sweepAngle: -outline.sweep
            moveToStart: false
        }
        PathArc {
            x: canvas.cx; y: canvas.cy - outline.outer
            radiusX: outline.halfWidth; radiusY: outline.halfWidth
            direction: PathArc.Clockwise
        }
    }
}
