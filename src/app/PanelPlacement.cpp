// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PanelPlacement.h"

#include <algorithm>

namespace {
constexpr int gap = 4;

// Clamps like std::clamp, but a panel larger than the screen keeps its leading edge on it.
int fit(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}
} // namespace

QPoint panelPosition(const QRect& anchor, const QSize& panel, const QRect& screen)
{
    const int x = anchor.center().x() - panel.width() / 2;
    const bool upperHalf = anchor.center().y() < screen.center().y();
    const int y = upperHalf ? anchor.bottom() + 1 + gap : anchor.top() - gap - panel.height();
    return {fit(x, screen.left(), screen.right() + 1 - panel.width()),
            fit(y, screen.top(), screen.bottom() + 1 - panel.height())};
}
