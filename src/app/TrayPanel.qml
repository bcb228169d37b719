import QtQuick
import Lumora.TrayPanel
import Lumora.Shared as Shared

// The frameless panel the tray icon drops; it goes away when it loses the focus.
Window {
    id: panel
    required property var appModel
    signal openMainWindowRequested()
    signal quitRequested()

    flags: Qt.Tool | Qt.FramelessWindowHint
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

    Shared.ModelGate {
        id: gate
        source: panel.appModel
        seen: panel.visible
    }

    MenuBarView {
        id: view
        anchors.fill: parent
        model: gate.model
        onOpenMainWindowRequested: panel.openMainWindowRequested()
        onQuitRequested: panel.quitRequested()
    }

    Shortcut {
        sequence: StandardKey.Cancel
        onActivated: panel.hide()
    }
}
