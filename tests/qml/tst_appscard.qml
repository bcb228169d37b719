// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Lumora.Dashboard
import Lumora.Testing

TestCase {
    id: testCase
    name: "AppsCard"
    when: windowShown
    width: 700
    height: 900
    visible: true

    ModelFixture { id: fake }

    Component {
        id: cardComponent
        AppsCard { width: 600; model: fake.model }
    }

    // n applications, heaviest first, ids 1…n.
    function apps(n) {
        const list = []
        for (let i = 1; i <= n; ++i)
            list.push({ id: i, name: "App " + i, icon: "", bytes: (100 - i) * 1048576, processCount: 1 })
        return list
    }

    function makeCard(n) {
        fake.listApps(apps(n))
        const card = createTemporaryObject(cardComponent, testCase)
        verify(card)
        return card
    }

    function shownIds(card) {
        const list = findChild(card, "appRows")
        const ids = []
        for (let i = 0; i < list.count; ++i)
            ids.push(list.rowAt(i).usage.id)
        return list.visible ? ids : []
    }

    function buttonText(card) {
        const button = findChild(card, "showAllButton")
        return button.visible ? button.text : ""
    }

    function pressButton(card) {
        const button = findChild(card, "showAllButton")
        waitForRendering(card)
        mouseClick(button)
    }

    function range(n) {
        return apps(n).map(app => app.id)
    }

    function test_emptyListSaysItIsLooking() {
        const card = makeCard(0)
        verify(findChild(card, "placeholder").visible)
        compare(findChild(card, "placeholder").text, "Looking at your apps…")
        compare(shownIds(card), [])
        compare(buttonText(card), "")

        fake.listApps(apps(3))
        verify(!findChild(card, "placeholder").visible)
        compare(shownIds(card), [1, 2, 3])
    }

    function test_collapsedList_data() {
        return [
            { tag: "one", n: 1, ids: range(1), button: "" },
            { tag: "six: every row, no button", n: 6, ids: range(6), button: "" },
            { tag: "seven: six rows and the button", n: 7, ids: range(6), button: "Show all 7 apps" },
            { tag: "twenty", n: 20, ids: range(6), button: "Show all 20 apps" }
        ]
    }
    function test_collapsedList(data) {
        const card = makeCard(data.n)
        verify(!findChild(card, "placeholder").visible)
        compare(shownIds(card), data.ids)
        compare(buttonText(card), data.button)
    }

    function test_buttonExpandsAndCollapses() {
        const card = makeCard(7)
        pressButton(card)
        compare(card.showAll, true)
        compare(shownIds(card), range(7))
        compare(buttonText(card), "Show fewer")

        pressButton(card)
        compare(card.showAll, false)
        compare(shownIds(card), range(6))
        compare(buttonText(card), "Show all 7 apps")
    }

    function test_expandedStaysExpandedWhileTheListShrinksAndGrows() {
        const card = makeCard(9)
        pressButton(card)
        compare(shownIds(card), range(9))

        fake.listApps(apps(5))
        compare(shownIds(card), range(5))
        compare(buttonText(card), "")

        fake.listApps(apps(9))
        compare(shownIds(card), range(9))
        compare(buttonText(card), "Show fewer")
    }

    function test_rowsKeepTheirIdentityAcrossRefreshes() {
        const card = makeCard(4)
        waitForRendering(card)
        const list = findChild(card, "appRows")
        const third = list.rowAt(2)
        mouseMove(third, third.width / 2, third.height / 2)
        tryCompare(third, "hovering", true)

        // A fresh list: app 3 has grown to the top, app 2 is gone, app 8 is new.
        fake.listApps([
            { id: 3, name: "App 3", icon: "", bytes: 500 * 1048576, processCount: 2 },
            { id: 1, name: "App 1", icon: "", bytes: 99 * 1048576, processCount: 1 },
            { id: 8, name: "App 8", icon: "", bytes: 50 * 1048576, processCount: 1 },
            { id: 4, name: "App 4", icon: "", bytes: 40 * 1048576, processCount: 1 }
        ])
        compare(shownIds(card), [3, 1, 8, 4])
        verify(list.rowAt(0) === third)
        compare(third.usage.bytes, 500 * 1048576)
        compare(third.hovering, true)
    }

    function test_ownRowCountsLikeAnyOther() {
        const list = apps(7)
        list[0].id = fake.ownId
        fake.listApps(list)
        const card = createTemporaryObject(cardComponent, testCase)
        compare(shownIds(card), [fake.ownId].concat(range(6).slice(1)))
        compare(buttonText(card), "Show all 7 apps")
        compare(findChild(card, "appRows").rowAt(0).contextMenu, null)
    }
}
