pragma Singleton
import QtQuick

// Colours of the interface; backgrounds and label colours follow the system theme.
QtObject {
    readonly property color windowText: sysPalette.windowText
    readonly property SystemPalette sysPalette: SystemPalette { colorGroup: SystemPalette.Active }
}
