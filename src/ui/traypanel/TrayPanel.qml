// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Lumora.Model
import Lumora.TrayPanel
import Lumora.Shared as Shared

// The frameless panel the tray icon drops; it goes away when it loses the focus.
// The application makes it afresh each time it opens and releases it once hidden.
Window {
    id: panel
    required property AppModel model
    required property PanelRequests requests

    flags: Qt.Tool | Qt.FramelessWindowHint
    // Never shown on a frameless window, but it names the panel to assistive technology.
    //: Name of the small window that drops from the tray icon
    title: qsTr("Lumora panel")
    width: view.implicitWidth
    height: view.implicitHeight
    color: Shared.Palette.windowBackground

    // X11 focus can flicker (out and straight back in) while the panel appears, so only
    // a loss that lasts puts it away. Clicking the tray icon while the panel is open,
    // on desktops where that takes the focus, then also closes it instead of reopening it.
    onActiveChanged: if (!active) focusLoss.restart()
    Timer {
        id: focusLoss
        interval: 200
        onTriggered: if (!panel.active) panel.hide()
    }

    MenuBarView {
        id: view
        anchors.fill: parent
        model: panel.model
        onOpenMainWindowRequested: panel.requests.openMainWindow()
        onQuitRequested: panel.requests.quit()
    }

    Shortcut {
        // Qt 6.4's qmllint does not resolve StandardKey, which QtQuick exports as a value type.
        sequence: StandardKey.Cancel // qmllint disable unqualified
        onActivated: panel.hide()
    }
}
