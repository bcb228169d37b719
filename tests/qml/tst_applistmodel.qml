// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Lumora.Model
import Lumora.Testing

// The application list as a list model: rows move, arrive and leave one by one,
// so views keep each application's row.
TestCase {
    id: testCase
    name: "AppListModel"

    ModelFixture { id: fake }

    Component {
        id: listComponent
        AppListModel { source: fake.model }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    function app(id, mb) {
        return { id: id, name: "App " + id, icon: "", bytes: mb * 1048576, processCount: id, entry: "app" + id + ".desktop" }
    }

    function column(rows, role) {
        const out = []
        for (let i = 0; i < rows.count; ++i)
            out.push(rows.data(rows.index(i, 0), role))
        return out
    }

    function spies(rows) {
        const make = name => createTemporaryObject(spyComponent, testCase, { target: rows, signalName: name })
        return { inserted: make("rowsInserted"), moved: make("rowsMoved"), removed: make("rowsRemoved"),
                 changed: make("dataChanged") }
    }

    function init() {
        fake.restart()
    }

    function test_rowsFollowTheModelsOrderWithOneRolePerFigure() {
        fake.listApps([app(1, 300), app(2, 200)])
        const rows = createTemporaryObject(listComponent, testCase)
        compare(rows.count, 2)
        compare(column(rows, AppListModel.AppIdRole), [1, 2])
        compare(column(rows, AppListModel.NameRole), ["App 1", "App 2"])
        compare(column(rows, AppListModel.BytesRole), [300 * 1048576, 200 * 1048576])
        compare(column(rows, AppListModel.ProcessCountRole), [1, 2])
        compare(column(rows, AppListModel.EntryRole), ["app1.desktop", "app2.desktop"])
        compare(column(rows, AppListModel.GrowingRole), [false, false])
        compare(rows.data(rows.index(1, 0), AppListModel.UsageRole).name, "App 2")
        compare(rows.rowOf(2), 1)
        compare(rows.rowOf(7), -1)
    }

    function test_aReorderedListMovesRowsInsteadOfReplacingThem() {
        fake.listApps([app(1, 400), app(2, 300), app(3, 200), app(4, 100)])
        const rows = createTemporaryObject(listComponent, testCase)
        const seen = spies(rows)

        // App 3 grew to the top, app 2 is gone, app 8 is new.
        fake.listApps([app(3, 900), app(1, 400), app(8, 150), app(4, 100)])
        compare(column(rows, AppListModel.AppIdRole), [3, 1, 8, 4])
        compare(seen.inserted.count, 1, "only the new application arrives")
        compare(seen.inserted.signalArguments[0][1], 2)
        compare(seen.removed.count, 1, "only the application that left goes")
        verify(seen.moved.count >= 1)
        compare(column(rows, AppListModel.BytesRole)[0], 900 * 1048576)

        // The same list again changes nothing.
        const counts = [seen.inserted.count, seen.moved.count, seen.removed.count, seen.changed.count]
        fake.listApps([app(3, 900), app(1, 400), app(8, 150), app(4, 100)])
        compare([seen.inserted.count, seen.moved.count, seen.removed.count, seen.changed.count], counts)
    }

    function test_limitShowsTheHeaviestFirst() {
        fake.listApps([app(1, 400), app(2, 300), app(3, 200), app(4, 100), app(5, 50)])
        const rows = createTemporaryObject(listComponent, testCase, { limit: 2 })
        compare(column(rows, AppListModel.AppIdRole), [1, 2])

        fake.listApps([app(1, 400), app(5, 350), app(2, 300)])  // app 5 climbs into view
        compare(column(rows, AppListModel.AppIdRole), [1, 5])
        rows.limit = -1
        compare(column(rows, AppListModel.AppIdRole), [1, 5, 2])
        rows.limit = 0
        compare(rows.count, 0)
    }

    function test_theSameProcessUnderAnotherEntryIsAnotherApplication() {
        fake.listApps([app(1, 400)])
        const rows = createTemporaryObject(listComponent, testCase)
        const seen = spies(rows)
        const other = app(1, 400)
        other.entry = "other.desktop"
        fake.listApps([other])
        compare(seen.inserted.count, 1)
        compare(seen.removed.count, 1)
    }
}
