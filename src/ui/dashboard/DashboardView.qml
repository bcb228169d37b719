import QtQuick
import QtQuick.Controls
import Lumora.Shared as Shared

Item {
    id: root
    required property var model
    implicitWidth: 960
    implicitHeight: 700

    Label {
        anchors.centerIn: parent
        text: qsTr("%1%").arg(Math.round(root.model.snap.usedPct))
        color: Shared.Palette.primary
        font.pixelSize: 48
    }
}
