import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumora.Model
import Lumora.Shared as Shared

// The main window's content: the hero panel beside a scrolling column of cards.
// The window takes its minimum size from Layout.minimumWidth and Layout.minimumHeight.
Item {
    id: dashboard

    required property AppModel model
    property var menu: []

    implicitWidth: 860
    implicitHeight: 600
    Layout.minimumWidth: 860
    Layout.minimumHeight: 600

    // The window background, behind the card column and the divider.
    Rectangle {
        anchors.fill: parent
        color: Shared.Palette.windowBackground
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        HeroPanel {
            objectName: "hero"
            Layout.preferredWidth: 300
            Layout.fillHeight: true
            model: dashboard.model
            menu: dashboard.menu
        }

        Rectangle {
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
            contentHeight: cards.implicitHeight + 2 * cards.padding
            // Always shown, so the cards below the fold are never a surprise.
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn

            ColumnLayout {
                id: cards
                readonly property real padding: 20
                x: padding
                y: padding
                width: scroller.availableWidth - 2 * padding
                spacing: 16

                BreakdownCard { objectName: "breakdownCard"; Layout.fillWidth: true; snap: dashboard.model.snap }
                HistoryCard { objectName: "historyCard"; Layout.fillWidth: true; model: dashboard.model }
                AppsCard { objectName: "appsCard"; Layout.fillWidth: true; model: dashboard.model }
                SavingsCard { objectName: "savingsCard"; Layout.fillWidth: true; model: dashboard.model }
            }
        }
    }
}
