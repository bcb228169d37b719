pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora.Model
import Lumora.Shared as Shared

// A column of AppRows for the given entries, in order. Rows are keyed by the
// application's id: when the list is replaced, a row whose application is still
// shown is kept (moved and updated), so its hover, tooltip and menu survive a refresh.
// When the row with the keyboard focus goes, the focus goes to the row that takes its
// place, else to the row above, else to the list itself.
ColumnLayout {
    id: list

    required property AppModel model
    property var entries: []   // appEntry values; the first `limit` of them are shown, in order
    property int limit: entries.length
    readonly property int count: repeater.count

    // The row at `index`, in list order.
    Accessible.role: Accessible.List

    function rowAt(index) {
        const slot = repeater.itemAt(index)
        // Qt 6.4's `as` gives null for an inline component's type, so qmllint cannot be told this is a Slot.
        return slot ? slot.row : null // qmllint disable type
    }

    onEntriesChanged: sync()
    onLimitChanged: sync()
    Component.onCompleted: sync()

    // Brings `rows` in line with `entries` by moving, inserting and removing as
    // little as needed; each row then shows the entry that carries its id.
    function sync() {
        const focused = focusedIndex()
        const focusedId = focused >= 0 ? rows.get(focused).appId : undefined
        // Focus the keyboard gave shows its mark on the row that inherits it.
        const reason = list.Window.activeFocusItem?.focusReason ?? Qt.OtherFocusReason
        const wanted = Array.from(entries ?? [], entry => entry.id).slice(0, Math.max(limit, 0))
        for (let i = 0; i < wanted.length; ++i) {
            let j = i
            while (j < rows.count && rows.get(j).appId !== wanted[i])
                ++j
            if (j === rows.count)
                rows.insert(i, { appId: wanted[i] })
            else if (j !== i)
                rows.move(j, i, 1)
        }
        if (rows.count > wanted.length)
            rows.remove(wanted.length, rows.count - wanted.length)
        if (focused >= 0 && !wanted.includes(focusedId))
            focusRowNear(focused, reason)
    }

    // The index of the row holding the keyboard focus, or -1.
    function focusedIndex() {
        let item = list.Window.activeFocusItem
        while (item && item.parent !== list)
            item = item.parent
        for (let i = 0; item && i < repeater.count; ++i) {
            if (repeater.itemAt(i) === item)
                return i
        }
        return -1
    }

    function focusRowNear(index, reason) {
        for (let i = Math.min(index, repeater.count - 1); i >= 0; --i) {
            const target = rowAt(i).focusTarget
            if (target) {
                target.forceActiveFocus(reason)
                return
            }
        }
        list.forceActiveFocus(reason)
    }

    // The current entry of the application with this id; an empty one for a row
    // on its way out.
    function entryOf(appId) {
        return Array.from(entries ?? []).find(entry => entry.id === appId) ?? leaving
    }
    property appEntry leaving

    ListModel { id: rows }

    Repeater {
        id: repeater
        model: rows
        delegate: Slot {}
    }

    // A plain slot around the row: the row's own `model` must stay the app model.
    component Slot: Item {
        id: slot
        required property int appId
        readonly property alias row: appRow
        Layout.fillWidth: true
        implicitWidth: appRow.implicitWidth
        implicitHeight: appRow.implicitHeight
        // A row that joins the list fades in.
        NumberAnimation on opacity { from: 0; to: 1; duration: 200 }

        Shared.AppRow {
            id: appRow
            anchors.fill: parent
            usage: list.entryOf(slot.appId)
            model: list.model
        }
    }
}
