// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TrayIconArt.h"

#include <QFontMetricsF>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace {

// Layout in units of a 22-pixel icon: a dark tile that reads on light and dark
// panels alike, the chip in the health colour on top, the percentage below.
constexpr qreal design = 22.0;
const QColor tile(24, 24, 28, 235);
const QColor text(Qt::white);

// A chip outline with three pins a side, for systems without the icon font.
void drawPlainChip(QPainter& p, const QRectF& box, const QColor& color)
{
    const qreal u = box.height() / 12.0;
    const QRectF body = box.adjusted(box.width() / 2 - 3.5 * u, 2.5 * u, -(box.width() / 2 - 3.5 * u), -2.5 * u);
    p.setPen(QPen(color, 1.3 * u));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body, u, u);
    for (int i = 0; i < 3; ++i) {
        const qreal offset = (1.5 + 2.0 * i) * u;
        p.drawLine(QPointF(body.left() + offset, body.top()), QPointF(body.left() + offset, body.top() - 1.5 * u));
        p.drawLine(QPointF(body.left() + offset, body.bottom()), QPointF(body.left() + offset, body.bottom() + 1.5 * u));
        p.drawLine(QPointF(body.left(), body.top() + offset), QPointF(body.left() - 1.5 * u, body.top() + offset));
        p.drawLine(QPointF(body.right(), body.top() + offset), QPointF(body.right() + 1.5 * u, body.top() + offset));
    }
}

void drawGlyph(QPainter& p, const QRectF& box, const TrayIconArt& art)
{
    if (art.glyphFamily.isEmpty()) {
        drawPlainChip(p, box, art.color);
        return;
    }
    QFont font(art.glyphFamily);
    font.setPixelSize(qRound(box.height() * 13.0 / 12.0));
    p.setFont(font);
    p.setPen(art.color);
    p.drawText(box, Qt::AlignCenter, art.glyph);
}

// A percent sign drawn in `box` (its height the digits' height): two dots and a
// stroke from corner to corner. At tray sizes the font's own sign shrinks to a
// grey smudge; drawn, its parts stay whole pixels apart.
void drawPercentSign(QPainter& p, const QRectF& box, const QColor& color)
{
    const qreal dot = qMax<qreal>(2.0, box.width() * 0.4);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(box.left(), box.top(), dot, dot));
    p.drawEllipse(QRectF(box.right() - dot, box.bottom() - dot, dot, dot));
    p.setPen(QPen(color, qMax<qreal>(1.0, box.height() * 0.11), Qt::SolidLine, Qt::FlatCap));
    p.drawLine(box.bottomLeft(), box.topRight());
}

// The number on the box's bottom edge, its digits as tall as fits the box's height
// and, with the percent sign beside them, its width: "100%" fits as "7%" does.
void drawPercent(QPainter& p, const QRectF& box, qint64 percent)
{
    const QString number = QString::number(percent);
    QFont font;
    font.setBold(true);
    qreal numberWidth = 0;
    qreal digitHeight = 0;
    qreal signWidth = 0;
    qreal gap = 0;
    for (qreal size = box.height() * 1.4; size >= 4; size -= 0.5) {
        font.setPixelSize(qRound(size));
        const QFontMetricsF metrics(font);
        numberWidth = metrics.horizontalAdvance(number);
        digitHeight = metrics.tightBoundingRect(number).height();
        signWidth = digitHeight * 0.75;
        gap = qMax<qreal>(1.0, digitHeight * 0.1);
        if (numberWidth + gap + signWidth <= box.width() && digitHeight <= box.height())
            break;
    }
    const qreal left = qRound(box.center().x() - (numberWidth + gap + signWidth) / 2);
    const qreal baseline = qRound(box.bottom());
    p.setPen(text);
    p.setFont(font);
    p.drawText(QPointF(left, baseline), number);
    drawPercentSign(p, QRectF(left + numberWidth + gap, baseline - digitHeight, signWidth, digitHeight), text);
}

void paintArt(QPainter& p, const QRect& rect, const TrayIconArt& art)
{
    const qreal side = qMin(rect.width(), rect.height());
    const qreal u = side / design;
    const QRectF square(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2, side, side);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(square, 4 * u, 4 * u);
    // The figure takes the larger part: it is what the user reads. Below 20 pixels
    // it takes the whole tile, as the chip beside it would leave it a smudge.
    if (side < 20) {
        drawPercent(p, square.adjusted(u, 5 * u, -u, -5 * u), art.percent);
    } else {
        drawGlyph(p, QRectF(square.left(), square.top(), side, 9 * u), art);
        drawPercent(p, QRectF(square.left() + u, square.top() + 9.5 * u, side - 2 * u, 10.5 * u), art.percent);
    }
    p.restore();
}

class TrayIconEngine : public QIconEngine {
public:
    explicit TrayIconEngine(const TrayIconArt& art) : art_(art) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        paintArt(*painter, rect, art_);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, pixmap.rect(), mode, state);
        return pixmap;
    }

    // Trays that ask which sizes exist (StatusNotifierItem) get the common ones.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    }

    QIconEngine* clone() const override { return new TrayIconEngine(art_); }

private:
    TrayIconArt art_;
};

} // namespace

QIcon trayIcon(const TrayIconArt& art)
{
    return QIcon(new TrayIconEngine(art));
}
