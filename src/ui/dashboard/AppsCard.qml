// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Layouts
import Lumora.Model
import Lumora.Shared as Shared

// The dashboard's list of the heaviest applications, one row each, collapsed to
// the first six with a button to show them all. A detail the model is asked for
// (from a notification) opens on its application's row, which takes the focus.
Shared.Card {
    id: card

    required property AppModel model
    property bool showAll: false

    readonly property int collapsedCount: 6
    readonly property int count: model.apps.length

    function openRequestedDetail() {
        const entry = model.takeDetailRequest()
        const index = Array.from(model.apps).findIndex(app => app.entry === entry && !app.isSelf)
        if (entry === "" || index < 0)
            return
        if (index >= collapsedCount)
            showAll = true
        const id = model.apps[index].id
        // A detail that opens now says so itself; one open already is shown again.
        const openAlready = rows.openId === id && rows.openDetail() !== null
        rows.openId = id
        for (let i = 0; i < rows.count; ++i) {
            const row = rows.rowAt(i)
            if (row && row.usage.id === id) {
                row.forceActiveFocus()
                if (openAlready)
                    detailShown(row.parent)
            }
        }
    }
    // A detail opened, asked for or by the user: `slot` holds its row and the detail.
    signal detailShown(Item slot)

    Component.onCompleted: openRequestedDetail()
    Connections {
        target: card.model
        function onDetailRequested() { card.openRequestedDetail() }
    }

    title: qsTr("Apps using the most memory")
    subtitle: qsTr("Quitting an app you're not using is the fastest way to get memory back.")

    Text {
        objectName: "placeholder"
        visible: card.count === 0
        text: qsTr("Looking at your apps…")
        color: Shared.Palette.secondary
        font.pixelSize: 12
        wrapMode: Text.WordWrap
        Layout.fillWidth: true
        Accessible.name: text
    }

    // The rows' height follows the list with a short animation, so expanding and
    // collapsing slide rather than jump. The clip reaches past the rows by the
    // width of a row's focus ring, which stands outside the row.
    Item {
        id: rowsClip
        readonly property real ringRoom: 2
        visible: card.count > 0
        clip: true
        implicitHeight: rows.implicitHeight + 2 * ringRoom
        Layout.fillWidth: true
        Layout.leftMargin: -ringRoom
        Layout.rightMargin: -ringRoom
        Layout.topMargin: -ringRoom
        Layout.bottomMargin: -ringRoom
        Behavior on implicitHeight {
            NumberAnimation { duration: 250; easing.type: Easing.InOutQuad }
        }

        Shared.AppRowList {
            id: rows
            objectName: "appRows"
            x: rowsClip.ringRoom
            y: rowsClip.ringRoom
            width: parent.width - 2 * rowsClip.ringRoom
            spacing: 6
            model: card.model
            limit: card.showAll ? -1 : card.collapsedCount
            detail: AppDetail {}
            onDetailOpened: slot => card.detailShown(slot)
        }
    }

    // Only when collapsing hides at least one row.
    Shared.LinkButton {
        objectName: "showAllButton"
        visible: card.count > card.collapsedCount
        text: card.showAll ? qsTr("Show fewer") : qsTr("Show all %n apps", "", card.count)
        Layout.topMargin: 14
        onClicked: card.showAll = !card.showAll
    }
}
