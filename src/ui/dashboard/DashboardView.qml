// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Model
import Lumora.Shared as Shared

// The main window's content: the hero panel beside a scrolling column of cards.
// The window takes its minimum size from Layout.minimumWidth and Layout.minimumHeight.
// A window narrower than that (a tiling window manager sets its size regardless)
// shows the hero above the cards, all in one scrolling column, so that no card
// is squeezed below the width its rows need.
Item {
    id: dashboard

    required property AppModel model
    property var menu: []

    readonly property bool stacked: width < Layout.minimumWidth

    implicitWidth: 860
    implicitHeight: 600
    Layout.minimumWidth: 860
    Layout.minimumHeight: 600

    // Whatever takes the keyboard focus scrolls into view, and stays there while
    // the cards grow or shrink around it.
    Connections {
        target: dashboard.Window.window
        function onActiveFocusItemChanged() {
            const focused = dashboard.Window.activeFocusItem
            if (focused && !dashboard.holds(dashboard.shownDetail, focused))
                dashboard.shownDetail = null
            scroller.reveal(dashboard.shownDetail ?? focused)
        }
    }
    // A detail just opened, with its row: in view, whole, as the cards settle
    // around it, until the focus leaves it.
    property Item shownDetail: null
    function holds(outer, item) {
        for (let up = item; up; up = up.parent) {
            if (up === outer)
                return true
        }
        return false
    }
    // The control the keyboard is on: the cards' layout moves it, row by row, as a
    // list above it expands.
    readonly property T.Control keyboardControl: {
        const control = Window.activeFocusItem as T.Control
        return control && control.visualFocus ? control : null
    }
    Connections {
        target: dashboard.keyboardControl
        function onYChanged() {
            revealLater.restart()
        }
    }
    Connections {
        target: scroller
        function onContentHeightChanged() {
            revealLater.restart()
        }
    }
    // Once the layout is done: the cards' height settles after their children move.
    Timer {
        id: revealLater
        interval: 0
        onTriggered: {
            const item = dashboard.keyboardControl ?? dashboard.shownDetail
            if (item)
                scroller.reveal(item)
        }
    }

    // The window background, behind the card column and the divider.
    Rectangle {
        anchors.fill: parent
        color: Shared.Palette.windowBackground
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            id: besideCards
            visible: !dashboard.stacked
            Layout.preferredWidth: 300
            Layout.fillHeight: true
        }

        Rectangle {
            visible: !dashboard.stacked
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            color: Shared.Palette.over(Shared.Palette.windowBackground, Shared.Palette.primary, 0.12)
        }

        ScrollView {
            id: scroller
            objectName: "cardScroller"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            contentHeight: aboveCards.height + cards.implicitHeight + 2 * cards.padding
            // Always shown, so the cards below the fold are never a surprise.
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn
            // The label colour over the background, so the handle stands out as well on
            // a dark window as on a light one (the style's own grey nearly vanishes on dark).
            ScrollBar.vertical.contentItem: Rectangle {
                objectName: "scrollHandle"
                implicitWidth: 7
                implicitHeight: 7
                radius: width / 2
                color: Shared.Palette.over(Shared.Palette.windowBackground, Shared.Palette.primary,
                                           scroller.ScrollBar.vertical.pressed ? 0.5 : 0.35)
            }

            // Scrolls the least that shows `item` whole, with a margin, when it lies in the cards.
            function reveal(item) {
                let inside = item
                while (inside && inside !== cards)
                    inside = inside.parent
                if (!inside)
                    return
                const margin = 12
                const box = item.mapToItem(cards, 0, 0, item.width, item.height)
                const flick = contentItem as Flickable
                const top = cards.y + box.y - margin
                const bottom = cards.y + box.y + box.height + margin
                const maxY = Math.max(0, flick.contentHeight - flick.height)
                if (top < flick.contentY)
                    flick.contentY = Math.max(0, top)
                else if (bottom > flick.contentY + flick.height)
                    flick.contentY = Math.min(maxY, Math.max(0, bottom - flick.height))
            }

            Item {
                id: aboveCards
                width: scroller.availableWidth
                height: dashboard.stacked ? hero.implicitHeight : 0
            }

            ColumnLayout {
                id: cards
                readonly property real padding: 20
                x: padding
                y: aboveCards.height + padding
                width: scroller.availableWidth - 2 * padding
                spacing: 16

                BreakdownCard { objectName: "breakdownCard"; Layout.fillWidth: true; snap: dashboard.model.snap }
                HistoryCard { objectName: "historyCard"; Layout.fillWidth: true; model: dashboard.model }
                AppsCard {
                    objectName: "appsCard"
                    Layout.fillWidth: true
                    model: dashboard.model
                    onDetailShown: slot => {
                        dashboard.shownDetail = slot
                        revealLater.restart()
                    }
                }
                SavingsCard { objectName: "savingsCard"; Layout.fillWidth: true; model: dashboard.model }
            }
        }
    }

    HeroPanel {
        id: hero
        objectName: "hero"
        parent: dashboard.stacked ? aboveCards : besideCards
        anchors.fill: parent
        model: dashboard.model
        menu: dashboard.menu
    }
}
