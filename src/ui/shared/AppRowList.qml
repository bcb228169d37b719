import QtQuick
import QtQuick.Layouts
import Lumora.Shared as Shared

// A column of AppRows for the given entries, in order. Rows are keyed by the
// application's id: when the list is replaced, a row whose application is still
// shown is kept (moved and updated), so its hover, tooltip and menu survive a refresh.
ColumnLayout {
    id: list

    required property var model
    property var entries: []   // [{ id, name, icon, bytes, isSelf }]
    readonly property int count: repeater.count

    // The row at `index`, in list order.
    function rowAt(index) {
        const slot = repeater.itemAt(index)
        return slot ? slot.row : null
    }

    onEntriesChanged: sync()
    Component.onCompleted: sync()

    // Brings `rows` in line with `entries` by moving, inserting and removing as
    // little as needed; rows of applications that stay are updated in place.
    function sync() {
        const wanted = (entries ?? []).map(usageRoles)
        for (let i = 0; i < wanted.length; ++i) {
            let j = i
            while (j < rows.count && rows.get(j).appId !== wanted[i].appId)
                ++j
            if (j === rows.count) {
                rows.insert(i, wanted[i])
            } else {
                if (j !== i)
                    rows.move(j, i, 1)
                rows.set(i, wanted[i])
            }
        }
        if (rows.count > wanted.length)
            rows.remove(wanted.length, rows.count - wanted.length)
    }

    // The fields a row shows, as plain values of fixed types for the list model.
    function usageRoles(entry) {
        return { appId: Number(entry.id), name: String(entry.name ?? ""),
                 icon: String(entry.icon ?? ""), bytes: Number(entry.bytes) || 0,
                 isSelf: entry.isSelf === true }
    }

    ListModel { id: rows }

    Repeater {
        id: repeater
        model: rows
        // A plain slot around the row: the row's own `model` must stay the app model.
        delegate: Item {
            id: slot
            required property int appId
            required property string name
            required property string icon
            required property real bytes
            required property bool isSelf
            readonly property alias row: appRow
            Layout.fillWidth: true
            implicitWidth: appRow.implicitWidth
            implicitHeight: appRow.implicitHeight
            // A row that joins the list fades in.
            NumberAnimation on opacity { from: 0; to: 1; duration: 200 }

            Shared.AppRow {
                id: appRow
                anchors.fill: parent
                usage: ({ id: slot.appId, name: slot.name, icon: slot.icon, bytes: slot.bytes,
                          isSelf: slot.isSelf })
                model: list.model
            }
        }
    }
}
