import QtQuick
import QtQuick.Layouts
import Lumora.Model
import Lumora.Shared as Shared

// How full memory is right now and what to do about it: the large gauge, the
// amounts, the health and its advice, the last clean-up's result and the button.
Rectangle {
    id: hero

    required property AppModel model

    readonly property snapshot snap: model.snap
    readonly property string health: snap.health

    readonly property string advice: health === "critical" ? qsTr("Quit an app you're not using to speed things up.")
                                   : health === "tight" ? qsTr("Freeing memory or quitting an app will help.")
                                   : qsTr("Your computer has plenty of room.")

    // Stands in for a translucent sidebar material: between the window and control backgrounds.
    color: Qt.tint(Shared.Palette.windowBackground,
                   Shared.Palette.withAlpha(Shared.Palette.controlBackground, 0.5))

    implicitWidth: 300
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.topMargin: 10
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 200
            implicitHeight: 200

            Shared.RingGauge {
                objectName: "gauge"
                anchors.fill: parent
                fraction: hero.snap.usedPct / 100
                color: Shared.Palette.healthColor(hero.health)
                lineWidth: 18
                Accessible.name: qsTr("Memory used %1%").arg(hero.snap.percent)
            }
            Column {
                anchors.centerIn: parent
                spacing: 2

                Shared.TabularText {
                    objectName: "percentText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("%1%").arg(hero.snap.percent)
                    font.pixelSize: 52
                    font.bold: true
                    color: Shared.Palette.primary
                    rolling: true
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("memory used")
                    font.pixelSize: 13
                    color: Shared.Palette.secondary
                    Accessible.name: text
                }
            }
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
            text: hero.advice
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
            busy: hero.health !== "good"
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
}
