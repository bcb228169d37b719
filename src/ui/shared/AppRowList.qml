// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora.Model
import Lumora.Shared as Shared

// A column of AppRows for the model's applications, heaviest first, the first
// `limit` of them. The rows come from a list model keyed by application, which
// moves, inserts and removes its own rows, so a row whose application stays
// listed keeps its hover, tooltip, menu, focus and open detail across refreshes.
//
// Given a `detail` component, pressing a row's body or Enter on a focused row
// opens that application's detail under its row; pressing it again or Escape
// closes it. One detail is open at a time. The component gets `model` and
// `usage` (the row's appEntry) set once it is made.
//
// When the row with the keyboard focus goes, the focus goes to the row that
// takes its place, else to the row above, else to the list itself.
ColumnLayout {
    id: list

    required property AppModel model
    property int limit: -1   // negative: every application
    property Component detail: null
    property int openId: -1  // the application whose detail is open; -1 for none
    readonly property int count: repeater.count
    // A row's detail opened: `slot` holds the row and its detail.
    signal detailOpened(Item slot)

    Accessible.role: Accessible.List

    // The row at `index`, in list order.
    function rowAt(index) {
        const slot = repeater.itemAt(index)
        // Qt 6.4's `as` gives null for an inline component's type, so qmllint cannot be told this is a Slot.
        return slot ? slot.row : null // qmllint disable type
    }

    // The open detail, or null.
    function openDetail() {
        for (let i = 0; i < repeater.count; ++i) {
            const slot = repeater.itemAt(i)
            if (slot && slot.detailItem) // qmllint disable type
                return slot.detailItem // qmllint disable type
        }
        return null
    }

    // Whether the keyboard focus is in `item`.
    function holdsFocus(item) {
        for (let up = list.Window.activeFocusItem; up; up = up.parent) {
            if (up === item)
                return true
        }
        return false
    }

    // The heir gets the focus where the row that went had it: on the row itself
    // (`onRow`, the row that opens a detail; `pressed`, unmarked as a press left
    // it) or on its Quit button.
    function focusRowNear(index, reason, onRow, pressed) {
        for (let i = Math.min(index, repeater.count - 1); i >= 0; --i) {
            const row = rowAt(i)  // null for the row on its way out
            const target = !row ? null : onRow ? row : row.focusTarget
            if (target) {
                target.forceActiveFocus(reason)
                if (onRow)
                    repeater.itemAt(i).pressedFocus = pressed // qmllint disable type
                return
            }
        }
        list.forceActiveFocus(reason)
    }

    function toggle(appId) {
        if (detail)
            openId = openId === appId ? -1 : appId
    }

    // A press of the pointer or a screen reader toggles the detail and brings the
    // keyboard focus to the row, where Escape closes it and Tab goes on from;
    // focus already in the row's slot stays where it is. A row focused so draws
    // no focus mark: that is for focus the keyboard moved.
    function press(slot) {
        toggle(slot.usage.id)
        if (detail && !holdsFocus(slot)) {
            slot.row.forceActiveFocus(Qt.MouseFocusReason)
            slot.pressedFocus = true
        }
    }

    Repeater {
        id: repeater
        model: AppListModel {
            source: list.model
            limit: list.limit
        }
        delegate: Slot {}
        // Called while the row is still there, the rows after it already moved up.
        onItemRemoved: (index, item) => {
            if (list.holdsFocus(item)) {
                // Focus the keyboard gave shows its mark on the row that inherits it.
                const focused = list.Window.activeFocusItem
                list.focusRowNear(index, focused.focusReason ?? Qt.OtherFocusReason,
                                  focused === item.row, item.pressedFocus) // qmllint disable type
            }
        }
    }

    // The row and, when open, its detail. The row's own `model` must stay the app model.
    component Slot: ColumnLayout {
        id: slot
        required property appEntry usage
        readonly property alias row: appRow
        readonly property bool open: list.detail !== null && list.openId === usage.id
        readonly property var detailItem: detailLoader.item
        property bool pressedFocus: false  // the row's focus came from a press
        Layout.fillWidth: true
        spacing: 8
        onOpenChanged: if (open) list.detailOpened(slot)
        // A row that joins the list fades in.
        NumberAnimation on opacity { from: 0; to: 1; duration: 200 }

        Keys.onEscapePressed: event => {
            event.accepted = slot.open
            if (slot.open)
                list.openId = -1
        }

        Shared.AppRow {
            id: appRow
            Layout.fillWidth: true
            usage: slot.usage
            model: list.model
            activeFocusOnTab: list.detail !== null
            onActiveFocusChanged: if (!activeFocus) slot.pressedFocus = false
            Keys.onReturnPressed: list.toggle(slot.usage.id)
            Keys.onEnterPressed: list.toggle(slot.usage.id)
            // What a screen reader's press does: as pressing the row's body.
            Accessible.onPressAction: list.press(slot)

            TapHandler {
                enabled: list.detail !== null
                onTapped: list.press(slot)
            }
            // The row's own focus from the keyboard, the one that opens its detail.
            Rectangle {
                objectName: "focusMark"
                anchors.fill: parent
                anchors.margins: -2
                visible: appRow.activeFocus && !slot.pressedFocus
                radius: 6
                color: "transparent"
                border.width: 2
                border.color: Shared.Palette.focus
            }
        }

        Loader {
            id: detailLoader
            active: slot.open
            visible: active
            sourceComponent: list.detail
            Layout.fillWidth: true
            Layout.bottomMargin: 8
            onLoaded: {
                item.model = list.model
                item.usage = Qt.binding(() => slot.usage)
            }
        }
    }
}
