import QtQuick

// Hands a window's views the live model while the window is seen and a still
// copy of it while it is not, so an unseen window runs no bindings, paths or
// animations on every tick. The copy keeps the model's actions callable.
QtObject {
    required property var source
    property bool seen: true

    property var model: source
    onSeenChanged: model = seen ? source : stillCopy(source)
    Component.onCompleted: if (!seen) model = stillCopy(source)

    function stillCopy(live) {
        const copy = {}
        for (const key in live)
            copy[key] = live[key]
        return copy
    }
}
