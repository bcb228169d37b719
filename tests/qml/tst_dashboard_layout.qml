import QtQuick
import QtQuick.Layouts
import QtTest
import Lumora.Dashboard

TestCase {
    name: "DashboardView"
    when: windowShown
    visible: true
    width: 860
    height: 600

    FakeModel { id: fake }
    DashboardView { id: view; model: fake; anchors.fill: parent }

    function test_minimumSizeIs860By600() {
        compare(view.Layout.minimumWidth, 860)
        compare(view.Layout.minimumHeight, 600)
    }

    function test_heroKeepsItsWidthAtMinimumSize() {
        const hero = findChild(view, "hero")
        compare(hero.width, 300)
        compare(hero.height, 600)
    }
}
