// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <functional>

// Paints an image the size of `item` on its screen (transparent at first) on one
// thread of Qt's global pool and waits for it. Qt's raster engine splits each large fill it makes into
// pieces for that pool and waits for them, unless it already runs on one of the
// pool's threads: a few dozen thread wake-ups for every antialiased path or
// gradient. Painted here, the whole picture costs two.
QImage paintOnPoolThread(const QQuickItem& item, const std::function<void(QPainter&)>& draw);
