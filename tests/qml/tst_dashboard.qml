import QtQuick
import QtTest
import Lumora.Dashboard

TestCase {
    name: "DashboardView"
    when: windowShown

    FakeModel { id: fake }

    DashboardView { id: view; model: fake }

    function test_createsWithFakeModel() {
        verify(view.implicitWidth > 0)
    }
}
