pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Trades

// The coworker a shift is released to: a search field, "Anyone", the coworkers the server allows, and a
// panel on why someone may be missing. A tap moves the tick; going back hands the choice over.
Rectangle {
    id: root

    required property ReleaseSelectEmployeeViewModel viewModel
    // The help card the bar's "?" opens.
    property bool showHelp: false

    objectName: "releaseSelectEmployeeView"
    color: "white"
    ViewLifecycle.controller: root.viewModel

    TradeNavigationBar {
        id: bar

        width: parent.width
        title: qsTr("Select Employee")
        leadingTitle: qsTr("Back")
        leadingName: "selectEmployeeBack"
        trailingTitle: "?"
        trailingName: "selectEmployeeHelp"
        onLeadingTapped: root.viewModel.close()
        onTrailingTapped: {
            root.viewModel.logHelpClicked()
            root.showHelp = !root.showHelp
        }
    }

    SearchBar {
        id: search

        objectName: "selectEmployeeSearch"
        anchors.top: bar.bottom
        anchors.topMargin: 8
        x: 8
        width: parent.width - 16
        text: root.viewModel.searchString
        onTextEdited: text => root.viewModel.searchString = text
        onEditingChanged: editing => {
            if (editing)
                root.viewModel.logSearchClicked()
        }
    }

    Flickable {
        anchors.top: search.bottom
        anchors.topMargin: 8
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: rows.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: rows

            width: parent.width

            PersonRow {
                objectName: "selectEmployeeAnyone"
                visible: root.viewModel.showAnyone
                text: qsTr("Anyone")
                selected: root.viewModel.anyoneSelected
                onTapped: root.viewModel.selectAnyone()
            }
            Repeater {
                model: root.viewModel.employeeNames

                delegate: PersonRow {
                    required property string modelData
                    required property int index

                    objectName: "selectEmployee" + index
                    text: modelData
                    selected: root.viewModel.selectedRow === index
                    onTapped: root.viewModel.selectRow(index)
                }
            }
            Item {
                width: parent.width
                height: panel.height + 32

                Rectangle {
                    id: panel

                    objectName: "cannotFindPanel"
                    x: 16
                    y: 16
                    width: parent.width - 32
                    height: panelText.implicitHeight + 32
                    radius: 12
                    color: Theme.sysColorSurfaceBright

                    Column {
                        id: panelText

                        x: 16
                        y: 16
                        width: parent.width - 32
                        spacing: 4

                        Text {
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: qsTr("Can't find who you're looking for?")
                            color: "black"
                            font: Theme.font(Theme.body2, "medium")
                        }
                        Text {
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: qsTr("1. Double-check for typos when searching.") + "\n"
                                + qsTr("2. They might already have a shift or be unavailable for this particular time.") + "\n"
                                + qsTr("3. Consider releasing the shift to \"Anyone\"")
                            color: Theme.sysColorOnSurface
                            font: Theme.font(Theme.body3, "regular")
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "selectEmployeeHelpCard"
        visible: root.showHelp
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.32)

        DimmerButton {
            anchors.fill: parent
            onClicked: root.showHelp = false
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: helpText.implicitHeight + 48
            radius: 16
            color: "white"

            // What each way of releasing means; the list's own panel says why someone may be missing.
            Column {
                id: helpText

                objectName: "selectEmployeeHelpText"
                x: 16
                y: 22
                width: parent.width - 32
                spacing: 6

                HelpLine {
                    text: qsTr("Release to Anyone:")
                    font: Theme.font(Theme.body1, "medium", 0.15)
                }
                HelpLine {
                    text: qsTr("The shift goes to the Available Shifts pool for any eligible employee to pick up.") + "\n"
                }
                HelpLine {
                    text: qsTr("Release to Specific Employee:")
                    font: Theme.font(Theme.body1, "medium", 0.15)
                }
                HelpLine {
                    text: qsTr("The chosen employee receives a notification and must accept the shift. Only available employees can be selected.") + "\n"
                }
                HelpLine {
                    text: qsTr("Manager approval is necessary in both cases.")
                }
            }
        }
    }

    AlertView {
        presenter: root.viewModel.alerts
    }

    // One text of the help card.
    component HelpLine: Text {
        width: parent ? parent.width : 0
        wrapMode: Text.Wrap
        color: Theme.sysColorOnSurface
        font: Theme.font(Theme.body2, "regular", 0.15)
    }

    component PersonRow: KVRowButton {
        id: person

        property bool selected

        signal tapped()

        width: parent ? parent.width : 0
        height: 44
        pressedColor: "transparent"
        Accessible.selected: person.selected
        onClicked: person.tapped()

        Text {
            x: 16
            text: person.text
            anchors.verticalCenter: parent.verticalCenter
            color: "black"
            font: Theme.font(Theme.body1, "regular")
        }
        Text {
            visible: person.selected
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: "✓"
            color: Theme.brandColor
            font: Theme.font(Theme.body2, "semibold")
        }
        KVDivider {
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }
}
