import QtQuick
import QtTest
import Lumora.Shared as Shared

TestCase {
    name: "ModelGate"

    FakeModel { id: fake }
    Shared.ModelGate { id: gate; source: fake }

    function test_unseenViewsGetAStillCopyWithWorkingActions() {
        const before = fake.snap
        gate.seen = false
        fake.snap = Object.assign({}, before, { percent: 99 })
        compare(gate.model.snap.percent, before.percent, "a hidden window's views do not follow the model")
        gate.model.clean()
        compare(fake.cleanCalls, 1, "actions still reach the model")

        gate.seen = true
        verify(gate.model === fake)
        compare(gate.model.snap.percent, 99, "shown again, the views follow the model at once")
    }
}
