import QtQuick

// Stands in for AppModel in view tests: same property names, plain values.
QtObject {
    property var snap: ({ total: 16 * 1073741824, app: 6 * 1073741824, wired: 2 * 1073741824,
                          compressed: 1073741824, cached: 4 * 1073741824, swapUsed: 0,
                          pressureLevel: 1, health: "good", usedBytes: 9 * 1073741824,
                          usedPct: 56.25, percent: 56, freeBytes: 3 * 1073741824 })
}
