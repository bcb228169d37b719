import QtQuick
import QtQuick.Controls
import Lumora.Dashboard
import Lumora.Shared as Shared

ApplicationWindow {
    id: window
    required property var appModel
    title: qsTr("Lumora")
    width: 960
    height: 700
    minimumWidth: 860
    minimumHeight: 600

    Shared.ModelGate {
        id: gate
        source: window.appModel
        seen: window.visibility !== Window.Hidden && window.visibility !== Window.Minimized
    }

    DashboardView {
        anchors.fill: parent
        model: gate.model
    }
}
