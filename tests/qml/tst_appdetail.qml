// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Lumora.Dashboard
import Lumora.Testing

// An application's detail in the apps card and the "Growing" mark, on the real
// model with lines put in its history.
TestCase {
    id: testCase
    name: "AppDetail"
    when: windowShown
    width: 700
    height: 900
    visible: true

    readonly property real mb: 1048576
    readonly property real gb: 1073741824

    ModelFixture { id: fake }

    Component {
        id: cardComponent
        AppsCard { width: 600; model: fake.model }
    }

    function app(id, name, bytes) {
        return { id: id, name: name, icon: "", bytes: bytes, processCount: id + 2, entry: name.toLowerCase() + ".desktop" }
    }

    // One point a minute from `from` minutes ago to now; bytes(m) for m minutes into the line.
    function line(from, bytes) {
        const points = []
        for (let m = 0; m <= from; ++m)
            points.push({ date: fake.now - 60 * (from - m), bytes: bytes(m) })
        return points
    }

    // Leaky grew 1.4 GB over the hour, steadily; Calm stayed put; Shrinking lost 300 MB.
    // Leaky also ran, smaller, five hours ago.
    function makeCard() {
        fake.listApps([app(1, "Leaky", 2.4 * gb), app(2, "Calm", 1.5 * gb), app(3, "Shrinking", 700 * mb)])
        const older = line(60, m => 800 * mb).map(p => ({ date: p.date - 5 * 3600, bytes: p.bytes }))
        fake.setAppLine("leaky.desktop", older.concat(line(60, m => gb + m * 24 * mb)))
        fake.setAppLine("calm.desktop", line(60, m => 1.5 * gb + (m % 2) * 10 * mb))
        fake.setAppLine("shrinking.desktop", line(60, m => gb - m * 5 * mb))
        const card = createTemporaryObject(cardComponent, testCase)
        verify(card)
        waitForRendering(card)
        return card
    }

    function rows(card) {
        return findChild(card, "appRows")
    }

    function rowNamed(card, name) {
        const list = rows(card)
        for (let i = 0; i < list.count; ++i) {
            if (list.rowAt(i).usage.name === name)
                return list.rowAt(i)
        }
        return null
    }

    function init() {
        fake.restart()
    }

    function test_growingMarkSaysHowMuchOverWhatTime() {
        const card = makeCard()
        const leaky = rowNamed(card, "Leaky")
        const mark = findChild(leaky, "growingMark")
        verify(mark.visible)
        compare(mark.Accessible.name, "Growing")
        // The last half hour: 29 minutes of 24 MB each.
        compare(mark.Accessible.description, "Grew 696 MB in the last 29 minutes")
        compare(leaky.Accessible.description, "2.4 GB, growing: Grew 696 MB in the last 29 minutes")
        verify(!findChild(rowNamed(card, "Calm"), "growingMark").visible)
        verify(!findChild(rowNamed(card, "Shrinking"), "growingMark").visible)
    }

    function test_pressingTheRowOpensAndClosesItsDetail() {
        const card = makeCard()
        const list = rows(card)
        const leaky = rowNamed(card, "Leaky")
        compare(list.openDetail(), null)

        mouseClick(findChild(leaky, "nameText"))
        const detail = list.openDetail()
        verify(detail)
        compare(detail.usage.name, "Leaky")
        compare(findChild(detail, "verdict").text, "Grew 1.4 GB in the last hour")
        compare(findChild(detail, "processCount").text, "3 processes")

        // Another row's press moves the one detail there.
        mouseClick(findChild(rowNamed(card, "Calm"), "nameText"))
        compare(list.openDetail().usage.name, "Calm")
        compare(findChild(list.openDetail(), "verdict").text, "Steady")

        mouseClick(findChild(rowNamed(card, "Calm"), "nameText"))
        compare(list.openDetail(), null)

        // The Quit button quits; it opens nothing.
        mouseClick(findChild(leaky, "quitButton"))
        compare(list.openDetail(), null)
    }

    function test_enterOpensAndEscapeCloses() {
        const card = makeCard()
        const list = rows(card)
        const shrinking = rowNamed(card, "Shrinking")
        shrinking.forceActiveFocus()
        keyClick(Qt.Key_Return)
        verify(list.openDetail())
        compare(findChild(list.openDetail(), "verdict").text, "Shrank 295 MB in the last hour")
        keyClick(Qt.Key_Escape)
        compare(list.openDetail(), null)
        keyClick(Qt.Key_Enter)
        verify(list.openDetail())
        keyClick(Qt.Key_Return)
        compare(list.openDetail(), null)
    }

    // However it was opened, Escape closes it: the press takes the keyboard
    // focus to the row, unmarked, and Tab goes on from there.
    function test_escapeClosesADetailOpenedWithoutTheKeyboard_data() {
        return [
            { tag: "pointer", open: row => mouseClick(findChild(row, "nameText")) },
            { tag: "screen reader", open: row => row.Accessible.pressAction() }
        ]
    }
    function test_escapeClosesADetailOpenedWithoutTheKeyboard(data) {
        const card = makeCard()
        const list = rows(card)
        const calm = rowNamed(card, "Calm")
        data.open(calm)
        verify(list.openDetail())
        verify(!findChild(calm, "focusMark").visible)
        keyClick(Qt.Key_Escape)
        compare(list.openDetail(), null)
        // Tab goes on from the row pressed, whose mark now shows.
        keyClick(Qt.Key_Tab)
        verify(findChild(calm, "quitButton").activeFocus)
        keyClick(Qt.Key_Tab, Qt.ShiftModifier)
        verify(calm.activeFocus)
        verify(findChild(calm, "focusMark").visible)
    }

    // A pressed row's application goes: the row taking its place gets the focus
    // as the press left it, unmarked.
    function test_aPressedRowsHeirTakesItsFocusUnmarked() {
        const card = makeCard()
        mouseClick(findChild(rowNamed(card, "Calm"), "nameText"))
        fake.listApps([app(1, "Leaky", 2.4 * gb), app(3, "Shrinking", 700 * mb)])
        const heir = rowNamed(card, "Shrinking")
        verify(heir.activeFocus)
        verify(!findChild(heir, "focusMark").visible)
    }

    // A screen reader opens and closes the detail with the row's press action.
    function test_theRowsAccessiblePressOpensAndClosesItsDetail() {
        const card = makeCard()
        const list = rows(card)
        const calm = rowNamed(card, "Calm")
        calm.Accessible.pressAction()
        verify(list.openDetail())
        compare(list.openDetail().usage.name, "Calm")
        calm.Accessible.pressAction()
        compare(list.openDetail(), null)
    }

    function test_chartShowsTheAppsLineForEachRange_data() {
        return [
            { tag: "5 min", points: 6 },      // the points of the last five minutes
            { tag: "1 hour", points: 61 },
            { tag: "24 hours", points: 122 }  // with the run of five hours ago
        ]
    }
    function test_chartShowsTheAppsLineForEachRange(data) {
        const card = makeCard()
        mouseClick(findChild(rowNamed(card, "Leaky"), "nameText"))
        const detail = rows(card).openDetail()
        const picker = findChild(detail, "detailPicker")
        const index = picker.options.indexOf(data.tag)
        verify(index >= 0)
        waitForRendering(detail)
        tryVerify(() => picker.segmentAt(index).width > 0)
        mouseClick(picker.segmentAt(index))
        compare(detail.range, data.tag)
        const chart = findChild(detail, "detailChart")
        compare(chart.samples.length, data.points)
        compare(chart.samples[chart.samples.length - 1].bytes, gb + 60 * 24 * mb)
        verify(chart.visible)
        compare(chart.valueAxis.labels, ["0 MB", "2 GB", "4 GB"])
    }

    function test_detailStaysWithItsApplicationWhenTheListReorders() {
        const card = makeCard()
        const list = rows(card)
        mouseClick(findChild(rowNamed(card, "Leaky"), "nameText"))
        const detail = list.openDetail()

        // Calm climbs to the top, a new app comes in between, Leaky moves down.
        fake.listApps([app(2, "Calm", 3 * gb), app(4, "Newcomer", 2.6 * gb), app(1, "Leaky", 2.5 * gb),
                       app(3, "Shrinking", 690 * mb)])
        compare(list.rowAt(2).usage.name, "Leaky")
        verify(list.openDetail() === detail)
        compare(detail.usage.bytes, 2.5 * gb)
        compare(findChild(list.openDetail(), "verdict").text, "Grew 1.4 GB in the last hour")

        // Gone from the list, its detail goes with it.
        fake.listApps([app(2, "Calm", 3 * gb)])
        compare(list.openDetail(), null)
    }

    function test_aDetailAskedForOpensOnItsRow() {
        // Asked for before the dashboard is made (a notification's "Open Lumora"): it opens with it.
        fake.model.requestDetail("calm.desktop")
        const card = makeCard()
        const list = rows(card)
        compare(list.openDetail().usage.name, "Calm")
        verify(rowNamed(card, "Calm").activeFocus)
        compare(fake.model.takeDetailRequest(), "", "taken once")

        // Asked for while it shows: the detail moves there.
        fake.model.requestDetail("shrinking.desktop")
        compare(list.openDetail().usage.name, "Shrinking")
        // An application no longer listed leaves the dashboard as it is.
        fake.model.requestDetail("gone.desktop")
        compare(list.openDetail().usage.name, "Shrinking")
    }

    function test_aDetailAskedForPastTheFirstRowsShowsThemAll() {
        const many = []
        for (let i = 1; i <= 8; ++i)
            many.push(app(i, "App " + i, (10 - i) * 100 * mb))
        fake.listApps(many)
        const card = createTemporaryObject(cardComponent, testCase)
        waitForRendering(card)
        verify(!card.showAll)
        fake.model.requestDetail("app 8.desktop")
        verify(card.showAll)
        compare(rows(card).openDetail().usage.name, "App 8")
    }

    function test_verdictCountsItsMinutes_data() {
        return [
            { tag: "grew over a minute", minutes: 1, step: 100 * mb, verdict: "Grew 100 MB in the last 1 minute" },
            { tag: "grew over 20 minutes", minutes: 20, step: 5 * mb, verdict: "Grew 100 MB in the last 20 minutes" },
            { tag: "shrank over a minute", minutes: 1, step: -100 * mb, verdict: "Shrank 100 MB in the last 1 minute" }
        ]
    }
    function test_verdictCountsItsMinutes(data) {
        fake.listApps([app(5, "Fresh", gb)])
        fake.setAppLine("fresh.desktop", line(data.minutes, m => gb + m * data.step))
        const card = createTemporaryObject(cardComponent, testCase)
        waitForRendering(card)
        mouseClick(findChild(rowNamed(card, "Fresh"), "nameText"))
        compare(findChild(rows(card).openDetail(), "verdict").text, data.verdict)
    }

    function test_noHistoryYet() {
        fake.listApps([app(5, "Fresh", 300 * mb)])
        const card = createTemporaryObject(cardComponent, testCase)
        waitForRendering(card)
        mouseClick(findChild(rowNamed(card, "Fresh"), "nameText"))
        const detail = rows(card).openDetail()
        compare(findChild(detail, "verdict").text, "Collecting data — check back in a few minutes.")
        verify(!findChild(detail, "detailChart").visible)
    }
}
