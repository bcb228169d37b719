pragma Singleton
import QtQuick

// How each memory health level ("good", "tight", "critical") reads to the user:
// its verdict and its symbol. The colour is Palette.healthColor.
QtObject {
    function verdict(health) {
        return health === "critical" ? qsTr("Almost out of memory")
             : health === "tight" ? qsTr("Getting full")
             : qsTr("Running smoothly")
    }

    function symbol(health) {
        return health === "critical" ? "exclamationmark.triangle.fill"
             : health === "tight" ? "exclamationmark.circle.fill"
             : "checkmark.circle.fill"
    }
}
