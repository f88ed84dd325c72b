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
            height: line.row.kind === 2 ? 25 : line.row.kind === 0 ? 49 : line.row.kind === 3 ? 70 : 50
            color: lineTap.pressed && line.row.choosable ? Theme.selectedRowColor : "white"

            Row {
                x: line.row.kind === 2 ? 30 : 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 5

                // A group's picture: available, partially available, unavailable.
                Image {
                    objectName: "shiftChooserHeadingIcon " + line.row.status
                    visible: line.row.kind === 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: 18
                    height: 18
                    sourceSize.width: 36
                    sourceSize.height: 36
                    source: line.row.kind !== 0 ? ""
                        : "icons/" + (line.row.status === 1 ? "vxq_available" : line.row.status === 2 ? "vxq_partial"
                                                                                                        : "vxq_unavailable") + ".svg"
                }
                // Nobody found: the roster's picture above the words.
                Image {
                    objectName: "shiftChooserEmptyImage"
                    visible: line.row.kind === 3
                    anchors.verticalCenter: parent.verticalCenter
                    width: 30
                    height: 30
                    sourceSize.width: 60
                    sourceSize.height: 60
                    source: line.row.kind === 3 ? Theme.image("ios7-nav-roster-on") : ""
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: line.row.text
                    // Headings 18 points regular, employees 17 light, ranges 12 light, "nobody found" 12 italic.
                    font.family: Theme.font(Theme.body1, "regular").family
                    font.weight: line.row.kind === 0 ? Theme.font(Theme.body1, "regular").weight
                        : Theme.font(Theme.body1, "light").weight
                    font.italic: line.row.kind === 3
                    font.pixelSize: line.row.kind === 0 ? 18 : line.row.kind === 1 ? 17 : 12
                    color: line.row.kind === 3 ? Theme.darkTextColor : "black"
                }
                // The minor's badge; without a wellness icon it keeps that icon's column, 30 points wide.
                Item {
                    objectName: "shiftChooserMinorColumn " + line.row.employeeId
                    visible: line.row.minor
                    anchors.verticalCenter: parent.verticalCenter
                    width: line.row.wellness.length > 0 ? 16 : 30
                    height: 16

                    Rectangle {
                        anchors.centerIn: parent
                        width: 16
                        height: 16
                        radius: 8
                        color: "#BC7EDB"

                        Text {
                            anchors.centerIn: parent
                            text: "M"
                            font.family: Theme.font(Theme.body4, "regular").family
                            font.weight: Theme.font(Theme.body4, "regular").weight
                            font.pixelSize: 12
                            color: "black"
                        }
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
                x: 48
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
