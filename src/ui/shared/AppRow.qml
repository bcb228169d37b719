// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumora.Model
import Lumora.Shared as Shared

// One running application: icon, name, memory as text and as a bar scaled against
// the heaviest application, and a Quit button that brightens while the pointer is
// anywhere over the row. Right click, the Menu key or Shift+F10 (on the row's Quit
// button) offer Show, Quit and Force Quit, as does the row's accessible ShowMenu
// action. Lumora's own row offers neither a Quit button nor a menu.
Shared.ContextMenuOwner {
    id: row

    required property appEntry usage
    required property AppModel model

    readonly property bool hovering: hover.hovered
    readonly property bool isSelf: usage.isSelf
    // Asked to quit and still running (it may be asking to save): Quit waits.
    readonly property bool quitting: Array.from(model.quitting).includes(usage.id)
    readonly property string size: Shared.Format.formatBytes(usage.bytes)
    // Memory of the heaviest application: the list is ordered heaviest first.
    readonly property real maxBytes: model.apps.length > 0 ? model.apps[0].bytes : 1
    // In one pass, so a "%2" inside an application's name is kept as it is.
    readonly property string quitHelp: qsTr("Quit %1 to get %2 back")
                                       .replace(/%([12])/g, (marker, n) => n === "1" ? usage.name : size)
    // Said by the "Growing" mark: by how much the application grew, over what time.
    readonly property string growthText: usage.growing
        ? qsTr("Grew %1 in the last %n minute(s)", "", Math.round(usage.growthSeconds / 60))
              .arg(Shared.Format.formatBytes(usage.growthBytes))
        : ""
    // The context menu; null for Lumora's own row, which has none.
    readonly property Menu contextMenu: isSelf ? null : menu
    // What takes the keyboard focus for the row; null for the own row, which has none.
    readonly property Item focusTarget: isSelf ? null : quitButton

    // At the pointer, or under the Quit button when asked from the keyboard.
    function openMenu(fromKeyboard) {
        if (!contextMenu)
            return
        focusBeforeMenu = Window.activeFocusItem
        focusReasonBeforeMenu = focusBeforeMenu?.focusReason ?? Qt.OtherFocusReason
        if (fromKeyboard)
            contextMenu.popup(quitButton, 0, quitButton.height)
        else
            contextMenu.popup()
    }
    // Where the focus goes back to once the menu closes: a popup hands it to the
    // window, not to the control it came from.
    property Item focusBeforeMenu: null
    property int focusReasonBeforeMenu: Qt.OtherFocusReason

    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight + 8

    Accessible.role: Accessible.ListItem
    Accessible.name: usage.name
    Accessible.description: usage.growing ? qsTr("%1, growing: %2").arg(size).arg(growthText) : size

    hasMenu: !isSelf
    onMenuRequested: openMenu(true)
    // Keys the focused Quit button leaves unhandled come up to the row.
    Keys.onPressed: event => {
        const menuKey = event.key === Qt.Key_Menu
                        || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))
        event.accepted = menuKey && !!contextMenu
        if (event.accepted)
            openMenu(true)
    }

    // Handlers on the row itself, so the bands above and below the content, the gaps
    // between children and the children themselves all count as the row.
    HoverHandler { id: hover }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: row.openMenu(false)
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        spacing: 12

        Shared.AppIcon {
            icon: row.usage.icon ?? ""
        }

        ColumnLayout {
            spacing: 5
            Layout.fillWidth: true

            RowLayout {
                Layout.fillWidth: true

                Text {
                    objectName: "nameText"
                    text: row.usage.name
                    color: Shared.Palette.primary
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    Accessible.name: text
                }
                Rectangle {
                    objectName: "growingMark"
                    visible: row.usage.growing
                    radius: 4
                    color: Shared.Palette.withAlpha(Shared.Palette.tight, 0.16)
                    implicitWidth: markText.implicitWidth + 10
                    implicitHeight: markText.implicitHeight + 2
                    Accessible.role: Accessible.StaticText
                    Accessible.name: markText.text
                    Accessible.description: row.growthText

                    Text {
                        id: markText
                        anchors.centerIn: parent
                        text: qsTr("Growing")
                        color: Shared.Palette.tight
                        font.pixelSize: 10
                        font.weight: Font.DemiBold
                        Accessible.ignored: true
                    }
                    HoverHandler { id: markHover }
                    Shared.SchemeToolTip {
                        objectName: "growingTip"
                        text: row.growthText
                        visible: markHover.hovered
                        delay: 600
                    }
                }
                Shared.TabularText {
                    objectName: "sizeText"
                    text: row.size
                    color: Shared.Palette.primary
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                }
            }

            Item {
                id: bar
                objectName: "bar"
                implicitHeight: 5
                Layout.fillWidth: true

                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: Shared.Palette.withAlpha(Shared.Palette.primary, 0.07)
                }
                Rectangle {
                    objectName: "barFill"
                    width: Math.max(4, row.usage.bytes * bar.width / Math.max(row.maxBytes, 1))
                    height: parent.height
                    radius: height / 2
                    color: Shared.Palette.apps
                }
            }
        }

        Button {
            id: quitButton
            objectName: "quitButton"
            text: row.quitting ? qsTr("Quitting…") : qsTr("Quit")
            // Lumora's own button keeps its place but is neither seen nor pressable.
            // While a Quit waits it stays enabled, so the keyboard's focus stays on it
            // until the row goes, and a second press asks nothing again.
            enabled: !row.isSelf
            // Brightened by the pointer over the row, or by the keyboard's focus.
            opacity: row.isSelf ? 0 : row.hovering || visualFocus ? 1 : 0.55
            font.pixelSize: 11
            // A small bordered button drawn in the label colours, so it reads the same
            // in light and dark themes whatever the controls style.
            implicitWidth: implicitContentWidth + leftPadding + rightPadding
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            topPadding: 4
            bottomPadding: 4
            leftPadding: 10
            rightPadding: 10
            contentItem: Text {
                text: quitButton.text
                font: quitButton.font
                color: Shared.Palette.primary
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Accessible.ignored: true
            }
            background: Rectangle {
                radius: 5
                color: Shared.Palette.withAlpha(Shared.Palette.primary,
                                                quitButton.down ? 0.16 : quitButton.hovered ? 0.11 : 0.07)
                border.width: 1
                border.color: Shared.Palette.withAlpha(Shared.Palette.primary, 0.18)

                Shared.FocusMark { control: quitButton; radius: parent.radius + 3 }
            }
            // Named with its application, so that it is not mistaken for any other
            // "Quit" on screen (other rows, the panel's own "Quit"); the own row's
            // invisible button is left out altogether.
            Accessible.name: qsTr("Quit %1").arg(row.usage.name)
            Accessible.description: row.quitHelp
            Accessible.ignored: row.isSelf
            // Qt 6.4's controls leave an assistive technology's press unanswered.
            Accessible.onPressAction: if (enabled) clicked()
            onClicked: if (!row.quitting) row.model.quit(row.usage.id)
            Keys.onReturnPressed: if (enabled) clicked()
            Keys.onEnterPressed: if (enabled) clicked()

            // Its own tooltip rather than the shared attached one, whose text would
            // render markup inside an application's name.
            Shared.SchemeToolTip {
                objectName: "quitTip"
                text: row.quitHelp
                visible: quitButton.hovered
                delay: 600
            }
        }
    }

    // Lumora's own row has a menu it never shows.
    Shared.SchemeMenu {
        id: menu
        onClosed: {
            if (row.focusBeforeMenu && row.focusBeforeMenu.visible && row.focusBeforeMenu.enabled)
                row.focusBeforeMenu.forceActiveFocus(row.focusReasonBeforeMenu)
            row.focusBeforeMenu = null
        }
        LiteralMenuItem {
            label: qsTr("Show %1").arg(row.usage.name)
            onTriggered: row.model.show(row.usage.id)
        }
        LiteralMenuItem {
            label: qsTr("Quit %1").arg(row.usage.name)
            enabled: !row.quitting
            onTriggered: row.model.quit(row.usage.id)
        }
        LiteralMenuItem {
            label: qsTr("Force Quit %1").arg(row.usage.name)
            onTriggered: row.model.forceQuit(row.usage.id)
        }
    }

    // A menu entry that shows `label` exactly as given. A menu item's own label would
    // render markup and take an "&" for a keyboard mnemonic, and an application's
    // name may hold either; doubling each "&" in `text` keeps it from becoming one.
    component LiteralMenuItem: MenuItem {
        id: item
        property string label
        text: label.replace(/&/g, "&&")
        Accessible.name: label
        // Qt 6.4's controls leave an assistive technology's press unanswered.
        Accessible.onPressAction: clicked()
        contentItem: Text {
            text: item.label
            textFormat: Text.PlainText
            font: item.font
            color: item.down || item.highlighted ? item.palette.highlightedText : item.palette.text
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
    }
}
