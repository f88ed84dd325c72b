pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Login

// The common frame of the recovery screens: the brand bar with its title, Cancel (the flow's first
// screen) or Back, and a centred column of at most 310 points on the brand background.
FocusScope {
    id: root

    required property ForgotFlowViewModel viewModel
    property bool showsCancel: false
    default property alias content: column.data

    Rectangle {
        anchors.fill: parent
        color: Theme.brandColor
    }

    Rectangle {
        id: bar

        width: parent.width
        height: 52
        color: Qt.darker(Theme.brandColor, 1.12)

        Text {
            anchors.centerIn: parent
            text: root.viewModel.navigationTitle
            color: "white"
            font: Theme.font(Theme.head4, "semibold")
        }
        BarButton {
            objectName: root.showsCancel ? "forgotCancelButton" : "forgotBackButton"
            height: parent.height
            text: root.showsCancel ? qsTr("Cancel") : "‹ " + qsTr("Back")
            Accessible.name: root.showsCancel ? qsTr("Cancel") : qsTr("Back")
            emphasized: false
            onClicked: root.showsCancel ? root.viewModel.dismissModal() : root.viewModel.goBack()
        }
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentWidth: width
        contentHeight: column.implicitHeight + 60
        boundsBehavior: Flickable.StopAtBounds

        // A tap outside the fields takes the keyboard away.
        MouseArea {
            width: parent.width
            height: Math.max(parent.height, column.implicitHeight + 60)
            onClicked: root.forceActiveFocus()
        }

        Column {
            id: column

            // Texts and fields sit 8 points inside the column of at most 310; the buttons 20 (ForgotFlowButton).
            width: Math.min(310, root.width - 64) - 16
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: 30
            bottomPadding: 20

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                source: "image://resourcesvg/qt/qml/Kelvaro/Login/images/kv-logo-white.svg"
                width: 48
                height: 48
                sourceSize.width: 96
                sourceSize.height: 96
            }
        }
    }
}
