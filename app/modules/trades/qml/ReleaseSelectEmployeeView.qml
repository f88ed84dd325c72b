pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Templates as T
import Kelvaro.UIComponents
import Kelvaro.Trades

// The coworker a shift is released to: a search field, "Anyone", the coworkers the server allows, and a
// panel on why someone may be missing. A tap moves the tick; going back hands the choice over.
Rectangle {
    id: root

    required property ReleaseSelectEmployeeViewModel viewModel
    // The help card the bar's help button opens.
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
        onLeadingTapped: root.viewModel.close()

        // The help: a question mark in a circle, in white; a screen reader says what it opens.
        T.AbstractButton {
            id: help

            objectName: "selectEmployeeHelp"
            anchors.right: parent.right
            height: parent.height
            width: 52
            focusPolicy: Qt.StrongFocus
            text: qsTr("Help")
            Accessible.role: Accessible.Button
            Accessible.name: help.text
            Keys.onReturnPressed: help.clicked()
            Keys.onEnterPressed: help.clicked()
            onClicked: {
                root.viewModel.logHelpClicked()
                root.showHelp = !root.showHelp
            }

            // This Qt emits no clicked() for a screen reader's press; the bridge calls this by name.
            function accessiblePressAction() {
                if (help.TapGuard.reachable())
                    help.clicked()
            }

            background: Rectangle {
                anchors.centerIn: parent
                width: 36
                height: 36
                radius: 18
                color: help.down ? Qt.rgba(1, 1, 1, 0.18) : "transparent"
                border.width: help.visualFocus ? 2 : 0
                border.color: Qt.rgba(1, 1, 1, 0.7)
            }
            contentItem: Item {
                ThemeIcon {
                    objectName: "selectEmployeeHelpSymbol"
                    anchors.centerIn: parent
                    size: 22
                    source: Theme.tinted(Theme.symbol("questionmark.circle"), "white")
                }
            }
        }
    }

    // While the coworkers load the list area stays empty under the spinner: "Anyone" alone would read
    // as the whole answer.
    SearchBar {
        id: search

        objectName: "selectEmployeeSearch"
        visible: !root.viewModel.busy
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
        objectName: "selectEmployeeList"
        visible: !root.viewModel.busy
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
                        spacing: 16

                        Image {
                            objectName: "cannotFindImage"
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 150
                            height: 150
                            sourceSize.width: 300
                            sourceSize.height: 300
                            source: Theme.kvSymbol("cannotFind")
                            fillMode: Image.PreserveAspectFit
                        }
                        Column {
                            objectName: "cannotFindText"
                            width: parent.width
                            spacing: 4

                            Text {
                                width: parent.width
                                wrapMode: Text.Wrap
                                text: qsTr("Can't find who you're looking for?")
                                color: "black"
                                font: Theme.font(Theme.body2, "medium", 0.25)
                            }
                            Repeater {
                                model: [
                                    [qsTr("1. "), qsTr("Double-check for typos when searching.")],
                                    [qsTr("2. "), qsTr("They might already have a shift or be unavailable for this particular time.")],
                                    [qsTr("3. "), qsTr("Consider releasing the shift to \"Anyone\"")]
                                ]

                                delegate: Row {
                                    id: tip

                                    required property var modelData

                                    width: parent ? parent.width : 0

                                    Text {
                                        id: tipNumber

                                        text: tip.modelData[0]
                                        color: Theme.sysColorOnSurface
                                        font: Theme.font(Theme.body3, "regular")
                                    }
                                    Text {
                                        // Lines up with the number on the first baseline.
                                        width: tip.width - tipNumber.width
                                        wrapMode: Text.Wrap
                                        text: tip.modelData[1]
                                        color: Theme.sysColorOnSurface
                                        font: Theme.font(Theme.body3, "regular", 0.4)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Basic.BusyIndicator {
        objectName: "selectEmployeeSpinner"
        anchors.centerIn: parent
        running: root.viewModel.busy
        visible: running
    }

    // The help: a sheet without buttons, dragged down or tapped above to close.
    BottomSheetPopup {
        objectName: "selectEmployeeHelpSheet"
        grabberName: "selectEmployeeHelpGrabber"
        shown: root.showHelp
        onDismissed: root.showHelp = false

        // What each way of releasing means; the list's own panel says why someone may be missing.
        Column {
            objectName: "selectEmployeeHelpText"
            width: parent.width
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
