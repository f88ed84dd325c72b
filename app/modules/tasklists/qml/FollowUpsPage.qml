pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.TaskLists

// The follow-ups of the store in their buckets (today, this work week, later); a tap opens the form.
Item {
    id: root

    required property TaskListFollowUpsController followUps
    required property bool isPad

    objectName: "followUpsPage"

    ListView {
        objectName: "followUpsList"
        anchors.fill: parent
        clip: true
        model: root.followUps.rows
        boundsBehavior: Flickable.DragOverBounds
        delegate: FollowUpRowDelegate {
            width: ListView.view.width
            followUps: root.followUps
        }
        onDragEnded: {
            if (contentY < -60)
                root.followUps.reload()
        }

        ScrollIndicator.vertical: ScrollIndicator {}
    }

    KVRefreshView {
        anchors.centerIn: parent
        visible: !root.followUps.loaded
        progress: 0
        isSpining: true
    }

    SheetPopup {
        isPad: root.isPad
        visible: root.followUps.formOpen
        closePolicy: Popup.NoAutoClose
        onDismissed: root.followUps.cancel()

        Loader {
            anchors.fill: parent
            active: parent.visible
            sourceComponent: FollowUpFormPage {
                followUps: root.followUps
                isPad: root.isPad
            }
        }
    }

    // The pictures the device holds, to add one to the follow-up.
    SheetPopup {
        isPad: root.isPad
        visible: root.followUps.photoChooserOpen
        onDismissed: root.followUps.closePhotoChooser()

        Rectangle {
            anchors.fill: parent
            color: "white"

            TaskListPageBar {
                id: chooserBar

                width: parent.width
                title: qsTranslate("Localizable", "Choose a Photo")
                backName: "followUpPhotoChooserBack"
                onBack: root.followUps.closePhotoChooser()
            }
            Text {
                anchors.centerIn: parent
                visible: root.followUps.photoChoices.length === 0
                text: qsTranslate("Localizable", "No pictures on this device")
                font: Theme.font(Theme.body2, "regular")
                color: Theme.lightTextColor
            }
            GridView {
                anchors.top: chooserBar.bottom
                anchors.bottom: parent.bottom
                anchors.margins: 8
                width: parent.width
                clip: true
                cellWidth: width / (root.isPad ? 5 : 3)
                cellHeight: cellWidth
                model: root.followUps.photoChoices
                delegate: Image {
                    required property string modelData
                    required property int index

                    objectName: "followUpPhotoChoice " + index
                    width: GridView.view.cellWidth - 6
                    height: width
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    source: modelData
                    sourceSize.width: 200

                    TapHandler {
                        onTapped: root.followUps.pickPhoto(parent.index)
                    }
                }
            }
        }
    }
}
