// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Layouts
import Lumora.Model
import Lumora.Shared as Shared

// The panel under the tray icon: a small gauge with the verdict and the amounts,
// the last clean-up's result, Free Up Memory, the four heaviest apps, and the way
// to the main window or out of Lumora. The window that hosts it acts on the signals.
Rectangle {
    id: panel

    required property AppModel model

    signal openMainWindowRequested()
    signal quitRequested()

    readonly property snapshot snap: model.snap
    readonly property int health: snap.health
    readonly property bool hasApps: model.apps.length > 0

    readonly property real padding: 16

    implicitWidth: 320
    implicitHeight: column.implicitHeight + 2 * padding
    color: Shared.Palette.windowBackground
    border.width: 1
    border.color: Shared.Palette.over(color, Shared.Palette.primary, 0.12)

    ColumnLayout {
        id: column
        x: panel.padding
        y: panel.padding
        width: panel.width - 2 * panel.padding
        spacing: 14

        RowLayout {
            spacing: 14
            Layout.fillWidth: true

            Shared.MemoryGauge {
                implicitWidth: 64
                implicitHeight: 64
                snap: panel.snap
                lineWidth: 8
                percentSize: 16
            }

            ColumnLayout {
                spacing: 4
                Layout.fillWidth: true

                Text {
                    objectName: "statusText"
                    text: Shared.HealthLevels.verdict(panel.health)
                    color: Shared.Palette.primary
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                    Accessible.name: text
                }
                Text {
                    objectName: "amountsText"
                    text: qsTr("%1 of %2 used").arg(Shared.Format.formatBytes(panel.snap.usedBytes))
                                               .arg(Shared.Format.formatBytes(panel.snap.total))
                    color: Shared.Palette.secondary
                    font.pixelSize: 12
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                    Accessible.name: text
                }
                Shared.ResultLine {
                    objectName: "resultLine"
                    freed: panel.model.lastFreed
                    busy: panel.health !== MemoryHealth.Good
                    alignment: Qt.AlignLeft
                    Layout.fillWidth: true
                }
            }
        }

        Shared.CleanButton {
            objectName: "cleanButton"
            model: panel.model
            compact: true
            Layout.fillWidth: true
        }

        Divider {
            objectName: "topAppsDivider"
            visible: panel.hasApps
        }
        Text {
            objectName: "topAppsHeading"
            visible: panel.hasApps
            text: qsTr("TOP APPS")
            color: Shared.Palette.tertiary
            font.pixelSize: 10
            font.weight: Font.DemiBold
            Accessible.name: text
        }
        Shared.AppRowList {
            objectName: "topApps"
            visible: panel.hasApps
            spacing: 4
            model: panel.model
            limit: 4
            Layout.fillWidth: true
        }

        Divider {
            objectName: "footerDivider"
        }

        RowLayout {
            Layout.fillWidth: true

            Shared.LinkButton {
                objectName: "openButton"
                text: qsTr("Open Lumora")
                onClicked: panel.openMainWindowRequested()
            }
            Item {
                Layout.fillWidth: true
            }
            Shared.LinkButton {
                objectName: "quitButton"
                text: qsTr("Quit")
                onClicked: panel.quitRequested()
            }
        }
    }

    component Divider: Rectangle {
        implicitHeight: 1
        Layout.fillWidth: true
        color: Shared.Palette.withAlpha(Shared.Palette.primary, 0.12)
    }
}
