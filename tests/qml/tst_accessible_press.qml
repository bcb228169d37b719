// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Lumora.Shared as Shared
import Lumora.Dashboard
import Lumora.Testing

// A screen reader presses a control through its accessible press action, not with
// the pointer: every pressable control must then act as a click does, and a
// disabled one must not.
TestCase {
    id: testCase
    name: "AccessiblePress"
    when: windowShown
    width: 400
    height: 300
    visible: true

    ModelFixture { id: fake }

    Component {
        id: rowComponent
        Shared.AppRow { width: 360; model: fake.model }
    }
    Component {
        id: cleanComponent
        Shared.CleanButton { model: fake.model }
    }
    Component {
        id: linkComponent
        Shared.LinkButton {
            property int clicks: 0
            text: "Show all 7 apps"
            onClicked: clicks += 1
        }
    }
    Component {
        id: pickerComponent
        SegmentedPicker {
            property var choices: []
            width: 240
            options: ["live", "hour"]
            current: "live"
            onChosen: value => choices = choices.concat([value])
        }
    }

    function make(component, properties) {
        const item = createTemporaryObject(component, testCase, properties ?? {})
        verify(item)
        return item
    }

    // A row for Editor (id 11), or for Lumora itself.
    function appRow(isSelf) {
        fake.listApps([{ id: isSelf ? fake.ownId : 11, name: "Editor", icon: "", bytes: 1 << 30, processCount: 1 }])
        return make(rowComponent, { usage: fake.model.apps[0] })
    }

    function init() {
        fake.restart()
    }

    // Each case makes a control and says where its effect shows: [control, effect].
    function test_pressActsAsAClick_data() {
        const calls = name => () => fake[name]
        return [
            { tag: "Quit in an app's row", expected: [11],
              make: () => [findChild(appRow(false), "quitButton"), calls("quitCalls")] },
            { tag: "Quit in Lumora's own row", expected: [],
              make: () => [findChild(appRow(true), "quitButton"), calls("quitCalls")] },
            { tag: "Show in the row's menu", expected: [11],
              make: () => [appRow(false).contextMenu.itemAt(0), calls("showCalls")] },
            { tag: "Quit in the row's menu", expected: [11],
              make: () => [appRow(false).contextMenu.itemAt(1), calls("quitCalls")] },
            { tag: "Force Quit in the row's menu", expected: [11],
              make: () => [appRow(false).contextMenu.itemAt(2), calls("forceQuitCalls")] },
            { tag: "Free Up Memory", expected: 1,
              make: () => [make(cleanComponent), calls("cleanCalls")] },
            { tag: "Free Up Memory while cleaning", cleaning: true, expected: 0,
              make: () => [make(cleanComponent), calls("cleanCalls")] },
            { tag: "a link button", expected: 1,
              make: () => { const link = make(linkComponent); return [link, () => link.clicks] } },
            { tag: "a disabled link button", expected: 0,
              make: () => { const link = make(linkComponent, { enabled: false }); return [link, () => link.clicks] } },
            { tag: "a segment of a picker", expected: ["hour"],
              make: () => { const picker = make(pickerComponent); return [picker.segmentAt(1), () => picker.choices] } },
        ]
    }
    function test_pressActsAsAClick(data) {
        if (data.cleaning)
            fake.startCleaning()
        const [control, effect] = data.make()
        verify(control)
        control.Accessible.pressAction()
        // A row's action reaches the fake once its step has come back from its thread.
        tryVerify(() => JSON.stringify(effect()) === JSON.stringify(data.expected), 5000, data.tag)
    }
}
