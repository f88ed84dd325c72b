pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The photo beside the name, the roles and, while a new photo waits for the manager, a note saying so.
Item {
    id: root

    required property url photo
    required property string fullName
    property string roles
    property bool isPhotoApprovalShown: false

    implicitWidth: 320
    implicitHeight: Math.max(frame.height, texts.implicitHeight)

    Rectangle {
        id: frame

        objectName: "profilePhoto"
        // The black edge is square: only the photo inside it has round corners.
        width: 54
        height: 54
        color: "black"

        Rectangle {
            anchors.fill: parent
            anchors.margins: 1
            radius: 4
            color: "#c7c7cc"
            clip: true

            // The placeholder: a neutral head and shoulders.
            Item {
                anchors.fill: parent
                visible: photoImage.status !== Image.Ready

                Rectangle {
                    x: (parent.width - width) / 2
                    y: 10
                    width: 20
                    height: 20
                    radius: 10
                    color: "white"
                }
                Rectangle {
                    x: (parent.width - width) / 2
                    y: 33
                    width: 36
                    height: 30
                    radius: 15
                    color: "white"
                }
            }
            Image {
                id: photoImage

                anchors.fill: parent
                source: root.photo
                fillMode: Image.PreserveAspectCrop
                asynchronous: false
            }
        }
    }
    Column {
        id: texts

        anchors.left: frame.right
        anchors.leftMargin: 16
        anchors.right: parent.right
        anchors.verticalCenter: frame.verticalCenter

        Text {
            objectName: "profileFullName"
            width: parent.width
            elide: Text.ElideRight
            text: root.fullName
            color: Theme.darkTextColor
            font: Theme.font(Theme.body1, "semibold")
        }
        Text {
            objectName: "profileRoles"
            width: parent.width
            visible: root.roles !== ""
            elide: Text.ElideRight
            text: root.roles
            color: Theme.lightTextColor
            font: Theme.font(Theme.body2, "regular")
        }
        Text {
            objectName: "profilePhotoApproval"
            width: parent.width
            visible: root.isPhotoApprovalShown
            wrapMode: Text.WordWrap
            text: qsTranslate("Localizable", "New photo needs manager approval")
            color: Theme.lightTextColor
            font: Theme.font(Theme.body3, "regular")
        }
    }
}
