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
    // The app's picture cache; none: the photo row shows the placeholder.
    property ImageCache photos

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
            width: root.row.style === 3 ? 46 : 44
            height: root.row.style === 3 || root.row.style === 4 ? line.height : 44

            ApprovalIconTile {
                visible: root.row.style !== 3
                anchors.verticalCenter: root.row.style === 4 ? parent.verticalCenter : undefined
                icon: root.row.icon
            }
            // The photo, 44 points on a 1-point black frame, through the app's picture cache (a photo seen
            // before shows at once); the gray avatar while it loads, when it fails and when there is none.
            Rectangle {
                visible: root.row.style === 3
                anchors.verticalCenter: parent.verticalCenter
                width: 46
                height: 46
                radius: 4
                color: "black"
                clip: true

                CachedAsyncImage {
                    objectName: "approvalRowPhoto"
                    anchors.fill: parent
                    anchors.margins: 1
                    fillMode: ImageCanvas.AspectFit
                    imageScale: 1
                    urlCache: root.photos
                    url: root.row.style === 3 && root.photos ? root.row.imageUrl : ""
                    placeholder: Image {
                        objectName: "approvalRowPhotoPlaceholder"
                        fillMode: Image.PreserveAspectFit
                        source: Qt.resolvedUrl("icons/ios7-avatar-white-on-gray.svg")
                    }
                }
            }
        }

        Column {
            width: line.width - 10 - (root.row.style === 3 ? 46 : 44) - (counter.visible ? 32 : 0)
                   - (chevron.visible ? 28 : 0)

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

        // The release's pick-ups, always shown (also 0), on the 22-point #F8F8F8 patch.
        Rectangle {
            id: counter

            objectName: "approvalPickupsCount"
            visible: root.row.pickupsCount >= 0
            anchors.verticalCenter: parent.verticalCenter
            width: 22
            height: 22
            color: "#F8F8F8"

            Text {
                anchors.centerIn: parent
                text: root.row.pickupsCount
                color: Theme.darkTextColor
                font: Theme.font(Theme.body3, "regular")
            }
        }

        // Phones only: the details open over the inbox. 8 by 13 points with 10 points each side.
        Item {
            id: chevron

            objectName: "approvalRowChevron"
            visible: !root.isPad
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 13

            Image {
                x: 10
                width: 8
                height: 13
                sourceSize.width: 16
                sourceSize.height: 26
                fillMode: Image.Stretch
                source: Theme.tinted(Theme.symbol("chevron.forward"), Theme.lightTextColor)
            }
        }
    }

    KVDivider {
        x: 64
        anchors.bottom: parent.bottom
        width: parent.width - 64
        color: Theme.outlineVariantLight
    }
}
