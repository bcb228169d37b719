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

    function test_breakdownShowsTheCurrentSnapshot() {
        const gib = 1073741824
        fake.read({ cached: 5 * gib })
        compare(findChild(view, "breakdownCard").snap.cached, 5 * gib)
    }
}
