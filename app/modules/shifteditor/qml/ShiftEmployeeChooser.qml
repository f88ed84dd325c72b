pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.ShiftEditor

// "Select an employee": a search by name over the employees grouped by their availability on the day.
Rectangle {
    id: root

    required property EmployeeChooser chooser

    objectName: "shiftEmployeeChooser"
    color: "white"

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: root.chooser ? root.chooser.title : ""
        leadingName: "shiftChooserCancelButton"
        onLeadingTapped: root.chooser.cancel()
    }

    SearchBar {
        id: search

        objectName: "shiftChooserSearch"
        anchors.top: bar.bottom
        width: parent.width
        placeholder: qsTranslate("Localizable", "Employee")
        returnEndsEditing: true
        text: root.chooser ? root.chooser.searchText : ""
        onTextEdited: text => root.chooser.setSearchText(text)
    }

    ListView {
        objectName: "shiftChooserList"
        // A scroll of the list puts the keyboard away.
        onMovementStarted: search.endEditing()
        anchors.top: search.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: root.chooser ? root.chooser.rows : null
        // Kinds of line: 0 a group heading, 1 an employee, 2 a time the employee is available, 3 nobody found.
        delegate: Rectangle {
            id: line

            required property employeeChooserRow row

            objectName: "shiftChooserRow " + line.row.employeeId + " " + line.row.kind
            width: ListView.view.width
            height: line.row.kind === 2 ? 28 : line.row.kind === 0 ? 49 : line.row.kind === 3 ? 70 : 50
            color: lineTap.pressed && line.row.choosable ? Theme.selectedRowColor : "white"

            Row {
                x: line.row.kind === 2 ? 30 : 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                Rectangle {
                    visible: line.row.kind === 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    height: 14
                    radius: 7
                    color: line.row.status === 1 ? "#3BA55C" : line.row.status === 2 ? "#F0A830" : "#CC0000"
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: line.row.text
                    font: line.row.kind === 0 ? Theme.font(Theme.head4, "regular")
                        : line.row.kind === 2 ? Theme.font(Theme.body3, "light")
                        : Theme.font(Theme.body1, "light")
                    color: Theme.sysColorOnSurface
                }
                Rectangle {
                    visible: line.row.minor
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    radius: 8
                    color: "#BC7EDB"

                    Text {
                        anchors.centerIn: parent
                        text: "M"
                        font: Theme.font(Theme.body4, "regular")
                        color: "black"
                    }
                }
                // The employee's health survey answer, in a column of its own after the name and badge.
                Item {
                    visible: line.row.wellness.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: 30
                    height: 16

                    Image {
                        objectName: "shiftChooserWellness " + line.row.employeeId + " " + line.row.wellness
                        anchors.centerIn: parent
                        width: 16
                        height: 16
                        sourceSize.width: 32
                        sourceSize.height: 32
                        source: parent.visible ? Theme.image(line.row.wellness) : ""
                    }
                }
            }
            KVDivider {
                visible: line.row.kind !== 2
                anchors.top: parent.top
                width: parent.width
            }
            // Nobody found: how to find somebody.
            Text {
                objectName: "shiftChooserEmptyHint"
                visible: line.row.kind === 3
                x: 10
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 6
                text: qsTranslate("Localizable", "Try to change search query")
                font: Theme.font(Theme.body4, "regular")
                color: "#878787"
            }
            KVRowButton {
                id: lineTap

                anchors.fill: parent
                visible: line.row.choosable
                pressedColor: "transparent"
                text: line.row.text
                onClicked: if (line.row.choosable) root.chooser.choose(line.row.employeeId)
            }
        }
    }

    // Why the chosen employee cannot take the shift, over the chooser.
    AlertView {
        presenter: root.chooser ? root.chooser.alerts : null
    }
}
