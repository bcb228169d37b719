pragma Singleton
import QtQuick

// System symbol names used across the interface, mapped to the ligatures of the
// Material Icons font that draws them.
QtObject {
    readonly property var ligatures: ({
        "memorychip": "memory",
        "sparkles": "auto_awesome",
        "hourglass": "hourglass_empty",
        "checkmark.circle.fill": "check_circle",
        "exclamationmark.circle.fill": "error",
        "exclamationmark.triangle.fill": "warning",
        "info.circle.fill": "info",
        "internaldrive": "storage",
        "arrow.down.circle.fill": "arrow_circle_down",
        "trophy.fill": "emoji_events",
        "app.fill": "apps"
    })

    readonly property FontLoader font: FontLoader {
        source: "file:///usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"
    }

    function ligature(name) {
        return ligatures[name] ?? ""
    }
}
