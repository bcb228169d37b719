import QtQuick
import QtQuick.Controls
import Lumora.Shared

Item {
    id: root
    required property var model
    implicitWidth: 320
    implicitHeight: 200
}
