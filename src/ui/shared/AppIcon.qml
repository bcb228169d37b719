// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Lumora.Shared as Shared

// An application's icon, 28 × 28, or the generic app symbol when there is none
// or it cannot be loaded. `icon` is a theme icon name or an absolute path.
Item {
    id: appIcon

    property string icon

    implicitWidth: 28
    implicitHeight: 28

    Image {
        id: image
        anchors.fill: parent
        source: appIcon.icon.length > 0 ? "image://appicon/" + encodeURIComponent(appIcon.icon) : ""
        sourceSize.width: width * Screen.devicePixelRatio
        sourceSize.height: height * Screen.devicePixelRatio
        fillMode: Image.Stretch
        smooth: true
        asynchronous: true
        // The icon provider answers an icon it cannot find with a 1 x 1 pixmap.
        readonly property bool loaded: status === Image.Ready && implicitWidth > 1
        visible: loaded
        Accessible.ignored: true
    }

    SymbolIcon {
        objectName: "placeholder"
        anchors.centerIn: parent
        visible: !image.loaded
        name: "app.fill"
        size: Math.min(appIcon.width, appIcon.height)
        color: Shared.Palette.secondary
    }
}
