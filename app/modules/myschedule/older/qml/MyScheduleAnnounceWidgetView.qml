pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The one-time pitch for the home-screen widget: its title, what it is for, the help article, a picture
// of a phone showing it and "GOT IT". It takes the height its content needs.
Item {
    id: root

    required property url supportApppleURL

    // Closes the sheet: "GOT IT" raises it and the host closes.
    signal dismissHandler()

    objectName: "myScheduleAnnounceWidgetView"
    implicitHeight: content.implicitHeight + 32

    Column {
        id: content

        x: 16
        y: 16
        width: root.width - 32
        spacing: 24

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 4

            Text {
                objectName: "announceWidgetTitle"
                text: qsTranslate("Localizable", "Get the Widget")
                font: Theme.font(Theme.head5, "semibold")
                color: Theme.sysColorOnSurface
            }
            Text {
                text: qsTranslate("Localizable", "🌟")
                font: Theme.font(Theme.head5, "medium")
            }
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTranslate("Localizable", "Add it to your home screen for quicker access to your upcoming shifts!")
            font: Theme.font(Theme.body1, "medium")
            color: Theme.sysColorOnSurface
        }
        TextButton {
            id: link

            objectName: "announceWidgetLink"
            anchors.horizontalCenter: parent.horizontalCenter
            // Underlined by its face, so the name a screen reader says is the text alone.
            text: qsTranslate("Localizable", "How to add a widget?")
            font: {
                const face = Theme.font(Theme.body2, "bold")
                face.underline = true
                return face
            }
            color: Theme.sysColorAccent

            onClicked: Qt.openUrlExternally(root.supportApppleURL)
        }
        Image {
            objectName: "announceWidgetPicture"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 280
            height: 316
            sourceSize.width: 560
            sourceSize.height: 632
            source: Theme.kvSymbol("mockupPhone")
            fillMode: Image.PreserveAspectCrop
            clip: true
        }
        StyledButton {
            objectName: "announceWidgetGotIt"
            width: parent.width
            text: qsTranslate("Localizable", "GOT IT")
            labelFont: Theme.font(Theme.body3, "semibold")
            buttonStyle: KVCTAButtonStyle {
                fullWidth: true
                color: Theme.brandColor
            }
            onClicked: root.dismissHandler()
        }
    }
}
