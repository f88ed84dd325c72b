pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The pay-card banner: the offer of the store's earned-pay programme in one row, its action on the right;
// the whole row takes the tap.
Rectangle {
    id: root

    property string text
    property string buttonLabel

    signal tapped()

    objectName: "zantoBanner"
    implicitHeight: Math.max(message.implicitHeight + 32, 64)
    color: Theme.zantoBrandSecondary

    Rectangle {
        id: mark

        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        radius: 8
        color: Theme.zantoBrand

        Text {
            anchors.centerIn: parent
            text: "$"
            color: "white"
            font: Theme.font(Theme.body1, "bold")
        }
    }

    Text {
        id: message

        objectName: "zantoBannerText"
        anchors.left: mark.right
        anchors.leftMargin: 8
        anchors.right: action.left
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: "white"
        font: Theme.font(Theme.body3, "bold")
    }

    Row {
        id: action

        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Text {
            objectName: "zantoBannerButton"
            anchors.verticalCenter: parent.verticalCenter
            text: root.buttonLabel
            color: "white"
            font: Theme.font(Theme.body3, "bold")
        }
        ThemeIcon {
            anchors.verticalCenter: parent.verticalCenter
            size: 16
            source: Theme.tinted(Theme.symbol("chevron.right"), "white")
        }
    }

    PlainButton {
        anchors.fill: parent
        // Under the other children, so a control among them still takes its own taps.
        z: -1
        text: root.text + " " + root.buttonLabel
        onClicked: root.tapped()
    }
}
