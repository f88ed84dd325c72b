pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kelvaro.UIComponents
import Kelvaro.Approvals

// Another request whose dates overlap: who asked for what and when, its status, and "More..." for
// when it was created and its comment.
Item {
    id: root

    required property overlappingTimeOffRow row
    property bool isExpanded: false

    objectName: "overlappingRequest " + root.row.rowId
    implicitHeight: line.height + 20

    Row {
        id: line

        x: 15
        y: 5
        width: parent.width - 30
        spacing: 10

        ApprovalIconTile {
            icon: root.row.icon
        }
        Column {
            width: line.width - 54 - more.width

            Text {
                text: root.row.requestTypeDescription
                color: Theme.lightTextColor
                font: Theme.font(Theme.body3, "regular")
            }
            Text {
                text: root.row.fullName
                color: Theme.darkTextColor
                font: Theme.font(Theme.body2, "medium")
            }
            Row {
                spacing: 3
                Text {
                    text: qsTr("Requested:")
                    color: Theme.lightTextColor
                    font: Theme.font(Theme.body3, "regular")
                }
                Column {
                    Text {
                        text: root.row.requestedDate
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.body3, "medium")
                    }
                    Text {
                        visible: text.length > 0
                        text: root.row.dayParts
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.body3, "medium")
                    }
                }
            }
            Row {
                spacing: 3
                visible: root.row.shiftsInfo.length > 0
                Text {
                    text: qsTr("Shifts:")
                    color: Theme.lightTextColor
                    font: Theme.font(Theme.body3, "regular")
                }
                Text {
                    text: root.row.shiftsInfo
                    color: Theme.darkTextColor
                    font: Theme.font(Theme.body3, "medium")
                }
            }
            Item {
                visible: root.row.statusText.length > 0
                width: badge.width
                height: badge.height + 3

                Rectangle {
                    id: badge

                    y: 3
                    width: status.implicitWidth + 16
                    height: status.implicitHeight + 4
                    radius: 4
                    color: root.row.statusColor

                    Text {
                        id: status

                        anchors.centerIn: parent
                        text: root.row.statusText
                        color: "white"
                        font: Theme.font(Theme.body3, "regular")
                    }
                }
            }
            // The created date and comment slide open and shut under the status.
            Item {
                objectName: "overlappingDetails " + root.row.rowId
                width: details.implicitWidth
                height: root.isExpanded ? details.implicitHeight : 0
                visible: height > 0
                clip: true

                Behavior on height {
                    NumberAnimation {
                        duration: 250
                        easing.type: Easing.InOutQuad
                    }
                }

                Column {
                    id: details
                    Row {
                        spacing: 3
                        Text {
                            text: qsTr("Created:")
                            color: Theme.lightTextColor
                            font: Theme.font(Theme.body3, "regular")
                        }
                        Text {
                            text: root.row.createdDate
                            color: Theme.darkTextColor
                            font: Theme.font(Theme.body3, "medium")
                        }
                    }
                    Row {
                        spacing: 3
                        Text {
                            text: qsTr("Comments:")
                            color: Theme.lightTextColor
                            font: Theme.font(Theme.body3, "regular")
                        }
                        Text {
                            text: root.row.comments
                            color: Theme.darkTextColor
                            font: Theme.font(Theme.body3, "medium")
                        }
                    }
                }
            }
        }
        T.AbstractButton {
            id: more

            objectName: "overlappingMore " + root.row.rowId
            text: root.isExpanded ? qsTr("Less...") : qsTr("More...")
            focusPolicy: Qt.StrongFocus
            Accessible.name: text
            implicitWidth: implicitContentWidth
            implicitHeight: implicitContentHeight
            onClicked: root.isExpanded = !root.isExpanded

            contentItem: Text {
                text: more.text
                color: Theme.brandColor
                font: Theme.font(Theme.body3, "regular")
            }
        }
    }

    KVDivider {
        objectName: "overlappingDivider " + root.row.rowId
        visible: !root.row.isLast
        anchors.bottom: parent.bottom
        x: 15
        width: parent.width - 30
        color: Theme.outlineVariantLight
    }
}
