// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "app/PanelPlacement.h"

namespace {

// A 1280×800 screen whose top 24 pixels belong to a panel, and a second screen to
// its right; the tray panel is 320×400.
const QRect screen(0, 24, 1280, 776);
const QRect rightScreen(1280, 0, 1920, 1080);
const QSize panel(320, 400);

// All rectangles share one desktop-wide coordinate space, so an area need not start at 0; expected
// is the panel's top-left corner, and what appears in the failure message.
struct Case {
    const char* what;
    QRect anchor;
    QRect area;
    QPoint expected;
};

class PanelPlacementTest : public testing::TestWithParam<Case> {};

TEST_P(PanelPlacementTest, HangsFromTheAnchorInsideTheScreen)
{
    const Case c = GetParam();
    const QPoint at = panelPosition(c.anchor, panel, c.area);
    EXPECT_EQ(at, c.expected) << c.what << ": got " << at.x() << "," << at.y();
}

// The panel is centred on the anchor and hangs 4 pixels below it: QRect(600, 1, 22, 22) has centre
// x 610, so x is 610 - 160 = 450 and y is 1 + 22 + 4 = 27. At a screen edge x is clamped, as in
// 1280 - 320 = 960. Without room below, it goes above: 777 - 4 - 400 = 373.
INSTANTIATE_TEST_SUITE_P(Anchors, PanelPlacementTest, testing::Values(
    Case{"icon in a top bar, mid screen", QRect(600, 1, 22, 22), screen, QPoint(450, 27)},
    Case{"icon at the top right corner", QRect(1257, 1, 22, 22), screen, QPoint(960, 27)},
    Case{"icon at the top left corner", QRect(2, 1, 22, 22), screen, QPoint(0, 27)},
    Case{"icon in a bottom bar", QRect(1200, 777, 22, 22), screen, QPoint(960, 373)},
    Case{"pointer where the tray gives no geometry", QRect(700, 500, 1, 1), screen, QPoint(540, 96)},
    Case{"icon at the right edge of a second screen", QRect(3170, 2, 22, 22), rightScreen, QPoint(2880, 28)},
    Case{"screen shorter than the panel", QRect(100, 1, 22, 22), QRect(0, 24, 800, 300), QPoint(0, 24)}));

} // namespace
