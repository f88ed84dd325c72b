pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.Approvals
import Kelvaro.OlderApprovals

// One row of the older inbox: the section's title above the first row of each section, the kind's tile
// (or the photo), the caption, the employee and up to three lines, a release's pick-up count and, on a
// phone, the chevron.
Item {
    id: root

    required property ntoApprovalsRow row
    required property int index
    required property bool isPad

    signal tapped()

    objectName: "olderApprovalRow " + root.row.rowId
    width: ListView.view ? ListView.view.width : 0
    implicitHeight: (header.visible ? header.height : 0) + Math.max(line.implicitHeight, 44) + 21

    Rectangle {
        id: header

        visible: root.row.isFirstInSection
        width: root.width
        height: 30
        color: Theme.lightGrayBackgroundColor

        Text {
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            text: root.row.sectionTitle.toUpperCase()
            color: Theme.lightTextColor
            font: Theme.font(Theme.body3, "medium")
        }
    }

    // The row under its section's title; pressed or shown, it is drawn with the shared cells' selected
    // background over its white, so the title above keeps its grey.
    Rectangle {
        id: cell

        readonly property bool selected: rowTap.pressed || root.row.selected
        property Item selectedBackgroundView: null

        objectName: "olderApprovalRowBackground"
        y: header.visible ? header.height : 0
        width: root.width
        height: root.height - y
        color: "transparent"
        Component.onCompleted: KVTableViewCell.kvSelectedBackgroundColor(cell, Theme.selectedRowColor)

        Rectangle {
            anchors.fill: parent
            z: -2
            color: "white"
        }

        Row {
            id: line

            x: 10
            y: 10
            width: parent.width - 20
            spacing: 10

            Item {
                width: 44
                height: 44

                ApprovalIconTile {
                    visible: String(root.row.imageUrl) === ""
                    icon: root.row.icon
                }
                Image {
                    anchors.fill: parent
                    visible: String(root.row.imageUrl) !== ""
                    fillMode: Image.PreserveAspectCrop
                    source: root.row.imageUrl
                }
            }
            Column {
                id: info

                width: line.width - 54 - (counter.visible ? 32 : 0) - (chevron.visible ? 20 : 0)

                Text {
                    width: parent.width
                    text: root.row.caption
                    color: Theme.lightTextColor
                    font: Theme.font(Theme.body3, "regular")
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "olderApprovalRowName"
                    width: parent.width
                    text: root.row.name
                    color: Theme.darkTextColor
                    font: Theme.font(Theme.body2, "medium")
                    elide: Text.ElideRight
                }
                Repeater {
                    model: [root.row.line1, root.row.line2, root.row.line3]

                    delegate: Text {
                        required property string modelData

                        visible: modelData.length > 0
                        width: info.width
                        text: modelData
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.body3, "regular")
                        elide: Text.ElideRight
                    }
                }
            }
            Rectangle {
                id: counter

                visible: root.row.badge.length > 0
                anchors.verticalCenter: parent.verticalCenter
                width: 26
                height: 26
                radius: 13
                color: Theme.brandColor

                Text {
                    anchors.centerIn: parent
                    text: root.row.badge
                    color: "white"
                    font: Theme.font(Theme.body3, "medium")
                }
            }
            Text {
                id: chevron

                objectName: "olderApprovalRowChevron"
                visible: !root.isPad
                anchors.verticalCenter: parent.verticalCenter
                text: "›"
                color: Theme.lightTextColor
                font.pixelSize: 24
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            x: 64
            width: parent.width - 64
            height: 1
            color: Theme.outlineVariantLight
        }
        KVRowButton {
            id: rowTap

            objectName: "olderApprovalRowTap " + root.row.rowId
            anchors.fill: parent
            pressedColor: "transparent"
            text: root.row.caption + ", " + root.row.name
            onClicked: root.tapped()
        }
    }
}
