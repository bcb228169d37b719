// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AreaLinePlot.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <algorithm>

#include "ui/shared/PaintOnPoolThread.h"

// Draws a line above a fading area. Each setter goes through assign(), so a changed input
// schedules a repaint; paint() then has paintPlot() draw into an image on a pool thread and copies
// it to the item. The area is filled first, so the line lies on top.
void AreaLinePlot::setPoints(const QVariantList& points)
{
    assign(points_, points, &AreaLinePlot::pointsChanged);
}

void AreaLinePlot::setAreaBottom(qreal y)
{
    assign(areaBottom_, y, &AreaLinePlot::areaBottomChanged);
}

void AreaLinePlot::setColor(const QColor& color)
{
    assign(color_, color, &AreaLinePlot::colorChanged);
}

void AreaLinePlot::setLineWidth(qreal width)
{
    assign(lineWidth_, width, &AreaLinePlot::lineWidthChanged);
}

static QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

void AreaLinePlot::paint(QPainter* painter)
{
    // paintPlot() dereferences the minimum and takes first() and last(), so it must not run on an
    // empty list.
    if (points_.size() < 2)
        return;
    painter->drawImage(QPointF(0, 0), paintOnPoolThread(*this, [this](QPainter& p) { paintPlot(p); }));
}

void AreaLinePlot::paintPlot(QPainter& painter) const
{
    QPolygonF line;
    line.reserve(points_.size() + 2);
    for (const QVariant& point : points_)
        line << point.toPointF();

    const auto highest = std::min_element(line.cbegin(), line.cend(),
                                          [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    // Item y grows downwards, so the smallest y is the highest point. The start stays at least 1
    // above the end: a peak at 30 over a bottom of 100 fades from 30, a line lying at 100 from 99.
    QLinearGradient fade(0, std::min(highest->y(), areaBottom_ - 1), 0, areaBottom_);
    fade.setColorAt(0, withAlpha(color_, 0.35));
    fade.setColorAt(1, withAlpha(color_, 0.02));

    painter.setRenderHint(QPainter::Antialiasing);
    QPolygonF area = line;
    area << QPointF(line.last().x(), areaBottom_) << QPointF(line.first().x(), areaBottom_);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fade);
    painter.drawPolygon(area);

    painter.setPen(QPen(color_, lineWidth_, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(line);
}
