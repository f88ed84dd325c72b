pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.TaskLists

// The follow-ups of the store in their buckets (today, this work week, later); a tap shows one in the
// detail, beside the list on a tablet and over it on a phone.
Item {
    id: root

    required property TaskListFollowUpsController followUps
    required property bool isPad

    readonly property real detailWidth: root.isPad ? root.width - Math.min(420, Math.round(root.width * 0.42)) - 1
                                                   : root.width

    objectName: "followUpsPage"

    Binding {
        target: root.followUps
        property: "sideBySide"
        value: root.isPad
    }

    ListView {
        id: followUpList

        objectName: "followUpsList"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: root.isPad ? Math.min(420, Math.round(parent.width * 0.42)) : parent.width
        // Only the page in front takes touches: the phone's list is hidden under its detail.
        visible: root.isPad || !root.followUps.detailShown
        clip: true
        model: root.followUps.rows
        boundsBehavior: Flickable.DragOverBounds
        // The shared problem-loading row, on top of the follow-ups while they are stale.
        readonly property ProblemLoadingPageCellModel problemCell: root.followUps.problemLoadingCell
        readonly property bool showsProblem: root.followUps.showsProblemLoading
        readonly property string problemRowName: "followUpsProblemLoading"
        readonly property bool isPad: root.isPad
        header: Qt.createComponent("TaskListProblemHeader.qml", Component.PreferSynchronous, followUpList)
        delegate: FollowUpRowDelegate {
            width: ListView.view.width
            followUps: root.followUps
        }

        ScrollIndicator.vertical: ScrollIndicator {}

        KVRefreshControlView {
            flickable: followUpList
            updatedDate: root.followUps.lastUpdated
            // A pull asks the server whatever the network path says.
            onRefresh: root.followUps.reload(false)
        }

        Connections {
            target: root.followUps

            function onLinkedFollowUpShown(row: int) {
                followUpList.positionViewAtIndex(row, ListView.Beginning)
            }
        }
    }

    Rectangle {
        visible: root.isPad
        x: root.width - root.detailWidth - 1
        width: 1
        height: parent.height
        color: Theme.lightTextColor
    }

    // The detail is made when it first shows (beside the list on a tablet once the follow-ups show, over it on a
    // phone once one opens) and kept: the list of lists opens with this page hidden behind it.
    KeptLoader {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        width: root.detailWidth
        wanted: root.visible && (root.isPad || root.followUps.detailShown)
        visible: root.isPad || root.followUps.detailShown
        Component.onCompleted: setSource("FollowUpDetailPage.qml", {detail: root.followUps.detail, isPad: root.isPad})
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
        onDismissed: root.followUps.form.cancel()

        // Made afresh for each follow-up the form opens.
        Loader {
            id: formLoader

            function load() {
                if (root.followUps.formOpen)
                    formLoader.setSource("qrc:/qt/qml/Kelvaro/TaskLists/qml/FollowUpFormPage.qml",
                        {form: root.followUps.form, isPad: root.isPad})
                else
                    formLoader.source = ""
            }

            anchors.fill: parent
            Component.onCompleted: formLoader.load()

            Connections {
                target: root.followUps

                function onFormOpenChanged() {
                    formLoader.load()
                }
            }
        }
    }

    // A row's Delete asks first: "Delete" or "Cancel" from the foot of a phone, "Delete" alone in a tablet's
    // small menu (a tap beside it keeps the follow-up).
    SheetPopup {
        isPad: root.isPad
        visible: root.followUps.deleteConfirmKey.length > 0
        height: deleteColumn.implicitHeight
        width: !parent ? 0 : root.isPad ? 320 : parent.width
        y: !parent ? 0 : root.isPad ? (parent.height - height) / 2 : parent.height - height
        onDismissed: root.followUps.cancelDelete()

        Column {
            id: deleteColumn

            width: parent.width

            Repeater {
                model: root.isPad ? [qsTranslate("Localizable", "Delete")]
                                  : [qsTranslate("Localizable", "Delete"), qsTranslate("Localizable", "Cancel")]

                KVRowButton {
                    id: answer

                    required property string modelData
                    required property int index

                    objectName: answer.index === 0 ? "followUpConfirmDelete" : "followUpCancelDelete"
                    width: deleteColumn.width
                    height: 52
                    color: "white"
                    text: answer.modelData
                    onClicked: {
                        if (answer.index === 0)
                            root.followUps.confirmDelete()
                        else
                            root.followUps.cancelDelete()
                    }

                    Text {
                        anchors.centerIn: parent
                        text: answer.modelData
                        font: Theme.font(Theme.body1, answer.index === 1 ? "bold" : "regular")
                        color: answer.index === 0 ? Theme.redTextColor : Theme.kvBlueBrandColor
                    }
                    KVDivider {
                        anchors.bottom: parent.bottom
                        width: parent.width
                    }
                }
            }
        }
    }

    // The status menu of a row: not started, in progress or complete.
    SheetPopup {
        isPad: root.isPad
        visible: root.followUps.statusMenuKey.length > 0
        height: menuColumn.implicitHeight
        width: !parent ? 0 : root.isPad ? 320 : parent.width
        y: !parent ? 0 : root.isPad ? (parent.height - height) / 2 : parent.height - height
        onDismissed: root.followUps.closeStatusMenu()

        Column {
            id: menuColumn

            width: parent.width

            Repeater {
                model: [qsTranslate("Localizable", "Not Started"), qsTranslate("Localizable", "In Progress"),
                    qsTranslate("Localizable", "Complete"), qsTranslate("Localizable", "Cancel")]

                KVRowButton {
                    id: choice

                    required property string modelData
                    required property int index

                    objectName: "followUpStatusChoice " + choice.index
                    width: menuColumn.width
                    height: 52
                    color: "white"
                    text: choice.modelData
                    onClicked: {
                        if (choice.index === 3)
                            root.followUps.closeStatusMenu()
                        else
                            root.followUps.chooseStatus(choice.index)
                    }

                    Text {
                        anchors.centerIn: parent
                        text: choice.modelData
                        font: Theme.font(Theme.body1, choice.index === 3 ? "bold" : "regular")
                        color: Theme.kvBlueBrandColor
                    }
                    KVDivider {
                        anchors.bottom: parent.bottom
                        width: parent.width
                    }
                }
            }
        }
    }
}
