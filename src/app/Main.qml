import QtQuick
import QtQuick.Controls
import Lumora.Dashboard

ApplicationWindow {
    id: window
    required property var appModel
    title: qsTr("Lumora")
    width: 960
    height: 700
    minimumWidth: 860
    minimumHeight: 600
    visible: true

    DashboardView {
        anchors.fill: parent
        model: window.appModel
    }
}
