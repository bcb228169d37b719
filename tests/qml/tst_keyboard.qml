// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Lumora.Dashboard
import Lumora.Shared as Shared
import Lumora.Testing

// Everything works from the keyboard: Return and Enter press what Space presses,
// the Menu key and Shift+F10 open a row's menu, the range is a radio group under
// the arrows, focus stays in the list when a row goes, and what takes the focus
// scrolls into view.
TestCase {
    id: testCase
    name: "Keyboard"
    when: windowShown
    width: 960
    height: 700
    visible: true

    readonly property real gib: 1073741824

    ModelFixture { id: fake }

    Component {
        id: rowComponent
        Shared.AppRow { width: 360; model: fake.model }
    }
    Component {
        id: listComponent
        Shared.AppRowList { width: 360; model: fake.model }
    }
    Component {
        id: linkComponent
        Shared.LinkButton {
            property int clicks: 0
            text: "Show all 7 apps"
            onClicked: clicks += 1
        }
    }
    Component {
        id: cleanComponent
        Shared.CleanButton { width: 240; model: fake.model }
    }
    Component {
        id: pickerComponent
        SegmentedPicker {
            width: 240
            options: ["live", "hour", "day"]
            current: "live"
            onChosen: value => current = value
        }
    }
    Component {
        id: dashboardComponent
        DashboardView { anchors.fill: parent; model: fake.model }
    }

    function apps(count) {
        return Array.from({ length: count }, (_, i) => ({ id: 100 + i, name: "App " + i, icon: "",
                                                          bytes: (count - i) * gib / 4, processCount: 1 }))
    }

    function isInside(item, ancestor) {
        for (let up = item; up; up = up.parent) {
            if (up === ancestor)
                return true
        }
        return false
    }

    function make(component, properties) {
        const item = createTemporaryObject(component, testCase, properties ?? {})
        verify(item)
        waitForRendering(item)
        return item
    }

    function init() {
        fake.restart()
    }

    function test_returnAndEnterPress_data() {
        return [
            { tag: "a link, Return", key: Qt.Key_Return, control: "link" },
            { tag: "a link, Enter", key: Qt.Key_Enter, control: "link" },
            { tag: "Free Up Memory, Return", key: Qt.Key_Return, control: "clean" },
            { tag: "a row's Quit, Enter", key: Qt.Key_Enter, control: "quit" },
        ]
    }
    function test_returnAndEnterPress(data) {
        fake.listApps(apps(1))
        let control
        let effect
        if (data.control === "link") {
            control = make(linkComponent)
            effect = () => control.clicks
        } else if (data.control === "clean") {
            control = make(cleanComponent)
            effect = () => fake.cleanCalls
        } else {
            control = findChild(make(rowComponent, { usage: fake.model.apps[0] }), "quitButton")
            effect = () => fake.quitCalls.length
        }
        control.forceActiveFocus(Qt.TabFocusReason)
        keyClick(data.key)
        tryVerify(() => effect() === 1, 5000, data.tag)
    }

    function test_menuKeysOpenTheRowsMenu_data() {
        return [
            { tag: "Menu key", key: Qt.Key_Menu, modifiers: Qt.NoModifier, opens: true },
            { tag: "Shift+F10", key: Qt.Key_F10, modifiers: Qt.ShiftModifier, opens: true },
            { tag: "F10 alone", key: Qt.Key_F10, modifiers: Qt.NoModifier, opens: false },
        ]
    }
    function test_menuKeysOpenTheRowsMenu(data) {
        fake.listApps(apps(1))
        const row = make(rowComponent, { usage: fake.model.apps[0] })
        const quit = findChild(row, "quitButton")
        quit.forceActiveFocus(Qt.TabFocusReason)
        keyClick(data.key, data.modifiers)
        if (!data.opens) {
            wait(50)
            verify(!row.contextMenu.visible)
            return
        }
        tryVerify(() => row.contextMenu.opened)
        // Under the Quit button, with the first item ready for the arrows.
        const origin = row.contextMenu.contentItem.mapToItem(quit, 0, 0)
        verify(Math.abs(origin.y - quit.height) < 12, "menu at " + origin.y)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Return)
        tryCompare(fake, "showCalls", [100])
        tryVerify(() => !row.contextMenu.visible)
        tryVerify(() => quit.activeFocus, 2000, "the focus comes back to the row")
    }

    // Screen readers open the menu through the row's accessible action; Lumora's own
    // row has no menu and offers none.
    function test_ownRowOffersNoMenu() {
        fake.listApps([{ id: fake.ownId, name: "Lumora", icon: "", bytes: gib, processCount: 1 }])
        const row = make(rowComponent, { usage: fake.model.apps[0] })
        verify(!row.hasMenu)
        verify(!row.focusTarget)
        const quit = findChild(row, "quitButton")
        quit.forceActiveFocus(Qt.TabFocusReason)
        verify(!quit.activeFocus)
    }

    function test_rangeIsARadioGroup() {
        const picker = make(pickerComponent)
        compare(picker.Accessible.role, Accessible.Grouping)
        for (let i = 0; i < 3; ++i)
            compare(picker.segmentAt(i).Accessible.role, Accessible.RadioButton)
        // One tab stop: the chosen segment.
        compare([0, 1, 2].map(i => picker.segmentAt(i).activeFocusOnTab), [true, false, false])
        picker.segmentAt(0).forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Right)
        compare(picker.current, "hour")
        verify(picker.segmentAt(1).activeFocus)
        verify(picker.segmentAt(1).checked)
        keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Right)   // stays at the last segment
        compare(picker.current, "day")
        keyClick(Qt.Key_Left)
        compare(picker.current, "hour")
        verify(picker.segmentAt(1).activeFocus)
        compare([0, 1, 2].map(i => picker.segmentAt(i).activeFocusOnTab), [false, true, false])
    }

    function test_returnChoosesTheFocusedSegment() {
        const picker = make(pickerComponent)
        picker.segmentAt(2).forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Return)
        compare(picker.current, "day")
    }

    // When the focused row goes, the row that takes its place gets the focus; after
    // the last row, the one above; with no row left, the list.
    function test_focusStaysInTheListWhenARowGoes_data() {
        return [
            { tag: "a middle row", focus: 1, remaining: [100, 102], expected: 1 },
            { tag: "the last row", focus: 2, remaining: [100, 101], expected: 1 },
            { tag: "the only row", focus: 0, remaining: [], expected: -1, count: 1 },
        ]
    }
    function test_focusStaysInTheListWhenARowGoes(data) {
        const all = apps(data.count ?? 3)
        fake.listApps(all)
        const list = make(listComponent)
        const quit = findChild(list.rowAt(data.focus), "quitButton")
        quit.forceActiveFocus(Qt.TabFocusReason)
        fake.listApps(all.filter(app => data.remaining.includes(app.id)))
        compare(list.count, data.remaining.length)
        if (data.expected < 0) {
            verify(list.activeFocus)
        } else {
            const heir = findChild(list.rowAt(data.expected), "quitButton")
            verify(heir.activeFocus)
            verify(heir.visualFocus, "the keyboard's focus shows its mark")
        }
    }

    // Whatever Tab reaches in the cards scrolls into the visible part.
    function test_focusScrollsIntoView() {
        fake.listApps(apps(9))
        const view = make(dashboardComponent)
        const scroller = findChild(view, "cardScroller")
        const showAll = findChild(view, "showAllButton")
        let seen = 0
        for (let step = 0; step < 40 && testCase.Window.activeFocusItem !== showAll; ++step) {
            keyClick(Qt.Key_Tab)
            const item = testCase.Window.activeFocusItem
            if (!isInside(item, scroller))
                continue
            const top = item.mapToItem(scroller, 0, 0).y
            verify(top >= 0 && top + item.height <= scroller.height,
                   String(item) + " at " + top + " in a view " + scroller.height + " high")
            seen += 1
        }
        compare(testCase.Window.activeFocusItem, showAll)
        verify(seen >= 6, "controls reached in the cards: " + seen)
        // Shown all, the list grows above the link, which stays in view.
        keyClick(Qt.Key_Return)
        compare(showAll.text, "Show fewer")
        tryVerify(() => {
            const top = showAll.mapToItem(scroller, 0, 0).y
            return top >= 0 && top + showAll.height <= scroller.height
        }, 3000, "the link in view after the list grew")
        wait(400)   // the list's growth is over
        const top = showAll.mapToItem(scroller, 0, 0).y
        verify(top >= 0 && top + showAll.height <= scroller.height, "the link at " + top)
    }

    // A detail opened below the fold, by the pointer or from the keyboard, scrolls
    // into view whole with its row.
    function test_anOpenedDetailScrollsIntoView_data() {
        return [{ tag: "pointer", key: 0 }, { tag: "Return", key: Qt.Key_Return }]
    }
    function test_anOpenedDetailScrollsIntoView(data) {
        fake.listApps(apps(6).map(app => Object.assign(app, { entry: app.name + ".desktop" })))
        const view = make(dashboardComponent)
        const scroller = findChild(view, "cardScroller")
        const list = findChild(view, "appRows")
        const row = list.rowAt(5)
        const flick = scroller.contentItem
        flick.contentY = Math.max(0, row.mapToItem(flick.contentItem, 0, 0).y + row.height - scroller.height + 4)
        const shown = () => row.mapToItem(scroller, 0, 0).y
        verify(shown() >= 0 && shown() + row.height <= scroller.height, "the row in view at " + shown())
        if (data.key) {
            row.forceActiveFocus(Qt.TabFocusReason)
            keyClick(data.key)
        } else {
            mouseClick(findChild(row, "nameText"))
        }
        tryVerify(() => list.openDetail() !== null)
        const detail = list.openDetail()
        tryVerify(() => {
            const top = detail.mapToItem(scroller, 0, 0).y
            return top >= 0 && top + detail.height <= scroller.height
        }, 3000, "the detail in view")
        verify(row.mapToItem(scroller, 0, 0).y >= 0, "its row too")
    }
}
