// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Lumora.Shared as Shared
import Lumora.Testing

TestCase {
    name: "CleanButtonAndResultLine"
    when: windowShown
    visible: true
    width: 400
    height: 200

    ModelFixture { id: fake }
    Shared.CleanButton { id: button; model: fake.model; width: 300 }
    Shared.ResultLine { id: line; y: 100 }

    function init() {
        fake.restart()
        line.freed = undefined
        line.busy = false
    }

    function test_idleButtonStartsACleanUp() {
        compare(button.text, "Free Up Memory")
        compare(button.Accessible.name, "Free Up Memory")
        verify(button.enabled)
        mouseClick(button)
        compare(fake.cleanCalls, 1)
    }

    function test_cleaningText_data() {
        return [
            { tag: "start", progress: 0, text: "Freeing memory… 0%" },
            { tag: "truncated, not rounded", progress: 0.999, text: "Freeing memory… 99%" },
            { tag: "done", progress: 1, text: "Freeing memory… 100%" },
        ]
    }

    function test_cleaningText(data) {
        fake.startCleaning()
        fake.reportProgress(data.progress)
        compare(button.text, data.text)
    }

    function test_disabledWhileCleaning() {
        fake.startCleaning()
        verify(!button.enabled)
        mouseClick(button)
        compare(fake.cleanCalls, 0)
    }

    function test_progressCapsuleIsAtLeastACircle() {
        fake.startCleaning()
        compare(button.progressWidth, button.height)
        fake.reportProgress(0.5)
        tryCompare(button, "progressWidth", 150)
    }

    function test_compactSize() {
        compare(button.height, 48)
        button.compact = true
        compare(button.height, 36)
        button.compact = false
    }

    function test_outcome_data() {
        return [
            { tag: "exactly 20 MiB, good", freed: 20971520, busy: false, text: "Already tidy — nothing to free", tint: Shared.Palette.good },
            { tag: "exactly 20 MiB, busy", freed: 20971520, busy: true, text: "Nothing spare — quit an app to make room", tint: Shared.Palette.tight },
            { tag: "one byte more", freed: 20971521, busy: true, text: "Freed 20 MB", tint: Shared.Palette.good },
            { tag: "nothing freed, busy", freed: 0, busy: true, text: "Nothing spare — quit an app to make room", tint: Shared.Palette.tight },
            { tag: "nothing freed, good", freed: 0, busy: false, text: "Already tidy — nothing to free", tint: Shared.Palette.good },
            { tag: "a lot", freed: 1.5 * 1073741824, busy: false, text: "Freed 1.5 GB", tint: Shared.Palette.good },
        ]
    }

    function test_outcome(data) {
        line.freed = data.freed
        line.busy = data.busy
        compare(line.text, data.text)
        compare(line.Accessible.name, data.text)
        verify(Qt.colorEqual(line.tint, data.tint))
    }

    function test_blankLineKeepsItsHeight() {
        line.freed = 1073741824
        const shownHeight = line.height
        line.freed = undefined
        compare(line.text, "")
        verify(line.height > 0)
        compare(line.height, shownHeight)
        tryVerify(() => !findChild(line, "outcome1").visible && !findChild(line, "outcome2").visible)
    }
}
