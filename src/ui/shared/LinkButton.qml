// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Lumora.Shared as Shared

// A button drawn as a link: accent-coloured text, underlined under the pointer.
// Space, Return and Enter press it.
AbstractButton {
    id: link

    padding: 0
    hoverEnabled: true
    font.pixelSize: 12

    contentItem: Text {
        text: link.text
        font.pixelSize: link.font.pixelSize
        font.underline: link.hovered
        color: Shared.Palette.apps
        opacity: link.down ? 0.6 : link.enabled ? 1 : 0.4
        elide: Text.ElideRight
        Accessible.ignored: true
    }

    background: Item {
        Shared.FocusMark { control: link; radius: 3 }
    }

    HoverHandler { cursorShape: Qt.PointingHandCursor }

    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()

    Accessible.role: Accessible.Button
    Accessible.name: text
    // Qt 6.4's controls leave an assistive technology's press unanswered.
    Accessible.onPressAction: if (enabled) clicked()
}
