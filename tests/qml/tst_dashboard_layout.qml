import QtQuick
import QtQuick.Layouts
import QtTest
import Lumora.Dashboard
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

    function test_minimumSizeIs860By600() {
        compare(view.Layout.minimumWidth, 860)
        compare(view.Layout.minimumHeight, 600)
    }

    function test_heroKeepsItsWidthAtMinimumSize() {
        const hero = findChild(view, "hero")
        compare(hero.width, 300)
        compare(hero.height, 600)
    }

    function test_cardsStackInOrderWithTheirGaps() {
        const names = ["breakdownCard", "historyCard", "appsCard", "savingsCard"]
        const cards = names.map(name => findChild(view, name))
        compare(cards[0].y, 0)
        for (let i = 1; i < cards.length; ++i)
            compare(cards[i].y, cards[i - 1].y + cards[i - 1].height + 16)
        const hero = findChild(view, "hero")
        compare(cards[0].mapToItem(view, 0, 0).x, hero.width + 1 + 20)
        compare(cards[0].mapToItem(view, 0, 0).y, 20)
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
