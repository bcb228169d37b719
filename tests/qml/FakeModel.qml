import QtQuick

// Stands in for AppModel in view tests: the same properties and actions, plain
// values that a test sets as it needs. Actions only record their calls.
QtObject {
    readonly property real gib: 1073741824

    property var snap: snapshot({})
    property var live: []       // [{ date, usedPct }], date in seconds since 2001-01-01 UTC
    property var minutes: []
    property var apps: []       // [{ id, name, icon, bytes, processCount, isSelf }]
    property var cleanups: []   // [{ date, freed }]
    property bool isCleaning: false
    property real progress: 0
    property var lastFreed: undefined
    property real totalFreed: 0
    property real bestCleanup: 0
    property real nowValue: 757382400

    property int cleanCalls: 0
    property var quitCalls: []
    property var forceQuitCalls: []
    property var showCalls: []

    // A reading as AppModel publishes it: `fields` over a default reading, plus the
    // values the model derives from them (as MemorySnapshot does, for readings whose
    // used bytes are not negative). Derived values given in `fields` win, so a test
    // can tell a view that reads them from one that works them out itself.
    function snapshot(fields) {
        const raw = Object.assign({ total: 16 * gib, app: 6 * gib, wired: 2 * gib, compressed: 1 * gib,
                                    cached: 4 * gib, swapUsed: 0, pressureLevel: 1, health: "good" },
                                  fields)
        const used = raw.app + raw.wired + raw.compressed
        const usedPct = raw.total > 0 ? used / raw.total * 100 : 0
        return Object.assign({ usedBytes: used, usedPct: usedPct, percent: Math.round(usedPct),
                               freeBytes: Math.max(0, raw.total - used - raw.cached) }, raw)
    }

    function now() { return nowValue }
    function clean() { cleanCalls += 1 }
    function quit(id) { quitCalls = quitCalls.concat([id]) }
    function forceQuit(id) { forceQuitCalls = forceQuitCalls.concat([id]) }
    function show(id) { showCalls = showCalls.concat([id]) }
}
