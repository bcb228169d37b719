// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Templates as T
import Lumora.Shared as Shared

// Where the keyboard focus is: an accent outline just outside `control`'s
// background, shown while the control has the focus from the keyboard. Goes inside
// the control's background item.
Rectangle {
    id: mark
    required property T.Control control

    objectName: "focusMark"
    anchors.fill: parent
    anchors.margins: -3
    visible: control.visualFocus
    color: "transparent"
    border.width: 2
    border.color: Shared.Palette.focus
}
