// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Lumora.Dashboard
import Lumora.Shared as Shared
import Lumora.Testing

TestCase {
    name: "DashboardView"
    when: windowShown
    visible: true
    width: 860
    height: 600

    ModelFixture { id: fake }
    DashboardView { id: view; model: fake.model; anchors.fill: parent }

    // The width a tiling window manager gave the window, below the minimum.
    Component {
        id: narrowView
        DashboardView { model: fake.model; width: 640; height: 800 }
    }

    // A window tall enough to paint all four cards.
    Component {
        id: tallWindow
        Window {
            readonly property alias view: tallView
            width: 860
            height: 2000
            visible: true
            DashboardView { id: tallView; model: fake.model; anchors.fill: parent }
        }
    }

    // How many pixels from (x, y) on, one step of (dx, dy) at a time, have the
    // colour of the first, up to the image's edge.
    function run(image, x, y, dx, dy) {
        const first = image.pixel(x, y)
        let length = 0
        while (x >= 0 && y >= 0 && x < image.width && y < image.height
               && Qt.colorEqual(image.pixel(x, y), first)) {
            ++length
            x += dx
            y += dy
        }
        return length
    }

    // The runs of `colour` along column x, as [top, length], from the top down.
    // A run of under 3 pixels is the edge of a letter or a line inside a card.
    function runsDown(image, x, colour) {
        const found = []
        let y = 0
        while (y < image.height) {
            const length = run(image, x, y, 0, 1)
            if (length >= 3 && Qt.colorEqual(image.pixel(x, y), colour))
                found.push([y, length])
            y += length
        }
        return found
    }

    function test_minimumSizeIs860By600() {
        // At 860 × 600 the hero stands beside the cards with the whole of its column...
        const hero = findChild(view, "hero")
        const firstCard = findChild(view, "breakdownCard")
        verify(firstCard.mapToItem(view, 0, 0).x >= hero.mapToItem(view, hero.width, 0).x)
        verify(hero.implicitHeight <= 600, "the hero's column fits: " + hero.implicitHeight)
        // ...and one point narrower it moves above them.
        const narrower = createTemporaryObject(narrowView, this, { width: 859, height: 600 })
        waitForRendering(narrower)
        const above = findChild(narrower, "hero")
        const below = findChild(narrower, "breakdownCard")
        verify(below.mapToItem(narrower, 0, 0).y >= above.mapToItem(narrower, 0, above.height).y)
    }

    // Measured in the painted window: the hero's plain background at its left edge
    // and along the bottom row, where it shows no content.
    function test_heroKeepsItsWidthAtMinimumSize() {
        const image = grabImage(view)
        compare(run(image, 0, 599, 1, 0), 300)
        compare(run(image, 1, 0, 0, 1), 600)
    }

    // Measured in the painted window: the divider beside the hero, the padding
    // around the card column and the gaps between the cards, all in the window's
    // background colour. The cards' own positions agree with the painted ones.
    function test_cardsStackInOrderWithTheirGaps() {
        const tall = createTemporaryObject(tallWindow, this).view
        // Rows that join the list fade in: a faint row's icon can paint dots of
        // the window's own colour, which would read as gaps.
        const rows = findChild(tall, "appRows")
        verify(rows.count > 0)
        tryVerify(() => Array.from({ length: rows.count }, (_, i) => rows.rowAt(i).parent.opacity)
                      .every(opacity => opacity === 1))
        waitForRendering(tall)
        const image = grabImage(tall)
        const heroWidth = run(image, 0, 1999, 1, 0)
        compare(heroWidth, 300)
        const dividerWidth = run(image, heroWidth, 1999, 1, 0)
        compare(dividerWidth, 1)
        const background = image.pixel(heroWidth + dividerWidth, 0)
        verify(Qt.colorEqual(background, Shared.Palette.windowBackground))

        const names = ["breakdownCard", "historyCard", "appsCard", "savingsCard"]
        const cards = names.map(name => findChild(tall, name))
        const cardTop = cards[0].mapToItem(tall, 0, 0).y
        const leftPadding = run(image, heroWidth + dividerWidth, cardTop + 40, 1, 0)
        compare(leftPadding, 20)
        const cardLeft = heroWidth + dividerWidth + leftPadding
        compare(cards[0].mapToItem(tall, 0, 0).x, cardLeft)

        // Above the first card, then between each two: the last run is below the column.
        const gaps = runsDown(image, cardLeft + 40, background)
        compare(gaps.length, names.length + 1)
        compare(gaps.slice(0, names.length).map(gap => gap[1]), [20, 16, 16, 16])
        for (let i = 0; i < cards.length; ++i)
            compare(cards[i].mapToItem(tall, 0, 0).y, gaps[i][0] + gaps[i][1], names[i])
    }

    // Rectangles that are painted again whenever something near them changes; the
    // software renderer blends a translucent one of 96 rows or more in slices on
    // other threads, waking them at every frame, where an opaque one is copied.
    function tallTranslucentRectangles(item, found) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (!child.visible)
                continue
            const isRectangle = "radius" in child && "border" in child && "gradient" in child
            if (isRectangle && child.height >= 96) {
                const fill = child.color.a
                const border = child.border.width > 0 ? child.border.color.a : 1
                if ((fill > 0 && fill < 1) || border < 1)
                    found.push(String(child) + " " + child.width + "x" + child.height + " in " + String(child.parent))
            }
            tallTranslucentRectangles(child, found)
        }
        return found
    }

    function test_tallRectanglesAreOpaque() {
        fake.listApps([{ id: 1, name: "Web Browser", bytes: 2 * 1073741824, processCount: 3 }])
        // Five minutes of readings: the chart shows its time lines.
        const live = []
        for (let i = 0; i < 150; ++i)
            live.push({ date: 800000000 + 2 * i, usedPct: 40 + i % 7 })
        fake.setLive(live)
        wait(0)
        verify(findChild(view, "historyCard").height >= 96)
        compare(tallTranslucentRectangles(view, []), [])
    }

    function test_breakdownShowsTheCurrentSnapshot() {
        const gib = 1073741824
        fake.read({ cached: 5 * gib })
        compare(findChild(view, "breakdownCard").snap.cached, 5 * gib)
    }

    // The visible items under `item` that reach outside [left, right] of `within`.
    function outsideHorizontally(item, within, left, right, found) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (!child.visible || child.opacity === 0 || child.width <= 0)
                continue
            const box = child.mapToItem(within, 0, 0, child.width, child.height)
            if (box.x < left - 0.5 || box.x + box.width > right + 0.5)
                found.push(String(child) + " " + (child.text || child.objectName || "") + " at "
                           + box.x + ".." + (box.x + box.width))
            outsideHorizontally(child, within, left, right, found)
        }
        return found
    }

    function test_aNarrowWindowStacksTheHeroAboveTheCardsAndCutsNothingOff() {
        const gib = 1073741824
        fake.listApps([
            { id: 1, name: "Web Browser with a Rather Long Name", bytes: 2.4 * gib, processCount: 14 },
            { id: 2, name: "Text Editor", bytes: 0.9 * gib, processCount: 1 },
            { id: 3, name: "Mail", bytes: 0.4 * gib, processCount: 3 }])
        const narrow = createTemporaryObject(narrowView, this)
        waitForRendering(narrow)
        const hero = findChild(narrow, "hero")
        const heroBox = hero.mapToItem(narrow, 0, 0, hero.width, hero.height)
        compare(heroBox.x, 0)
        compare(heroBox.width, findChild(narrow, "cardScroller").availableWidth)
        verify(hero.height >= hero.implicitHeight)
        const names = ["breakdownCard", "historyCard", "appsCard", "savingsCard"]
        for (const name of names) {
            const card = findChild(narrow, name)
            const box = card.mapToItem(narrow, 0, 0, card.width, card.height)
            verify(box.y >= heroBox.y + heroBox.height, name + " below the hero")
            verify(box.x >= 0 && box.x + box.width <= narrow.width, name + " inside the window")
            compare(outsideHorizontally(card, card, 0, card.width, []), [], name)
        }
        compare(outsideHorizontally(hero, narrow, 0, narrow.width, []), [])
    }
}
