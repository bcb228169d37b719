import QtQuick
import Lumora.MenuBar
import Lumora.Shared as Shared

// The frameless panel the tray icon drops; it goes away as soon as it loses focus.
Window {
    id: panel
    required property var appModel
    signal openMainWindowRequested()
    signal quitRequested()

    flags: Qt.Tool | Qt.FramelessWindowHint
    width: view.implicitWidth
    height: view.implicitHeight
    color: Shared.Palette.windowBackground

    onActiveChanged: if (!active) hide()

    MenuBarView {
        id: view
        anchors.fill: parent
        model: panel.appModel
        onOpenMainWindowRequested: panel.openMainWindowRequested()
        onQuitRequested: panel.quitRequested()
    }

    Shortcut {
        sequence: StandardKey.Cancel
        onActivated: panel.hide()
    }
}
