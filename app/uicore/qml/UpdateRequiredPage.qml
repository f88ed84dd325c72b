pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kelvaro.UIComponents
import Kelvaro.UICore

// The prompt of the app-update check: what is out of date, the minimum versions, and the two ways out.
// "Close" defers like "REMIND ME LATER".
Rectangle {
    id: root

    required property UpdatePromptController controller

    objectName: "updateRequiredPage"
    color: "white"

    SheetNavigationBar {
        id: bar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: qsTranslate("Localizable", "Update Required")
        leadingTitle: qsTranslate("Localizable", "Close")
        leadingName: "updateCloseButton"
        onLeadingTapped: root.controller.remindMeLater()
    }

    ColumnLayout {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        spacing: 16

        Image {
            objectName: "updateImage"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 200
            Layout.preferredHeight: 200
            sourceSize.width: 400
            sourceSize.height: 400
            fillMode: Image.PreserveAspectFit
            source: root.controller.shown ? Theme.kvSymbol(root.controller.symbol) : ""
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 16

            Text {
                objectName: "updateTitle"
                Layout.fillWidth: true
                text: root.controller.title
                font: Theme.font(Theme.head3, "semibold")
                color: Theme.sysColorOnSurface
                wrapMode: Text.WordWrap
            }
            Text {
                objectName: "updateMessage"
                Layout.fillWidth: true
                text: root.controller.message
                font: Theme.font(Theme.body1, "regular")
                color: Theme.sysColorOnSurface
                wrapMode: Text.WordWrap
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8

            Text {
                text: qsTranslate("Localizable", "Minimum Supported Versions")
                font: Theme.font(Theme.body3, "regular")
                color: Qt.rgba(0.533, 0.549, 0.565, 1)
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                VersionCard {
                    objectName: "appVersionCard"
                    symbol: "kvLogo"
                    label: qsTranslate("Localizable", "Kelvaro")
                    value: root.controller.minAppVersion
                }
                VersionCard {
                    objectName: "osVersionCard"
                    symbol: "appleLogo"
                    label: qsTranslate("Localizable", "iOS")
                    value: root.controller.minOSVersion
                }
            }
        }

        Item {
            Layout.fillHeight: true
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8

            StyledButton {
                objectName: "updateNowButton"
                Layout.fillWidth: true
                text: qsTranslate("Localizable", "UPDATE NOW")
                labelFont: Theme.font(Theme.body3, "semibold")
                buttonStyle: KVCTAButtonStyle {
                    color: Theme.brandColor
                    fullWidth: true
                }
                onClicked: root.controller.updateNow()
            }
            StyledButton {
                objectName: "remindLaterButton"
                Layout.fillWidth: true
                text: qsTranslate("Localizable", "REMIND ME LATER")
                labelFont: Theme.font(Theme.body3, "semibold")
                buttonStyle: KVMainButtonStyle {
                    color: Theme.brandColor
                    fullWidth: true
                    minHeight: 32
                }
                onClicked: root.controller.remindMeLater()
            }
        }
    }

    component VersionCard: Rectangle {
        id: card

        required property string symbol
        required property string label
        required property string value

        Layout.fillWidth: true
        implicitHeight: cardColumn.implicitHeight + 16
        radius: 8
        color: Qt.rgba(0.96, 0.96, 0.96, 1)

        Column {
            id: cardColumn

            anchors.centerIn: parent
            spacing: 8

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 20
                height: 20
                sourceSize.width: 40
                sourceSize.height: 40
                source: Theme.kvSymbol(card.symbol)
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: card.label
                font: Theme.font(Theme.body3, "regular")
                color: Qt.rgba(0.07, 0.07, 0.07, 1)
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: card.value
                font: Theme.font(Theme.body3, "regular")
                color: Qt.rgba(0.07, 0.07, 0.07, 1)
            }
        }
    }
}
