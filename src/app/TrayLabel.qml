import QtQuick
import Lumora.Shared as Shared

// What the tray icon shows, in the interface's own health colours and symbol
// font; TrayIcon draws it.
QtObject {
    required property var appModel
    readonly property int percent: appModel.snap.percent ?? 0
    readonly property color color: Shared.Palette.healthColor(appModel.snap.health)
    readonly property string glyph: Shared.Symbols.ligature("memorychip")
    readonly property string glyphFamily: Shared.Symbols.font.status === FontLoader.Ready ? Shared.Symbols.font.name : ""
}
