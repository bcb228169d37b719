// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
pragma Singleton
import QtQuick

// The ranges the history chart offers, in the order it offers them. A range is its
// raw value, which is both its label and its identity.
QtObject {
    readonly property string live: QT_TRANSLATE_NOOP("HistoryRange", "5 min")
    readonly property string hour: QT_TRANSLATE_NOOP("HistoryRange", "1 hour")
    readonly property string day: QT_TRANSLATE_NOOP("HistoryRange", "24 hours")

    readonly property var allCases: [live, hour, day]

    // The range with that raw value, or undefined for any other text.
    function fromRawValue(text) {
        return allCases.includes(text) ? text : undefined
    }

    function label(range) {
        return qsTranslate("HistoryRange", range)
    }
}
