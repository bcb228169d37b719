// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Lumora.Shared as Shared
import Lumora.Testing

TestCase {
    id: testCase
    name: "AppRow"
    when: windowShown
    width: 400
    height: 200
    visible: true

    readonly property real mib: 1048576

    ModelFixture { id: fake }
    Text { id: literal; visible: false; textFormat: Text.PlainText }

    Component {
        id: rowComponent
        Shared.AppRow { width: 360; model: fake.model }
    }

    function entry(id, name, bytes) {
        return { id: id, name: name, icon: "", bytes: bytes, processCount: 1 }
    }

    // A row for the model's entry with this id.
    function makeRow(id) {
        const usage = Array.from(fake.model.apps).find(app => app.id === id)
        const row = createTemporaryObject(rowComponent, testCase, { usage: usage, x: 20, y: 20 })
        verify(row)
        waitForRendering(row)
        return row
    }

    function init() {
        fake.restart()
        fake.listApps([entry(11, "Editor", 1536 * mib), entry(fake.ownId, "Lumora", 100 * mib),
                       entry(22, "Player", 10 * mib)])
        mouseMove(testCase, 390, 190)
    }

    function test_barFill_data() {
        return [
            { tag: "heaviest app spans the track", id: 11, full: true },
            { tag: "a tiny share is raised to 4 points", id: 22, full: false, width: 4 }
        ]
    }
    function test_barFill(data) {
        const row = makeRow(data.id)
        const bar = findChild(row, "bar")
        const fill = findChild(row, "barFill")
        verify(bar.width > 100)
        compare(fill.width, data.full ? bar.width : data.width)
    }

    function test_barFollowsTheHeaviestApp() {
        const row = makeRow(11)
        const bar = findChild(row, "bar")
        const fill = findChild(row, "barFill")
        fake.listApps([entry(44, "Browser", 3072 * mib), entry(11, "Editor", 1536 * mib)])
        fuzzyCompare(fill.width, bar.width / 2, 0.001)
    }

    // The natural width of `text` drawn as typed in `font`.
    function literalWidth(text, font) {
        literal.font = font
        literal.text = text
        return literal.implicitWidth
    }

    // An application's name comes from outside: whatever it holds, the row, its
    // tooltip, its menu and their accessible names show it as typed, on one line.
    function test_oddNameShownAsTyped_data() {
        return [
            { tag: "markup", name: "<b>Bold</b> <i>App</i>" },
            { tag: "entity", name: "Tom &amp; Jerry &lt;3" },
            { tag: "ampersand", name: "AT&T Connect" },
            { tag: "very long", name: "An application whose name goes on and on " + "and on ".repeat(40), long: true },
            { tag: "right to left", name: "מחשבון עברי حاسبة" },
            { tag: "empty", name: "" }
        ]
    }
    function test_oddNameShownAsTyped(data) {
        failOnWarning(/.*/)
        fake.listApps([entry(11, data.name, 1536 * mib)])
        const row = makeRow(11)

        const name = findChild(row, "nameText")
        compare(name.text, data.name)
        compare(name.implicitWidth, literalWidth(data.name, name.font))
        compare(name.lineCount, 1)
        compare(name.truncated, data.long === true)
        compare(row.Accessible.name, data.name)

        const button = findChild(row, "quitButton")
        verify(button.x + button.width <= row.width)
        compare(button.Accessible.name, "Quit " + data.name)

        const help = "Quit " + data.name + " to get 1.5 GB back"
        const tip = findChild(row, "quitTip")
        tip.open()
        tryCompare(tip, "opened", true)
        compare(tip.contentItem.text, help)
        compare(tip.contentItem.implicitWidth, literalWidth(help, tip.font))
        compare(button.Accessible.description, help)

        mouseClick(row, 60, 12, Qt.RightButton)
        const menu = row.contextMenu
        tryCompare(menu, "opened", true)
        const labels = ["Show ", "Quit ", "Force Quit "].map(verb => verb + data.name)
        labels.forEach((label, i) => {
            const item = menu.itemAt(i)
            compare(item.contentItem.text, label)
            compare(item.contentItem.implicitWidth, literalWidth(label, item.font))
            compare(item.Accessible.name, label)
        })
        menu.close()
        tryCompare(menu, "visible", false)
    }

    function test_quitButtonBrightensAnywhereOverTheRow_data() {
        // Points relative to the row: the band above the content, the name, the icon
        // and the button itself.
        return [
            { tag: "top band", x: 150, y: 1 },
            { tag: "name", x: 60, y: 12 },
            { tag: "icon", x: 10, y: 18 },
            { tag: "button", fromButton: true }
        ]
    }
    function test_quitButtonBrightensAnywhereOverTheRow(data) {
        const row = makeRow(11)
        const button = findChild(row, "quitButton")
        compare(row.hovering, false)
        compare(button.opacity, 0.55)

        if (data.fromButton)
            mouseMove(button, button.width / 2, button.height / 2)
        else
            mouseMove(row, data.x, data.y)
        tryCompare(row, "hovering", true)
        compare(button.opacity, 1)

        mouseMove(testCase, 390, 190)
        tryCompare(row, "hovering", false)
        compare(button.opacity, 0.55)
    }

    function test_quitHelpNamesTheAppAndItsSize_data() {
        return [
            { tag: "plain name", name: "Editor", help: "Quit Editor to get 1.5 GB back" },
            { tag: "name with markers", name: "Disk %2 %1 Usage", help: "Quit Disk %2 %1 Usage to get 1.5 GB back" }
        ]
    }
    function test_quitHelpNamesTheAppAndItsSize(data) {
        fake.listApps([entry(11, data.name, 1536 * mib)])
        const row = makeRow(11)
        compare(row.quitHelp, data.help)
    }

    function test_quitButtonQuitsThatApp() {
        const row = makeRow(11)
        const button = findChild(row, "quitButton")
        compare(button.Accessible.name, "Quit Editor")
        mouseClick(button)
        tryCompare(fake, "quitCalls", [11])
    }

    // The application may be asking to save: the row says it waits and offers no
    // second Quit, while Force Quit stays.
    function test_rowWaitsWhileItsQuitIsPending() {
        const row = makeRow(22)
        const button = findChild(row, "quitButton")
        button.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        tryCompare(fake, "quitCalls", [22])
        compare(button.text, "Quitting…")
        // The keyboard stays where it was while the app decides.
        verify(button.activeFocus)
        keyClick(Qt.Key_Space)
        mouseClick(button)
        compare(fake.quitCalls, [22])

        mouseClick(row, 60, 12, Qt.RightButton)
        const menu = row.contextMenu
        tryCompare(menu, "opened", true)
        compare(menu.itemAt(1).enabled, false)
        mouseClick(menu.itemAt(1))
        compare(menu.itemAt(2).enabled, true)
        mouseClick(menu.itemAt(2))
        tryCompare(fake, "forceQuitCalls", [22])
        compare(fake.quitCalls, [22])
        compare(findChild(makeRow(11), "quitButton").text, "Quit")
    }

    function test_contextMenuActsOnThatApp_data() {
        return [
            { tag: "show", item: 0, text: "Show Player", calls: "showCalls" },
            { tag: "quit", item: 1, text: "Quit Player", calls: "quitCalls" },
            { tag: "force quit", item: 2, text: "Force Quit Player", calls: "forceQuitCalls" }
        ]
    }
    function test_contextMenuActsOnThatApp(data) {
        const row = makeRow(22)
        mouseClick(row, 60, 12, Qt.RightButton)
        const menu = row.contextMenu
        tryCompare(menu, "opened", true)
        compare(menu.count, 3)
        const item = menu.itemAt(data.item)
        compare(item.text, data.text)
        mouseClick(item)
        tryCompare(fake, data.calls, [22])
        compare(fake.showCalls.length + fake.quitCalls.length + fake.forceQuitCalls.length, 1)
        tryCompare(menu, "visible", false)
    }

    function test_ownRowOffersNoWayToQuitLumora() {
        const row = makeRow(fake.ownId)
        const button = findChild(row, "quitButton")
        compare(button.opacity, 0)
        compare(button.enabled, false)
        compare(button.Accessible.ignored, true)

        mouseMove(row, 60, 12)
        tryCompare(row, "hovering", true)
        compare(button.opacity, 0)

        compare(row.contextMenu, null)
        mouseClick(row, 60, 12, Qt.RightButton)
        mouseClick(button)
        compare(fake.quitCalls, [])

        // Name, size and bar are shown like any other row.
        verify(findChild(row, "barFill").width > 4)
    }
}
