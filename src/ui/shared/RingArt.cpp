// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "RingArt.h"

#include <QConicalGradient>
#include <QPainterPath>
#include <QtMath>
#include <cmath>

#include "PaintOnPoolThread.h"

namespace {

QRectF circle(QPointF centre, qreal radius)
{
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

// The outline of an arc of the ring, from twelve o'clock clockwise over `sweep`
// degrees, `halfWidth` either side of the centre line, with round ends: outer edge,
// round end, inner edge back, round start. Angles here turn counter-clockwise from
// three o'clock, as QPainterPath's do.
QPainterPath arcOutline(QPointF centre, qreal radius, qreal sweep, qreal halfWidth)
{
    const qreal endRadians = qDegreesToRadians(sweep - 90);
    const QPointF end = centre + radius * QPointF(std::cos(endRadians), std::sin(endRadians));
    const QPointF start = centre - QPointF(0, radius);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.arcMoveTo(circle(centre, radius + halfWidth), 90);
    path.arcTo(circle(centre, radius + halfWidth), 90, -sweep);
    path.arcTo(circle(end, halfWidth), 90 - sweep, -180);
    path.arcTo(circle(centre, radius - halfWidth), 90 - sweep, sweep);
    path.arcTo(circle(start, halfWidth), -90, -180);
    path.closeSubpath();
    return path;
}

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

void RingArt::paint(QPainter* painter)
{
    const QPointF centre(width() / 2, height() / 2);
    if (track_.isNull() || trackSize_ != size()) {
        trackSize_ = size();
        track_ = paintOnPoolThread(*this, [&](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing);
            p.fillPath(arcOutline(centre, radius_, 360, lineWidth_ / 2), trackColor_);
        });
    }
    painter->drawImage(QPointF(0, 0), paintOnPoolThread(*this, [&](QPainter& p) {
        p.drawImage(QPointF(0, 0), track_);
        paintArc(p);
    }));
}

void RingArt::paintArc(QPainter& painter) const
{
    const QPointF centre(width() / 2, height() / 2);
    const qreal sweep = 360 * trim_;
    painter.setRenderHint(QPainter::Antialiasing);

    // Translucent layers of one colour, each wider than the last: where they overlap
    // the glow is strongest, at the arc's edge.
    const QColor glow = withAlpha(color_, 1 - std::pow(1 - 0.35, 1.0 / std::max(glowLayers_, 1)));
    for (int layer = 1; layer <= glowLayers_; ++layer)
        painter.fillPath(arcOutline(centre, radius_, sweep, lineWidth_ / 2 + glowReach_ * layer / glowLayers_), glow);

    // The gradient turns the other way round from the arc, so its positions are
    // mirrored; the gap past the arc's end is split between the end and start colours.
    const QColor faded = withAlpha(color_, 0.55);
    const qreal split = (1 - trim_) / 2;
    QConicalGradient paint(centre, 90);
    paint.setColorAt(0, faded);
    paint.setColorAt(split, faded);
    paint.setColorAt(split + 0.0001, color_);
    paint.setColorAt(1 - trim_, color_);
    paint.setColorAt(1, faded);
    painter.fillPath(arcOutline(centre, radius_, sweep, lineWidth_ / 2), paint);
}
