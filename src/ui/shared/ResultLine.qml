// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Lumora.Shared as Shared

// The outcome of the last clean-up in one line at 13 points. With no clean-up yet
// it is blank but keeps its height. A changed outcome fades and scales in while the
// previous one fades and scales out. Given less width than it needs, the text is
// cut short at the end; the whole of it is in the tooltip and the accessible name.
Item {
    id: line

    property var freed             // bytes, or undefined when there has been no clean-up
    property bool busy: false      // memory is not in good health
    property int alignment: Qt.AlignHCenter   // or Qt.AlignLeft: the outcome at the leading edge

    readonly property real enough: 20971520     // 20 MiB: less counts as nothing freed
    readonly property bool hasResult: freed !== undefined && freed !== null
    readonly property string kind: !hasResult ? "" : freed > enough ? "freed" : busy ? "busy" : "tidy"
    readonly property string text: kind === "freed" ? qsTr("Freed %1").arg(Shared.Format.formatBytes(freed))
                                 : kind === "busy" ? qsTr("Nothing spare — quit an app to make room")
                                 : kind === "tidy" ? qsTr("Already tidy — nothing to free")
                                 : ""
    readonly property string symbol: kind === "busy" ? "info.circle.fill" : "checkmark.circle.fill"
    readonly property color tint: kind === "busy" ? Shared.Palette.tight : Shared.Palette.good

    implicitHeight: Math.max(blank.implicitHeight, current.implicitHeight)
    implicitWidth: current.naturalWidth

    Accessible.role: Accessible.StaticText
    Accessible.name: text

    HoverHandler { id: hover }
    readonly property ToolTip toolTip: tip
    Shared.SchemeToolTip {
        id: tip
        text: line.text
        visible: hover.hovered && line.current.truncated
        delay: 500
    }

    // The label on screen; the other slot holds the outgoing one while it fades.
    property Outcome current: first
    readonly property Item shownOutcome: current

    onKindChanged: {
        const incoming = current === first ? second : first
        current.shown = false
        current = incoming
        show()
    }
    onTextChanged: show()
    Component.onCompleted: show()

    function show() {
        current.kind = kind
        current.text = text
        current.symbol = symbol
        current.tint = tint
        current.shown = kind !== ""
    }

    // A single space sets the line's height whether or not a label shows.
    Text {
        id: blank
        text: " "
        font.pixelSize: 13
        font.weight: Font.Medium
        Accessible.ignored: true
    }

    Outcome { id: first; objectName: "outcome1" }
    Outcome { id: second; objectName: "outcome2" }

    component Outcome: Row {
        property string kind
        property string text
        property string symbol
        property color tint
        property bool shown: false
        readonly property real naturalWidth: icon.width + spacing + label.implicitWidth
        readonly property bool truncated: label.truncated

        anchors.verticalCenter: parent.verticalCenter
        x: line.alignment === Qt.AlignLeft ? 0 : (line.width - width) / 2
        spacing: 5
        opacity: shown ? 1 : 0
        scale: shown ? 1 : 0.8
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
        Behavior on scale { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }

        Shared.SymbolIcon {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            name: parent.symbol
            size: 15
            color: parent.tint
        }
        Text {
            id: label
            objectName: "label"
            anchors.verticalCenter: parent.verticalCenter
            width: line.width > 0 ? Math.min(implicitWidth, line.width - icon.width - parent.spacing)
                                  : implicitWidth
            text: parent.text
            color: parent.tint
            font.pixelSize: 13
            font.weight: Font.Medium
            elide: Text.ElideRight
            textFormat: Text.PlainText
            Accessible.ignored: true
        }
    }
}
