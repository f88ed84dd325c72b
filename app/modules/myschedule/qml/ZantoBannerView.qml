pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The pay-card banner: the offer of the store's earned-pay programme, in the programme's colours.
Rectangle {
    id: root

    property string title
    property string message

    objectName: "zantoBanner"
    implicitHeight: column.implicitHeight + 24
    color: Theme.zantoBackgroundPrimary

    Rectangle {
        id: mark

        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        height: 36
        radius: 10
        color: Theme.zantoBrand

        Text {
            anchors.centerIn: parent
            text: "$"
            color: "white"
            font: Theme.font(Theme.head4, "bold")
        }
    }

    Column {
        id: column

        anchors.left: mark.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            width: parent.width
            text: root.title
            elide: Text.ElideRight
            color: Theme.zantoTextPrimary
            font: Theme.font(Theme.body2, "semibold")
        }
        Text {
            width: parent.width
            text: root.message
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: Theme.zantoContentSecondary
            font: Theme.font(Theme.body4, "regular")
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.outlineVariantLight
    }
}
