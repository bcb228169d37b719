pragma ComponentBehavior: Bound
import QtQuick

// Text whose characters roll when they change: the old character moves up and fades
// out while the new one rises from below, as a counter counting up does.
Row {
    id: rolling

    property string text
    property font font
    property color color

    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Repeater {
        model: rolling.text.length

        Item {
            id: cell
            required property int index
            readonly property string character: rolling.text.charAt(index)
            property string previous

            implicitWidth: incoming.implicitWidth
            implicitHeight: incoming.implicitHeight

            Component.onCompleted: {
                incoming.text = character
                previous = character
            }
            onCharacterChanged: {
                outgoing.text = previous
                incoming.text = character
                previous = character
                roll.restart()
            }

            Text {
                id: outgoing
                font: rolling.font
                color: rolling.color
                opacity: 0
                Accessible.ignored: true
            }
            Text {
                id: incoming
                font: rolling.font
                color: rolling.color
                Accessible.ignored: true
            }

            ParallelAnimation {
                id: roll
                readonly property real distance: cell.height * 0.5
                NumberAnimation { target: outgoing; property: "y"; from: 0; to: -roll.distance; duration: 300; easing.type: Easing.OutCubic }
                NumberAnimation { target: outgoing; property: "opacity"; from: 1; to: 0; duration: 300; easing.type: Easing.OutCubic }
                NumberAnimation { target: incoming; property: "y"; from: roll.distance; to: 0; duration: 300; easing.type: Easing.OutCubic }
                NumberAnimation { target: incoming; property: "opacity"; from: 0; to: 1; duration: 300; easing.type: Easing.OutCubic }
            }
        }
    }
}
