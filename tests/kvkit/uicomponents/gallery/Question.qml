import QtQuick
import Kelvaro.UIComponents

GalleryPage {
    id: page

    title: "Task List"

    Column {
        x: page.margin
        y: page.margin
        width: parent.width - 2 * page.margin
        spacing: 12

        Repeater {
            model: 3

            delegate: ContainerCard {
                width: parent.width
                height: 72
            }
        }
    }

    CardPopup {
        objectName: "galleryQuestion"
        shown: true
        title: "Please create a follow up to complete this task."

        Column {
            x: 16
            width: parent.width - 32
            topPadding: 16
            bottomPadding: 16
            spacing: 10

            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: "The answer submitted for this task requires that additional action be taken."
                font: Theme.font(Theme.body2, "regular")
                color: Theme.darkTextColor
            }
            Text {
                text: "Task Out of Tolerance"
                font: Theme.font(Theme.body1, "bold")
                color: Theme.redTextColor
            }
            Row {
                anchors.right: parent.right
                spacing: 12

                StyledButton {
                    buttonStyle: MediumEmphasisButtonStyle {}
                    text: "Take No Action"
                }
                StyledButton {
                    text: "Create Follow Up"
                }
            }
        }
    }
}
