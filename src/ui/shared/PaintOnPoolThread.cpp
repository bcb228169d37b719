// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaintOnPoolThread.h"

#include <QQuickWindow>
#include <QSemaphore>
#include <QThreadPool>

// Draws into a local image on a pool thread while the caller blocks, so the task can capture
// locals by reference.
QImage paintOnPoolThread(const QQuickItem& item, const std::function<void(QPainter&)>& draw)
{
    const qreal ratio = item.window() ? item.window()->effectiveDevicePixelRatio() : 1;
    // Device pixels: 100 x 50 at ratio 1.5 gives 150 x 75.
    const QSize pixels = (item.size() * ratio).toSize();
    if (pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QSemaphore painted;
    QThreadPool::globalInstance()->start([&] {
        {
            // The painter must end before the release lets the caller return the image.
            QPainter painter(&image);
            draw(painter);
        }
        painted.release();
    });
    painted.acquire();
    return image;
}
