// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Layouts
import Lumora.Shared as Shared

// The titled container of a dashboard section. Its children are laid out top to
// bottom as wide as the card (give them Layout.fillWidth: true) below the header.
Item {
    id: card

    property string title
    property string subtitle   // no subtitle line at all when empty
    default property alias content: body.data

    implicitWidth: column.implicitWidth + 2 * padding
    implicitHeight: column.implicitHeight + 2 * padding

    readonly property real padding: 18

    // The border, inside the edge, is the text colour faintly over the fill, mixed
    // beforehand: an opaque colour is drawn without blending (see Palette.over).
    Rectangle {
        anchors.fill: parent
        radius: 16
        color: Shared.Palette.controlBackground
        border.width: 1
        border.color: Shared.Palette.over(Shared.Palette.controlBackground, Shared.Palette.primary, 0.06)
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: card.padding
        spacing: 14

        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true

            Text {
                text: card.title
                color: Shared.Palette.primary
                font.pixelSize: 15
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                Layout.fillWidth: true
                Accessible.name: text
            }
            Text {
                visible: card.subtitle.length > 0
                text: card.subtitle
                color: Shared.Palette.secondary
                font.pixelSize: 12
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
                Accessible.name: text
            }
        }

        ColumnLayout {
            id: body
            spacing: 0
            Layout.fillWidth: true
        }
    }
}
