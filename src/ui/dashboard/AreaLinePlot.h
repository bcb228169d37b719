// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// A polyline in `color` over an area that reaches down to the height `areaBottom`
// and fades from 35 % of `color` at its highest point to 2 % at that bottom. Points
// are in item coordinates; whatever falls outside the item is cut off. Painted with
// antialiasing, in one pass, and only when an input changes.
class AreaLinePlot : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList points READ points WRITE setPoints NOTIFY pointsChanged)
    Q_PROPERTY(qreal areaBottom READ areaBottom WRITE setAreaBottom NOTIFY areaBottomChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal lineWidth READ lineWidth WRITE setLineWidth NOTIFY lineWidthChanged)
public:
    using QQuickPaintedItem::QQuickPaintedItem;

    QVariantList points() const { return points_; }
    void setPoints(const QVariantList& points);
    qreal areaBottom() const { return areaBottom_; }
    void setAreaBottom(qreal y);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    qreal lineWidth() const { return lineWidth_; }
    void setLineWidth(qreal width);

    void paint(QPainter* painter) override;

signals:
    void pointsChanged();
    void areaBottomChanged();
    void colorChanged();
    void lineWidthChanged();

private:
    // Stores a changed input, tells QML and schedules a repaint; an equal value does nothing.
    template <typename T>
    void assign(T& field, const T& value, void (AreaLinePlot::*changed)())
    {
        if (field == value)
            return;
        field = value;
        emit(this->*changed)();
        update();
    }
    void paintPlot(QPainter& painter) const;

    QVariantList points_;
    qreal areaBottom_ = 0;
    QColor color_;
    qreal lineWidth_ = 2;
};
