pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Lumora.Shared as Shared

// A row of mutually exclusive segments; the chosen one is raised. It only reports
// the choice, the owner keeps it.
Rectangle {
    id: picker

    property var options: []       // values, in display order
    property var current
    property var labels: options.map(String)   // one per option, in order

    signal chosen(var value)

    function segmentAt(index) {
        return repeater.itemAt(index)
    }

    implicitHeight: 26
    radius: 7
    color: Shared.Palette.withAlpha(Shared.Palette.primary, 0.07)

    Row {
        anchors.fill: parent
        anchors.margins: 2

        Repeater {
            id: repeater
            model: picker.options

            T.AbstractButton {
                id: segment
                required property int index
                required property var modelData
                width: parent.width / picker.options.length
                height: parent.height
                checked: modelData === picker.current
                text: picker.labels[index] ?? ""
                onClicked: picker.chosen(modelData)
                Accessible.role: Accessible.RadioButton
                Accessible.name: text
                Accessible.checkable: true
                Accessible.checked: checked
                // Qt 6.4's controls leave an assistive technology's press unanswered.
                Accessible.onPressAction: clicked()

                background: Rectangle {
                    radius: 5
                    visible: segment.checked
                    color: Shared.Palette.dark ? Shared.Palette.withAlpha(Shared.Palette.primary, 0.22) : "white"
                    border.width: Shared.Palette.dark ? 0 : 1
                    border.color: Shared.Palette.withAlpha(Shared.Palette.primary, 0.10)
                }
                contentItem: Text {
                    text: segment.text
                    color: Shared.Palette.primary
                    opacity: segment.checked || segment.hovered ? 1 : 0.75
                    font.pixelSize: 12
                    font.weight: segment.checked ? Font.Medium : Font.Normal
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
            }
        }
    }
}
