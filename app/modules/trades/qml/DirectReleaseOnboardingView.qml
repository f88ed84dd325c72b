pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Trades

// The one-time sheet on release to a chosen coworker: how it works, the picture, what "Anyone" does
// and "GOT IT". Dragging the sheet down, tapping above it or Escape closes it as well.
Item {
    id: root

    required property DirectReleaseOnboardingViewModel viewModel

    objectName: "directReleaseOnboardingView"
    ViewLifecycle.controller: root.viewModel

    BottomSheetPopup {
        objectName: "directReleaseOnboardingSheet"
        grabberName: "directReleaseOnboardingGrabber"
        // Shown for as long as the view is: the flow takes the view away once it is answered.
        shown: true
        contentTop: 28
        contentBottom: 46
        onDismissed: root.viewModel.dismissSheet()

        Column {
            width: parent.width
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
