pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora.Model
import Lumora.Shared as Shared

// A column of AppRows for the model's applications, heaviest first, the first
// `limit` of them. The rows come from a list model keyed by application, which
// moves, inserts and removes its own rows, so a row whose application stays
// listed keeps its hover, tooltip, menu and focus across refreshes.
ColumnLayout {
    id: list

    required property AppModel model
    property int limit: -1   // negative: every application
    readonly property int count: repeater.count

    // The row at `index`, in list order.
    function rowAt(index) {
        const slot = repeater.itemAt(index)
        // Qt 6.4's `as` gives null for an inline component's type, so qmllint cannot be told this is a Slot.
        return slot ? slot.row : null // qmllint disable type
    }

    Repeater {
        id: repeater
        model: AppListModel {
            source: list.model
            limit: list.limit
        }
        delegate: Slot {}
    }

    // A plain slot around the row: the row's own `model` must stay the app model.
    component Slot: Item {
        id: slot
        required property appEntry usage
        readonly property alias row: appRow
        Layout.fillWidth: true
        implicitWidth: appRow.implicitWidth
        implicitHeight: appRow.implicitHeight
        // A row that joins the list fades in.
        NumberAnimation on opacity { from: 0; to: 1; duration: 200 }

        Shared.AppRow {
            id: appRow
            anchors.fill: parent
            usage: slot.usage
            model: list.model
        }
    }
}
