// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Lumora.Model

// The main window. Its dashboard exists only while the window is open: closing the
// window releases the view, and opening it again builds a fresh one, at the live
// range and scrolled to the top.
ApplicationWindow {
    id: window
    required property AppModel model
    // Lumora's own menu (Shared.MenuCommand entries), shown by the hero's menu button.
    property var menu: []
    readonly property alias dashboard: content.item

    title: qsTr("Lumora")
    width: 960
    height: 700
    minimumWidth: 860
    minimumHeight: 600

    Loader {
        id: content
        anchors.fill: parent
        active: window.visible
        // Qt 6.4's Loader cannot create a bound component, so this file's components are not
        // bound and qmllint does not know that this one lives in the window's context.
        sourceComponent: DashboardView { model: window.model; menu: window.menu } // qmllint disable unqualified
    }
}
