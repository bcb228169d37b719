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

// The number on the box's bottom edge, at most the box's height tall and as large
// as fits the width, the percent sign smaller beside it: "100%" fits as "7%" does.
void drawPercent(QPainter& p, const QRectF& box, qint64 percent)
{
    const QString number = QString::number(percent);
    const QString sign = QStringLiteral("%");
    QFont numberFont;
    numberFont.setBold(true);
    QFont signFont = numberFont;
    qreal size = box.height();
    qreal numberWidth = 0;
    qreal signWidth = 0;
    for (; size >= 4; size -= 0.5) {
        numberFont.setPixelSize(qRound(size));
        signFont.setPixelSize(qRound(size * 0.8));
        numberWidth = QFontMetricsF(numberFont).horizontalAdvance(number);
        signWidth = QFontMetricsF(signFont).horizontalAdvance(sign);
        if (numberWidth + signWidth <= box.width())
            break;
    }
    const qreal left = box.center().x() - (numberWidth + signWidth) / 2;
    p.setPen(text);
    p.setFont(numberFont);
    p.drawText(QPointF(left, box.bottom()), number);
    p.setFont(signFont);
    p.drawText(QPointF(left + numberWidth, box.bottom()), sign);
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
    drawGlyph(p, QRectF(square.left(), square.top(), side, 12 * u), art);
    drawPercent(p, QRectF(square.left() + u, square.top() + 10 * u, side - 2 * u, 10 * u), art.percent);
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
