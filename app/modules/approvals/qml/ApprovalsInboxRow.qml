pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kelvaro.UIComponents
import Kelvaro.Approvals

// One row of the inbox, drawn from the texts the inbox built: the kind's tile (or the photo), the
// caption, the employee, the values, a release's pick-up count and, on a phone, the chevron. The whole
// row is one button, read out as what it shows.
T.ItemDelegate {
    id: root

    required property approvalInboxRow row
    required property int index
    required property bool isPad

    signal tapped()

    objectName: "approvalRow " + root.row.rowId
    width: ListView.view ? ListView.view.width : 0
    implicitHeight: Math.max(line.implicitHeight, 44) + 21
    padding: 0
    focusPolicy: Qt.StrongFocus
    Accessible.name: root.row.spoken
    onClicked: root.tapped()

    background: Rectangle {
        color: root.down || root.visualFocus ? Theme.lightGrayBackgroundColor : "white"
    }

    Row {
        id: line

        x: 10
        y: 10
        width: parent.width - 20
        spacing: 10

        Item {
            width: 44
            height: root.row.style === 3 || root.row.style === 4 ? line.height : 44

            ApprovalIconTile {
                visible: root.row.style !== 3
                anchors.verticalCenter: root.row.style === 4 ? parent.verticalCenter : undefined
                icon: root.row.icon
            }
            Rectangle {
                visible: root.row.style === 3
                anchors.verticalCenter: parent.verticalCenter
                width: 44
                height: 44
                radius: 4
                color: "black"
                clip: true

                Image {
                    anchors.fill: parent
                    anchors.margins: 1
                    fillMode: Image.PreserveAspectFit
                    source: root.row.imageUrl
                    visible: status === Image.Ready
                }
                Image {
                    anchors.fill: parent
                    anchors.margins: 1
                    fillMode: Image.PreserveAspectFit
                    source: Qt.resolvedUrl("icons/ios7-avatar-white-on-gray.svg")
                    visible: parent.children[0].status !== Image.Ready
                }
            }
        }

        Column {
            width: line.width - 54 - (counter.visible ? 32 : 0) - (chevron.visible ? 28 : 0)

            Text {
                width: parent.width
                text: root.row.caption
                color: Theme.lightTextColor
                font: Theme.font(Theme.body3, "regular")
                elide: Text.ElideRight
            }
            Row {
                spacing: 5

                Text {
                    text: root.row.person
                    color: Theme.darkTextColor
                    font: Theme.font(Theme.body2, "medium")
                }
                Image {
                    visible: root.row.wellnessIcon.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    source: root.row.wellnessIcon.length > 0 ? Qt.resolvedUrl("icons/" + root.row.wellnessIcon + ".svg")
                                                              : ""
                }
            }
            Repeater {
                model: root.row.values

                Text {
                    required property string modelData

                    text: modelData
                    color: Theme.darkTextColor
                    font: Theme.font(Theme.body3, "medium")
                }
            }
            Text {
                visible: root.row.secondary.length > 0
                width: parent.width
                text: root.row.secondary
                color: Theme.lightTextColor
                font: Theme.font(Theme.body3, "regular")
                elide: Text.ElideRight
            }
        }

        Rectangle {
            id: counter

            objectName: "approvalPickupsCount"
            visible: root.row.pickupsCount >= 0
            anchors.verticalCenter: parent.verticalCenter
            width: 22
            height: 22
            radius: 11
            color: "#F8F8F8"
            border.color: Theme.outlineVariantLight

            Text {
                anchors.centerIn: parent
                text: root.row.pickupsCount
                color: Theme.darkTextColor
                font: Theme.font(Theme.body3, "regular")
            }
        }

        ThemeIcon {
            id: chevron

            visible: !root.isPad
            anchors.verticalCenter: parent.verticalCenter
            size: 18
            rotation: -90
            source: Theme.kvSymbol("expandMore")
        }
    }

    KVDivider {
        x: 64
        anchors.bottom: parent.bottom
        width: parent.width - 64
        color: Theme.outlineVariantLight
    }
}
