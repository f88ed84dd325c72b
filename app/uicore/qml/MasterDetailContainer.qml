pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UICore

// A tablet module's list beside its detail: the detail keeps 483 points at rest and slides aside, partly out of
// view, when the list widens (a search, a tap on the list); it slides back when a row or the detail is tapped. The
// list is as wide as the detail leaves it. Nothing here dims or covers either: both keep taking their taps
// wherever the detail stands.
Item {
    id: root

    // What the list's gestures move; the screen names it to its module controller.
    readonly property RevealContainer revealViewController: detailContainer.revealViewController
    // Where the screen puts its list and its detail (as their parents), laid out by the container.
    readonly property Item masterArea: masterHost
    readonly property Item detailArea: detailHost
    // The list was tapped (not only a row of it) / the detail was tapped anywhere.
    signal masterTapped
    signal detailTapped

    clip: true

    DetailContainerViewController {
        id: detailContainer

        width: root.width
    }

    PassiveTapArea {
        id: masterHost

        objectName: "masterDetailMaster"
        width: detailHost.x
        height: root.height

        // The list's rows and buttons take the same tap, after it.
        onTapped: root.masterTapped()
    }

    PassiveTapArea {
        id: detailHost

        objectName: "masterDetailDetail"
        x: detailContainer.revealViewController.frontOffset
        width: root.width - detailContainer.revealViewController.rearRevealWidth
        height: root.height

        Behavior on x {
            enabled: detailContainer.revealViewController.animated

            NumberAnimation {
                duration: 250
                easing.type: Easing.OutCubic
                onRunningChanged: {
                    if (!running)
                        detailContainer.revealViewController.finishMove()
                }
            }
        }

        onTapped: root.detailTapped()
    }
}
