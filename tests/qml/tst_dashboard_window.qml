// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtTest
import Lumora.Dashboard
import Lumora.Testing

// The main window holds its dashboard only while it is open.
TestCase {
    id: testCase
    name: "DashboardWindow"
    when: windowShown

    ModelFixture { id: fake }

    Component {
        id: windowComponent
        DashboardWindow { model: fake.model; visible: false }
    }

    function scroller(window) {
        return findChild(window.dashboard, "cardScroller")
    }

    function test_closedWindowHasNoView() {
        const window = createTemporaryObject(windowComponent, testCase)
        compare(window.dashboard, null)
        window.show()
        tryVerify(() => window.dashboard !== null)
        window.close()
        compare(window.visible, false)
        tryCompare(window, "dashboard", null)
    }

    function test_reopenedDashboardStartsAtLiveAndAtTheTop() {
        const window = createTemporaryObject(windowComponent, testCase)
        window.show()
        tryVerify(() => window.dashboard !== null)
        const first = window.dashboard
        findChild(first, "historyCard").range = HistoryRange.day
        const flickable = scroller(window).contentItem
        flickable.contentY = 200
        compare(flickable.contentY, 200)

        window.close()
        tryCompare(window, "dashboard", null)
        window.show()
        tryVerify(() => window.dashboard !== null)
        verify(window.dashboard !== first)
        compare(findChild(window.dashboard, "historyCard").range, HistoryRange.live)
        compare(scroller(window).contentItem.contentY, 0)
    }

    function test_scrollIndicatorShownWithoutThePointer() {
        const window = createTemporaryObject(windowComponent, testCase)
        window.show()
        tryVerify(() => window.dashboard !== null)
        waitForRendering(window.contentItem)
        const bar = scroller(window).ScrollBar.vertical
        verify(bar.visible)
        tryVerify(() => bar.contentItem.opacity > 0)
        window.close()
    }
}
