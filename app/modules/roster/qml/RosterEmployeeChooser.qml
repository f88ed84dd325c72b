pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Roster

// "Select an Employee": the house shift (when it has schedules) and the employees a shift can be added for.
Rectangle {
    id: root

    required property RosterMasterListViewController controller

    objectName: "rosterEmployeeChooser"
    color: "white"

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: qsTranslate("Localizable", "Select an Employee")
        leadingName: "rosterChooserCancelButton"
        onLeadingTapped: root.controller.closeChooser()
    }

    ListView {
        objectName: "rosterChooserList"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: root.controller.chooserNames
        delegate: Rectangle {
            id: choice

            required property string modelData
            required property int index

            objectName: "rosterChooserRow " + choice.index
            width: ListView.view.width
            height: 52
            color: choiceTap.pressed ? Theme.selectedRowColor : "white"

            Text {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                text: choice.modelData
                font: Theme.font(Theme.body1, "regular")
                color: Theme.sysColorOnSurface
            }
            KVDivider {
                anchors.bottom: parent.bottom
                x: 16
                width: parent.width - x
            }
            TapHandler {
                id: choiceTap

                onTapped: root.controller.chooseEmployee(choice.index)
            }
        }
    }

    // Why the chosen employee cannot take a shift, over the chooser.
    AlertView {
        presenter: root.controller.chooserAlerts
    }
}
