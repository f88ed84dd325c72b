pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.Messages

// The app window's sheet when a coworker is messaged from another module: the messaging terms of use, or
// the compose screen with its recipient chooser over it.
Rectangle {
    id: root

    required property MessagingSheets sheets

    // The compose screen of the draft shown, made for it; none while the terms show.
    function showCompose() {
        if (root.sheets.compose !== null && composeLoader.status === Loader.Null)
            composeLoader.setSource(Qt.resolvedUrl("MessageComposePage.qml"), { compose: root.sheets.compose })
        else if (root.sheets.compose === null)
            composeLoader.source = ""
    }

    objectName: "messagingSheet"
    color: "white"
    Component.onCompleted: root.showCompose()

    MessagingTermsPage {
        anchors.fill: parent
        visible: root.sheets.termsShown
        onAccepted: root.sheets.acceptTerms()
        onDeclined: root.sheets.declineTerms()
    }

    Loader {
        id: composeLoader

        anchors.fill: parent
    }
    Connections {
        target: root.sheets

        function onSheetChanged() {
            root.showCompose()
        }
    }

    SheetPopup {
        isPad: root.sheets.isPad
        closePolicy: Popup.NoAutoClose
        visible: root.sheets.compose !== null && root.sheets.compose.chooserShown

        Loader {
            id: chooserLoader

            anchors.fill: parent
        }
        Connections {
            target: root.sheets.compose

            function onChooserChanged() {
                const compose = root.sheets.compose
                if (compose !== null && compose.chooserShown) {
                    if (chooserLoader.status === Loader.Null)
                        chooserLoader.setSource(Qt.resolvedUrl("MessageRecipientsPage.qml"),
                                                { controller: compose.recipientsChooser })
                } else {
                    chooserLoader.source = ""
                }
            }
        }
    }
}
