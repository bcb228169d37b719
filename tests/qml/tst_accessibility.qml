// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtTest
import Lumora.Dashboard
import Lumora.Shared as Shared
import Lumora.TrayPanel
import Lumora.Testing

// What a screen reader and a keyboard user meet: the charts in words, a mark on
// every control the keyboard reaches, in light and dark, and popups made before a
// switch of scheme in the scheme switched to.
TestCase {
    id: testCase
    name: "Accessibility"
    when: windowShown
    width: 960
    height: 700
    visible: true

    readonly property real gib: 1073741824

    ModelFixture { id: fake }
    SchemeSwitch { id: scheme }

    Component {
        id: historyComponent
        HistoryCard { width: 600; model: fake.model }
    }
    Component {
        id: savingsComponent
        SavingsCard { width: 600; model: fake.model }
    }
    Component {
        id: dashboardComponent
        DashboardView { anchors.fill: parent; model: fake.model }
    }
    Component {
        id: panelComponent
        MenuBarView { model: fake.model }
    }
    Component {
        id: rowComponent
        Shared.AppRow { x: 20; y: 20; width: 360; model: fake.model }
    }

    function apps(count) {
        return Array.from({ length: count }, (_, i) => ({ id: 100 + i, name: "App " + i, icon: "",
                                                          bytes: (count - i) * gib / 4, processCount: 1 }))
    }

    function make(component, properties) {
        const item = createTemporaryObject(component, testCase, properties ?? {})
        verify(item)
        waitForRendering(item)
        return item
    }

    function init() {
        fake.restart()
        fake.setLive([])
        fake.setMinutes([])
        scheme.useLight()
    }

    function cleanup() {
        scheme.useLight()
    }

    // WCAG's contrast ratio of two opaque colours.
    function contrast(a, b) {
        const luminance = c => [c.r, c.g, c.b].map(v => v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4))
                                              .reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0)
        const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x)
        return (light + 0.05) / (dark + 0.05)
    }

    function shortTime(date) {
        return Qt.formatTime(new Date((date + 978307200) * 1000), Qt.locale().timeFormat(Locale.ShortFormat))
    }

    function test_historyChartSummary_data() {
        return [
            { tag: "hour", range: HistoryRange.hour, text: "Memory used over the last hour" },
            { tag: "24 hours", range: HistoryRange.day, text: "Memory used over the last 24 hours" },
        ]
    }
    function test_historyChartSummary(data) {
        const peak = fake.now - 1200
        fake.setMinutes([{ date: fake.now - 1800, usedPct: 15.2 }, { date: peak, usedPct: 22.4 },
                         { date: fake.now - 600, usedPct: 18 }, { date: fake.now - 60, usedPct: 16.6 }])
        const card = make(historyComponent, { range: data.range })
        compare(card.chart.Accessible.role, Accessible.Chart)
        compare(card.chart.Accessible.name, "Memory over time")
        compare(card.chart.Accessible.description,
                data.text + ": now 17%, lowest 15%, highest 22% at " + shortTime(peak))
    }

    function test_liveSummaryTellsTheSecond() {
        const peak = fake.now - 61
        fake.setLive([{ date: peak, usedPct: 40 }, { date: fake.now - 1, usedPct: 30 }])
        const card = make(historyComponent)
        const description = card.chart.Accessible.description
        verify(description.startsWith("Memory used over the last 5 minutes: now 30%, lowest 30%, highest 40% at "),
               description)
        const seconds = new Date((peak + 978307200) * 1000).getSeconds()
        verify(description.includes(":" + String(seconds).padStart(2, "0")), description)
    }

    function test_savingsChartSummary_data() {
        return [
            { tag: "one", freed: [1.5], text: "Last 1 cleanup: 1.5 GB freed in all, best 1.5 GB",
              caption: "Memory freed by your last 1 cleanup" },
            { tag: "three", freed: [1, 3.2, 2], text: "Last 3 cleanups: 6.2 GB freed in all, best 3.2 GB",
              caption: "Memory freed by your last 3 cleanups" },
        ]
    }
    function test_savingsChartSummary(data) {
        fake.setCleanups(data.freed.map((g, i) => ({ date: fake.now - 600 + 60 * i, freed: g * gib })))
        const card = make(savingsComponent)
        compare(card.chart.Accessible.role, Accessible.Chart)
        compare(card.chart.Accessible.name, data.caption)
        compare(card.chart.Accessible.description, data.text)
        compare(card.caption.text, data.caption)
    }

    // Tab through every control of a view: each shows a focus mark that stands out
    // from the window's background.
    function walkFocus(view, label) {
        const background = Shared.Palette.windowBackground
        const reached = []
        for (let step = 0; step < 40; ++step) {
            keyClick(Qt.Key_Tab)
            const item = testCase.Window.activeFocusItem
            if (!item || reached.includes(item))
                break
            reached.push(item)
            waitForRendering(view)
            const mark = findChild(item, "focusMark")
            verify(mark, label + ": no focus mark on " + item)
            verify(mark.visible, label + ": the mark of " + item + " is hidden")
            verify(mark.border.width >= 2, label + ": " + item)
            const ratio = contrast(mark.border.color, background)
            verify(ratio >= 3, label + ": mark of " + item + " at " + ratio.toFixed(2) + ":1")
            // Marks show only for the focused control.
            verify(reached.slice(0, -1).every(other => !findChild(other, "focusMark").visible), label)
        }
        return reached
    }

    function test_everyFocusableControlShowsAMark_data() {
        return [
            { tag: "dashboard, light", view: "dashboard", dark: false, controls: 9 },
            { tag: "dashboard, dark", view: "dashboard", dark: true, controls: 9 },
            { tag: "panel, light", view: "panel", dark: false, controls: 7 },
            { tag: "panel, dark", view: "panel", dark: true, controls: 7 },
        ]
    }
    function test_everyFocusableControlShowsAMark(data) {
        if (data.dark)
            scheme.useDark()
        verify(Shared.Palette.dark === data.dark)
        fake.listApps(apps(9))
        const view = make(data.view === "dashboard" ? dashboardComponent : panelComponent)
        // At least Free Up Memory, each row's Quit (6 or 4) and the links; the dashboard's range too.
        const reached = walkFocus(view, data.tag)
        verify(reached.length >= data.controls, reached.map(String).join(", "))
    }

    function test_scrollBarStandsOut_data() {
        return [{ tag: "light", dark: false }, { tag: "dark", dark: true }]
    }
    function test_scrollBarStandsOut(data) {
        if (data.dark)
            scheme.useDark()
        fake.listApps(apps(9))
        const view = make(dashboardComponent)
        const handle = findChild(view, "scrollHandle")
        verify(handle && handle.visible && handle.width >= 6)
        const ratio = contrast(handle.color, Shared.Palette.windowBackground)
        verify(ratio >= 2, "scroll handle at " + ratio.toFixed(2) + ":1")
    }

    // A row's menu and tooltips exist from the row's start; switched to dark after,
    // they open dark. The row grows steadily, so its "Growing" mark has its tooltip.
    function test_popupsFollowASwitchOfScheme_data() {
        return [{ tag: "Quit's tooltip", tip: "quitTip" }, { tag: "the Growing mark's tooltip", tip: "growingTip" }]
    }
    function test_popupsFollowASwitchOfScheme(data) {
        fake.listApps([{ id: 100, name: "Leaky", icon: "", bytes: 2.4 * gib, processCount: 1, entry: "leaky.desktop" }])
        const minutes = Array.from({ length: 61 }, (_, m) => ({ date: fake.now - 60 * (60 - m),
                                                                bytes: gib + m * 24 * 1048576 }))
        fake.setAppLine("leaky.desktop", minutes)
        const row = make(rowComponent, { usage: fake.model.apps[0] })
        verify(row.usage.growing)
        const menu = row.contextMenu
        const tip = findChild(row, data.tip)
        tip.open()
        tryVerify(() => tip.opened)
        verify(tip.background.color.hslLightness > 0.7, String(tip.background.color))
        tip.close()
        tryVerify(() => !tip.visible)
        // Copies: a colour read from a property follows the property.
        const lightWindow = String(Shared.Palette.windowBackground)
        scheme.useDark()
        const darkWindow = String(Shared.Palette.windowBackground)
        verify(lightWindow !== darkWindow)
        row.openMenu(true)
        tryVerify(() => menu.opened)
        verify(Qt.colorEqual(menu.palette.window, darkWindow), String(menu.palette.window))
        verify(menu.background.color.hslLightness < 0.3, String(menu.background.color))
        const item = menu.itemAt(0)
        verify(contrast(item.contentItem.color, menu.background.color) >= 4.5)
        menu.close()
        tip.open()
        verify(tip.background.color.hslLightness < 0.3, String(tip.background.color))
        verify(contrast(tip.contentItem.color, tip.background.color) >= 4.5)
        verify(Shared.Palette.dark)
        tip.close()
    }
}
