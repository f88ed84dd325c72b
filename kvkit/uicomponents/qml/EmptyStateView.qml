pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The illustrated empty state of a list: illustration, title, message and, when the kind has one and the
// screen handles it (`hasButtonHandler`), an action button that emits buttonTapped.
Item {
    id: root

    property alias viewType: model.viewType
    property alias hasButtonHandler: model.hasButtonHandler

    signal buttonTapped()

    objectName: "emptyStateView"
    implicitWidth: 320
    implicitHeight: column.implicitHeight + 32

    EmptyStateViewModel {
        id: model
    }

    Column {
        id: column

        anchors.centerIn: parent
        width: parent.width - 32
        spacing: 16

        ThemeIcon {
            objectName: "emptyStateIllustration"
            anchors.horizontalCenter: parent.horizontalCenter
            size: 200
            source: model.illustration
        }

        Column {
            width: parent.width
            spacing: 8

            Text {
                objectName: "emptyStateTitle"
                width: parent.width
                text: model.title
                font: Theme.font(Theme.head3, "medium")
                color: Theme.sysColorOnSurface
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }

            Text {
                objectName: "emptyStateMessage"
                width: parent.width
                text: model.message
                font: Theme.font(Theme.body2, "regular", 0.25)
                color: Theme.sysColorOnSurface
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                lineHeight: 1.15
            }
        }

        StyledButton {
            objectName: "emptyStateButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: model.showsButton
            text: model.buttonTitle
            buttonStyle: HighEmphasisButtonStyle {}
            onClicked: root.buttonTapped()
        }
    }
}
