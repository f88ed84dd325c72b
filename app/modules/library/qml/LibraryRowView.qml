pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Library

// One row of the library: a category's header, or a document with its type's tile, name, date and, for a
// document the store cannot edit, the company badge.
Item {
    id: root

    required property libraryRow row
    required property int index

    signal tapped(string id)

    objectName: (root.row.isHeader ? "libraryCategory_" : "libraryDocument_") + root.row.id
    implicitWidth: 320
    implicitHeight: root.row.isHeader ? header.implicitHeight + 10 : 62

    Column {
        id: header

        visible: root.row.isHeader
        x: 12
        y: 10
        width: parent.width - 12
        spacing: 10

        Text {
            width: parent.width
            elide: Text.ElideRight
            text: root.row.title
            color: Theme.darkTextColor
            font: Theme.font(Theme.body2, "semibold")
        }
        KVDivider {
            width: parent.width
            color: Theme.outlineVariantLight
        }
    }

    Item {
        visible: !root.row.isHeader
        anchors.fill: parent

        Rectangle {
            id: tile

            x: 12
            y: 12
            width: 45
            height: 45
            color: "black"

            Text {
                anchors.centerIn: parent
                text: {
                    const name = root.row.thumbnail
                    if (name.indexOf("pdf") >= 0)
                        return "PDF"
                    if (name.indexOf("Photo") >= 0)
                        return "IMG"
                    if (name.indexOf("txt") >= 0)
                        return "TXT"
                    if (name.indexOf("excel") >= 0 || name.indexOf("Numbers") >= 0)
                        return "XLS"
                    if (name.indexOf("Word") >= 0 || name.indexOf("Paper") >= 0)
                        return "DOC"
                    if (name.indexOf("PowerPoint") >= 0 || name.indexOf("Keynote") >= 0)
                        return "PPT"
                    return "FILE"
                }
                color: "white"
                font: Theme.font(Theme.body4, "bold")
            }
        }
        Column {
            anchors.left: tile.right
            anchors.leftMargin: 10
            anchors.right: badge.visible ? badge.left : parent.right
            anchors.rightMargin: 12
            y: 12
            spacing: 2

            Text {
                width: parent.width
                elide: Text.ElideRight
                text: root.row.title
                color: Theme.darkTextColor
                font: Theme.font(Theme.body2, "semibold")
            }
            Text {
                width: parent.width
                elide: Text.ElideRight
                text: root.row.date
                color: Theme.darkTextColor
                font: Theme.font(Theme.body3, "regular")
            }
        }
        Rectangle {
            id: badge

            objectName: "libraryCompanyBadge"
            visible: !root.row.editable
            anchors.right: parent.right
            anchors.rightMargin: 15
            y: 12 + (45 - height) / 2
            width: 15
            height: 15
            radius: 7.5
            color: "transparent"
            border.color: Theme.lightTextColor
            border.width: 1.5

            Rectangle {
                anchors.centerIn: parent
                width: 6
                height: parent.height - 3
                radius: 3
                color: "transparent"
                border.color: Theme.lightTextColor
                border.width: 1
            }
        }
        KVDivider {
            anchors.bottom: parent.bottom
            x: 67
            width: parent.width - 67
            color: Theme.outlineVariantLight
        }
        // The document opens as a kit row over its lines, so a keyboard and a screen reader open it too.
        KVRowButton {
            anchors.fill: parent
            pressedColor: "transparent"
            text: root.row.title + ", " + root.row.date
            onClicked: root.tapped(root.row.id)
        }
    }
}
