pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Trades

// The one-time sheet on release to a chosen coworker: how it works, the picture, what "Anyone" does
// and "GOT IT". Dragging the sheet down or tapping above it closes it as well.
Item {
    id: root

    required property DirectReleaseOnboardingViewModel viewModel

    objectName: "directReleaseOnboardingView"
    ViewLifecycle.controller: root.viewModel

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.32)

        DimmerButton {
            anchors.fill: parent
            onClicked: root.viewModel.dismissSheet()
        }
    }

    Rectangle {
        id: sheet

        objectName: "directReleaseOnboardingSheet"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 600)
        height: content.implicitHeight + 22 + 24 + 28
        radius: 28
        color: "white"

        // The sheet's own rounded corners stop at the screen's bottom edge.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 28
            color: "white"
        }
        Rectangle {
            objectName: "directReleaseOnboardingGrabber"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 6
            width: 36
            height: 5
            radius: 2.5
            color: Theme.outlineVariant
        }
        DragHandler {
            target: null
            yAxis.enabled: true
            xAxis.enabled: false
            onActiveChanged: {
                if (!active && centroid.scenePosition.y - centroid.scenePressPosition.y > 60)
                    root.viewModel.dismissSheet()
            }
        }

        Column {
            id: content

            x: 16
            y: 22 + 6
            width: parent.width - 32
            spacing: 16

            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: qsTr("Choose Who Takes Your Shift 🎯")
                color: Theme.sysColorOnSurface
                font: Theme.font(Theme.head3, "medium")
            }
            Column {
                width: parent.width
                spacing: 8

                Text {
                    text: qsTr("How it works:")
                    color: Theme.sysColorOnSurface
                    font: Theme.font(Theme.body1, "medium")
                }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: qsTr("1. Select an available coworker to take your shift.\n2. They'll get a notification and must accept it.\n3. Your manager will review and approve.")
                    color: Theme.sysColorOnSurface
                    font: Theme.font(Theme.body2, "regular")
                }
            }
            Item {
                width: parent.width
                height: 250

                Rectangle {
                    anchors.centerIn: parent
                    width: 250
                    height: 250
                    radius: 125
                    color: Theme.sysColorSecondaryContainer
                }
                Image {
                    id: illustration

                    objectName: "directReleaseOnboardingPicture"
                    anchors.centerIn: parent
                    width: 299
                    height: 138
                    sourceSize.width: 598
                    sourceSize.height: 276
                    source: Theme.kvSymbol("directReleaseOnboarding")
                    fillMode: Image.PreserveAspectFit
                }
                // Hangs off the picture's lower left corner.
                Image {
                    objectName: "directReleaseOnboardingLines"
                    x: illustration.x - 18
                    y: illustration.y + illustration.height - height + 20
                    width: 24
                    height: 26
                    sourceSize.width: 48
                    sourceSize.height: 52
                    source: Theme.kvSymbol("lines")
                    fillMode: Image.PreserveAspectFit
                }
            }
            Column {
                width: parent.width
                spacing: 8

                Text {
                    text: qsTr("Want to keep it open?")
                    color: Theme.sysColorOnSurface
                    font: Theme.font(Theme.body1, "medium")
                }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: qsTr("Tap \"Anyone\" to release it to the available shifts pool for any eligible employee to claim.")
                    color: Theme.sysColorOnSurface
                    font: Theme.font(Theme.body2, "regular")
                }
            }
            TradeActionButton {
                objectName: "directReleaseGotIt"
                width: parent.width
                text: qsTr("GOT IT")
                onClicked: root.viewModel.gotIt()
            }
        }
    }
}
