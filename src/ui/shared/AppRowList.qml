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

    onEntriesChanged: sync()
    Component.onCompleted: sync()

    // Brings `rows` in line with `entries` by moving, inserting and removing as
    // little as needed; rows of applications that stay are updated in place.
    function sync() {
        const wanted = entries ?? []
        for (let i = 0; i < wanted.length; ++i) {
            let j = i
            while (j < rows.count && rows.get(j).appId !== wanted[i].id)
                ++j
            if (j === rows.count) {
                rows.insert(i, { appId: wanted[i].id, usage: wanted[i] })
            } else {
                if (j !== i)
                    rows.move(j, i, 1)
                rows.setProperty(i, "usage", wanted[i])
            }
        }
        if (rows.count > wanted.length)
            rows.remove(wanted.length, rows.count - wanted.length)
    }

    ListModel { id: rows }

    Repeater {
        model: rows
        // A plain slot around the row: the row's own `model` must stay the app model.
        delegate: Item {
            id: slot
            required property var usage
            Layout.fillWidth: true
            implicitWidth: appRow.implicitWidth
            implicitHeight: appRow.implicitHeight

            Shared.AppRow {
                id: appRow
                anchors.fill: parent
                usage: slot.usage
                model: list.model
            }
        }
    }
}
