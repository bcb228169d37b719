// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtTest
import Lumora.Model
import Lumora.Shared as Shared
import Lumora.TrayPanel
import Lumora.Testing

TestCase {
    id: testCase
    name: "MenuBarView"
    when: windowShown
    visible: true
    width: 320
    height: 700

    readonly property real gib: 1073741824

    ModelFixture { id: fake }

    Component {
        id: panelComponent
        MenuBarView { model: fake.model }
    }

    SignalSpy { id: spy }

    // Counters for a reading of that health: Tight and Critical through the
    // kernel's pressure level where the used share alone would not say so.
    function snapshot(total, app, health) {
        return { total: total, app: app, wired: 0, compressed: 0, cached: 0,
                 pressureLevel: health === MemoryHealth.Critical ? 4 : health === MemoryHealth.Tight ? 2 : 1 }
    }

    function apps(n) {
        const list = []
        for (let i = 1; i <= n; ++i)
            list.push({ id: i, name: "App " + i, icon: "", bytes: (100 - i) * 1048576, processCount: 1 })
        return list
    }

    function makePanel() {
        const panel = createTemporaryObject(panelComponent, testCase)
        verify(panel)
        return panel
    }

    function shown(panel, name) {
        return findChild(panel, name)
    }

    function rowIds(panel) {
        const list = shown(panel, "topApps")
        const ids = []
        for (let i = 0; i < list.count; ++i)
            ids.push(list.rowAt(i).usage.id)
        return list.visible ? ids : []
    }

    function init() {
        fake.restart()
        fake.read(snapshot(16 * gib, 8 * gib, MemoryHealth.Good))
    }

    function test_isExactly320Wide() {
        const panel = makePanel()
        compare(panel.width, 320)
        const list = apps(4)
        list[0].name = "An application with a name far too long to fit in the panel"
        fake.listApps(list)
        compare(panel.width, 320)
    }

    function test_emptyListShowsNoTopApps() {
        const panel = makePanel()
        verify(!shown(panel, "topAppsHeading").visible)
        verify(!shown(panel, "topAppsDivider").visible)
        compare(rowIds(panel), [])
        verify(shown(panel, "footerDivider").visible)
        verify(shown(panel, "openButton").visible)
    }

    function test_showsTheFourHeaviestApps_data() {
        return [
            { tag: "two apps", n: 2, ids: [1, 2] },
            { tag: "ten apps", n: 10, ids: [1, 2, 3, 4] }
        ]
    }
    function test_showsTheFourHeaviestApps(data) {
        fake.listApps(apps(data.n))
        const panel = makePanel()
        compare(shown(panel, "topAppsHeading").text, "TOP APPS")
        verify(shown(panel, "topAppsHeading").visible)
        verify(shown(panel, "topAppsDivider").visible)
        compare(rowIds(panel), data.ids)
    }

    function test_header_data() {
        return [
            { tag: "no memory reported", snap: snapshot(0, 0, MemoryHealth.Good), percent: "0%",
              fraction: 0, amounts: "0 MB of 0 MB used", status: "Running smoothly", tint: Shared.Palette.good },
            { tag: "62.5 per cent rounds up", snap: snapshot(16 * gib, 10 * gib, MemoryHealth.Tight),
              percent: "63%", fraction: 0.625, amounts: "10 GB of 16 GB used", status: "Getting full",
              tint: Shared.Palette.tight },
            { tag: "critical", snap: snapshot(125 * gib, 78 * gib, MemoryHealth.Critical), percent: "62%",
              fraction: 0.624, amounts: "78 GB of 125 GB used", status: "Almost out of memory",
              tint: Shared.Palette.critical }
        ]
    }
    function test_header(data) {
        fake.read(data.snap)
        const panel = makePanel()
        compare(shown(panel, "percentText").text, data.percent)
        fuzzyCompare(shown(panel, "gauge").fraction, data.fraction, 1e-9)
        compare(shown(panel, "gauge").Accessible.name, "Memory used " + data.percent)
        compare(shown(panel, "gauge").color, data.tint)
        compare(shown(panel, "amountsText").text, data.amounts)
        compare(shown(panel, "statusText").text, data.status)
    }

    function test_resultLineReportsPressureWhileMemoryIsTight() {
        fake.read(snapshot(16 * gib, 14 * gib, MemoryHealth.Tight))
        fake.startCleaning()
        fake.finishCleaning(0)
        const panel = makePanel()
        compare(shown(panel, "resultLine").text, "Nothing spare — quit an app to make room")
    }

    // The right edge, in panel coordinates, of the widest painted text under `item`.
    function textRightEdge(panel, item) {
        let edge = 0
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (!child.visible)
                continue
            if (child.contentWidth !== undefined && child.text)
                edge = Math.max(edge, child.mapToItem(panel, child.contentWidth, 0).x)
            edge = Math.max(edge, textRightEdge(panel, child))
        }
        return edge
    }

    function test_longResultStaysInsideThePanel() {
        fake.read(snapshot(16 * gib, 14 * gib, MemoryHealth.Critical))
        fake.startCleaning()
        fake.finishCleaning(0)
        const panel = makePanel()
        const line = shown(panel, "resultLine")
        tryVerify(() => textRightEdge(panel, line) > 0)
        verify(textRightEdge(panel, line) <= panel.width - 16)
        verify(line.mapToItem(panel, 0, 0).x < panel.width / 2)   // leading, beside the gauge
    }

    // Part of the text is cut, never shrunk or wrapped: the whole of it is in the
    // tooltip and the accessible name.
    function test_resultLineIsOneLineAt13PointsInThePanelsWidth() {
        fake.read(snapshot(16 * gib, 14 * gib, MemoryHealth.Tight))
        fake.startCleaning()
        fake.finishCleaning(0)
        const panel = makePanel()
        const whole = "Nothing spare — quit an app to make room"
        const line = shown(panel, "resultLine")
        const label = findChild(line.shownOutcome, "label")
        compare(label.text, whole)
        compare(label.font.pixelSize, 13)
        compare(label.lineCount, 1)
        verify(label.truncated)
        verify(label.mapToItem(panel, label.width, 0).x <= panel.width - 16)
        compare(line.Accessible.name, whole)
        compare(line.toolTip.text, whole)
        waitForRendering(panel)
        mouseMove(line, 20, line.height / 2)
        tryCompare(line.toolTip, "visible", true)
        mouseMove(testCase, 1, 1)
    }

    function test_footerButtons_data() {
        return [
            { tag: "Open Lumora", button: "openButton", signal: "openMainWindowRequested" },
            { tag: "Quit", button: "quitButton", signal: "quitRequested" }
        ]
    }
    function test_footerButtons(data) {
        const panel = makePanel()
        spy.clear()
        spy.target = panel
        spy.signalName = data.signal
        waitForRendering(panel)
        compare(shown(panel, data.button).text, data.tag)
        mouseClick(shown(panel, data.button))
        compare(spy.count, 1)
    }
}
