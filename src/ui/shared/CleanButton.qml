// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Lumora.Model
import Lumora.Shared as Shared

// The "Free Up Memory" button: a gradient capsule that starts a clean-up and shows
// its progress while it runs.
AbstractButton {
    id: button

    required property AppModel model
    property bool compact: false

    readonly property bool cleaning: model.isCleaning
    readonly property int percent: Math.trunc(model.progress * 100)
    readonly property real progressWidth: Math.min(width, Math.max(width * shownProgress, height))

    // Progress drawn at this moment; it follows the model linearly while a clean-up runs.
    property real shownProgress: cleaning ? model.progress : 0
    Behavior on shownProgress {
        enabled: button.cleaning
        NumberAnimation { duration: 200; easing.type: Easing.Linear }
    }

    text: cleaning ? qsTr("Freeing memory… %1%").arg(percent) : qsTr("Free Up Memory")
    enabled: !cleaning
    implicitHeight: compact ? 36 : 48
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    // The content's line is under two fifths of the capsule's height, so an eighth
    // of the height in from each end it clears the round ends; more would cut the
    // progress text short in the dashboard's button.
    leftPadding: height / 8
    rightPadding: height / 8
    font.pixelSize: compact ? 13 : 15
    font.weight: Font.DemiBold
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus

    Accessible.name: text
    // Qt 6.4's controls leave an assistive technology's press unanswered.
    Accessible.onPressAction: if (enabled) clicked()
    onClicked: model.clean()
    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()

    background: Item {
        SoftShadow {
            anchors.fill: parent
            radius: height / 2
            color: Qt.rgba(0.25, 0.45, 1.0, 0.35)
            blur: 10
            offsetY: 4
        }
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Qt.rgba(0.20, 0.56, 1.00, 1) }
                GradientStop { position: 1; color: Qt.rgba(0.36, 0.36, 0.96, 1) }
            }
        }
        Rectangle {
            visible: button.cleaning
            width: button.progressWidth
            height: parent.height
            radius: height / 2
            color: Qt.rgba(1, 1, 1, 0.25)
        }
        // Light feedback for pointer and keyboard; the capsule has no bezel.
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: button.pressed ? Qt.rgba(0, 0, 0, 0.12) : Qt.rgba(1, 1, 1, 0.08)
            visible: button.enabled && (button.pressed || button.hovered)
        }
        Shared.FocusMark {
            control: button
            radius: height / 2
        }
    }

    contentItem: CapsuleLabel {}

    // Symbol and text, centred; a text too long for the capsule is cut short at the end.
    component CapsuleLabel: Item {
        id: content
        implicitWidth: symbol.width + row.spacing + labelText.implicitWidth
        implicitHeight: row.implicitHeight
        clip: true
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8

            Shared.SymbolIcon {
                id: symbol
                anchors.verticalCenter: parent.verticalCenter
                name: button.cleaning ? "hourglass" : "sparkles"
                size: button.font.pixelSize + 3
                color: "white"
            }
            Shared.TabularText {
                id: labelText
                objectName: "label"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, content.width - symbol.width - row.spacing)
                text: button.text
                font: button.font
                color: "white"
                Accessible.ignored: true
            }
        }
    }
}
