pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.Pay

// The side menu's My Pay page: one notice that the page is under development; pulling down loads nothing.
ModuleScreen {
    id: root

    required property MyPayMenuPage viewModel

    objectName: "myPayMenuScreen"
    color: "white"
    ViewLifecycle.controller: root.viewModel

    Binding {
        target: root.viewModel
        property: "revealFrontViewController"
        value: root.revealFrontViewController
    }

    // Touches the page leaves alone stop here instead of reaching the side menu behind the front.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    // Pulled as the shell's older table lists are: the arrow in the gap above the page, a reload (of nothing)
    // once the finger lifts 60 points down.
    KVRefreshScrollView {
        id: scroller

        objectName: "myPayMenuList"
        anchors.fill: parent
        onRefresh: root.viewModel.refresh()

        Column {
            objectName: "myPayMenuEmptyCell"
            width: scroller.width
            topPadding: 40
            spacing: 8

            ThemeIcon {
                objectName: "myPayMenuIcon"
                anchors.horizontalCenter: parent.horizontalCenter
                size: 48
                source: Theme.image("ios7-nav-roster-on")
            }
            Text {
                objectName: "myPayMenuTitle"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTranslate("Localizable", "Under development")
                font: Theme.font(Theme.body3, "italic")
                color: Theme.darkTextColor
            }
            Text {
                objectName: "myPayMenuDescription"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTranslate("Localizable", "Pull Down to Refresh")
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                font: Theme.font(Theme.body4, "regular")
                color: "#878787"
            }
        }
    }
}
