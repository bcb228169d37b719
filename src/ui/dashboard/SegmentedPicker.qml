// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Lumora.Shared as Shared

// A row of mutually exclusive segments; the chosen one is raised. It only reports
// the choice, the owner keeps it. To the keyboard and to assistive technology it is
// a group of radio buttons: Tab reaches the chosen segment alone, Left and Right
// choose the one beside it, Space, Return and Enter choose the focused one.
Rectangle {
    id: picker

    property var options: []       // values, in display order
    property var current
    property var labels: options.map(String)   // one per option, in order

    signal chosen(var value)

    function segmentAt(index) {
        return repeater.itemAt(index)
    }

    // Chooses the option `step` places from the focused segment's and moves the focus with it.
    function step(from, by) {
        const index = Math.max(0, Math.min(options.length - 1, from + by))
        if (index === from)
            return
        segmentAt(index).forceActiveFocus(Qt.TabFocusReason)
        chosen(options[index])
    }

    Accessible.role: Accessible.Grouping

    implicitHeight: 26
    radius: 7
    color: Shared.Palette.withAlpha(Shared.Palette.primary, 0.07)

    Row {
        anchors.fill: parent
        anchors.margins: 2

        Repeater {
            id: repeater
            model: picker.options

            // A radio button, whose role Qt keeps: once assistive technology looks, Qt
            // sets a control's role to its type's, whatever was set before.
            T.RadioButton {
                id: segment
                required property int index
                required property var modelData
                width: parent.width / picker.options.length
                height: parent.height
                checked: modelData === picker.current
                // The owner decides; a click only reports the choice.
                autoExclusive: false
                checkable: false
                // One stop for the group: the chosen segment (and the focused one until
                // the focus leaves it, as Qt cannot take a focused item off the chain).
                focusPolicy: checked || activeFocus ? Qt.StrongFocus : Qt.ClickFocus
                text: picker.labels[index] ?? ""
                onClicked: picker.chosen(modelData)
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                Keys.onLeftPressed: picker.step(index, -1)
                Keys.onRightPressed: picker.step(index, 1)
                Accessible.role: Accessible.RadioButton
                Accessible.name: text
                Accessible.checkable: true
                Accessible.checked: checked
                // Qt 6.4's controls leave an assistive technology's press unanswered.
                Accessible.onPressAction: clicked()

                background: Rectangle {
                    radius: 5
                    color: !segment.checked ? "transparent"
                         : Shared.Palette.dark ? Shared.Palette.withAlpha(Shared.Palette.primary, 0.22) : "white"
                    border.width: Shared.Palette.dark ? 0 : 1
                    border.color: segment.checked ? Shared.Palette.withAlpha(Shared.Palette.primary, 0.10) : "transparent"

                    Shared.FocusMark {
                        control: segment
                        radius: parent.radius + 2
                    }
                }
                contentItem: Text {
                    text: segment.text
                    color: Shared.Palette.primary
                    opacity: segment.checked || segment.hovered ? 1 : 0.75
                    font.pixelSize: 12
                    font.weight: segment.checked ? Font.Medium : Font.Normal
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
            }
        }
    }
}
