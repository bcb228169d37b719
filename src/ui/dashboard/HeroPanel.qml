// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumora.Model
import Lumora.Shared as Shared

// How full memory is right now and what to do about it: the large gauge, the
// amounts, the health and its advice, the last clean-up's result and the button.
Rectangle {
    id: hero

    required property AppModel model
    // Lumora's own menu: Shared.MenuCommand entries, the same the tray's menu shows.
    property var menu: []

    readonly property snapshot snap: model.snap
    readonly property int health: snap.health

    // Stands in for a translucent sidebar material: between the window and control backgrounds.
    color: Qt.tint(Shared.Palette.windowBackground,
                   Shared.Palette.withAlpha(Shared.Palette.controlBackground, 0.5))

    implicitWidth: 300
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: 0

        Shared.MemoryGauge {
            Layout.topMargin: 10
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 200
            implicitHeight: 200
            snap: hero.snap
            lineWidth: 18
            percentSize: 52
            caption: qsTr("memory used")
            rolling: true
        }

        Text {
            objectName: "amountsText"
            Layout.topMargin: 22
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("%1 of %2").arg(Shared.Format.formatBytes(hero.snap.usedBytes))
                                  .arg(Shared.Format.formatBytes(hero.snap.total))
            font.pixelSize: 15
            font.weight: Font.Medium
            color: Shared.Palette.primary
            Accessible.name: text
        }

        Shared.StatusPill {
            objectName: "pill"
            Layout.topMargin: 12
            Layout.alignment: Qt.AlignHCenter
            health: hero.health
        }

        Text {
            objectName: "adviceText"
            Layout.topMargin: 8
            Layout.leftMargin: 28
            Layout.rightMargin: 28
            Layout.fillWidth: true
            text: Shared.HealthLevels.advice(hero.health)
            font.pixelSize: 12
            color: Shared.Palette.secondary
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            Accessible.name: text
        }

        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 20
        }

        Shared.ResultLine {
            objectName: "resultLine"
            Layout.bottomMargin: 10
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: hero.width - 16
            freed: hero.model.lastFreed
            busy: hero.health !== MemoryHealth.Good
        }

        Shared.CleanButton {
            objectName: "cleanButton"
            Layout.leftMargin: 28
            Layout.rightMargin: 28
            Layout.fillWidth: true
            model: hero.model
        }

        Text {
            Layout.topMargin: 12
            Layout.bottomMargin: 28
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Clears out leftovers apps no longer need.\nNothing you have open is closed.")
            font.pixelSize: 11
            color: Shared.Palette.tertiary
            horizontalAlignment: Text.AlignHCenter
            Accessible.name: text
        }
    }

    // The menu button, where GNOME and KDE applications keep their main menu: the
    // top-right corner of the window's content. It holds what the tray's menu
    // holds, which a desktop without a tray never shows.
    ToolButton {
        id: menuButton
        objectName: "menuButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 6
        visible: hero.menu.length > 0
        contentItem: Shared.SymbolIcon {
            name: "line.3.horizontal"
            size: 20
            color: Shared.Palette.secondary
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        Accessible.name: qsTr("Main Menu")
        // Qt 6.4's controls leave an assistive technology's press unanswered.
        Accessible.onPressAction: clicked()
        onClicked: appMenu.open()

        Menu {
            id: appMenu
            objectName: "appMenu"
            x: menuButton.width - width
            y: menuButton.height
            // The marks show their sources as they are now, whoever changed them.
            onAboutToShow: {
                for (let i = 0; i < hero.menu.length; ++i)
                    (hero.menu[i] as Shared.MenuCommand).refresh()
            }
            Component.onCompleted: {
                for (let i = 0; i < hero.menu.length; ++i) {
                    const command = hero.menu[i] as Shared.MenuCommand
                    if (command.startsGroup)
                        appMenu.addItem(separator.createObject(hero))
                    appMenu.addItem(commandItem.createObject(hero, {command: command}))
                }
                // As wide as its widest item, which no menu would cut short.
                let widest = 0
                for (let i = 0; i < appMenu.count; ++i)
                    widest = Math.max(widest, appMenu.itemAt(i).implicitWidth)
                appMenu.width = widest + appMenu.leftPadding + appMenu.rightPadding
            }
        }
    }

    Component {
        id: separator
        MenuSeparator {}
    }

    Component {
        id: commandItem
        MenuItem {
            required property Shared.MenuCommand command
            text: command.text
            checkable: command.checkable
            checked: command.checked
            Accessible.name: command.text
            // Qt 6.4's controls leave an assistive technology's press unanswered.
            Accessible.onPressAction: clicked()
            Accessible.onToggleAction: clicked()
            onTriggered: {
                command.trigger()
                // A click flips the item's own mark; the command's is the one that counts.
                checked = Qt.binding(() => command.checked)
            }
        }
    }
}
