// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The picture of a circular gauge, centred in the item: a full-circle track of
// `trackColor`, and over it an arc from twelve o'clock clockwise over `trim` of the
// circle, `lineWidth` wide with round ends. The arc brightens along its length from
// 55 % of `color` and has a soft glow in its colour: `glowLayers` nested outlines,
// each a little wider, together reaching 35 % of the colour at the arc's edge and
// fading out over `glowReach` points. The track is painted once and kept; a move of
// the arc repaints the arc and its glow.
class RingArt : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal trim READ trim WRITE setTrim NOTIFY artChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY artChanged)
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY artChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY artChanged)
    Q_PROPERTY(qreal lineWidth READ lineWidth WRITE setLineWidth NOTIFY artChanged)
    Q_PROPERTY(qreal glowReach READ glowReach WRITE setGlowReach NOTIFY artChanged)
    Q_PROPERTY(int glowLayers READ glowLayers WRITE setGlowLayers NOTIFY artChanged)
public:
    using QQuickPaintedItem::QQuickPaintedItem;

    qreal trim() const { return trim_; }
    void setTrim(qreal trim) { assign(trim_, trim); }
    QColor color() const { return color_; }
    void setColor(const QColor& color) { assign(color_, color); }
    QColor trackColor() const { return trackColor_; }
    void setTrackColor(const QColor& color) { assign(trackColor_, color, ForgetTrack); }
    qreal radius() const { return radius_; }
    void setRadius(qreal radius) { assign(radius_, radius, ForgetTrack); }
    qreal lineWidth() const { return lineWidth_; }
    void setLineWidth(qreal width) { assign(lineWidth_, width, ForgetTrack); }
    qreal glowReach() const { return glowReach_; }
    void setGlowReach(qreal reach) { assign(glowReach_, reach); }
    int glowLayers() const { return glowLayers_; }
    void setGlowLayers(int layers) { assign(glowLayers_, layers); }

    void paint(QPainter* painter) override;

signals:
    void artChanged();

private:
    enum Track { KeepTrack, ForgetTrack };
    // Stores a changed input, tells QML and schedules a repaint; an equal value does nothing.
    template <typename T>
    void assign(T& field, const T& value, Track track = KeepTrack)
    {
        if (field == value)
            return;
        field = value;
        if (track == ForgetTrack)
            track_ = QImage();
        emit artChanged();
        update();
    }
    void paintArc(QPainter& painter) const;

    qreal trim_ = 0;
    QColor color_;
    QColor trackColor_;
    qreal radius_ = 0;
    qreal lineWidth_ = 0;
    qreal glowReach_ = 0;
    int glowLayers_ = 0;
    QImage track_;
    QSizeF trackSize_;
};
