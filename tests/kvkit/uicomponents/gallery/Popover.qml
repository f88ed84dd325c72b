import QtQuick
import Kelvaro.UIComponents

GalleryPage {
    id: page

    title: "Schedule"

    Column {
        x: page.margin
        y: page.margin
        width: Math.min(parent.width - 2 * page.margin, 560)
        spacing: 12

        ContainerCard {
            width: parent.width
            height: 72

            Rectangle {
                id: dayField

                width: parent.width
                height: 44
                radius: 8
                color: Theme.sysColorSurfaceContainerLow
                border.color: Theme.brandColor
                border.width: 1.5

                Text {
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Week of"
                    font: Theme.font(Theme.body2, "regular")
                    color: Theme.sysColorOnSurfaceVariantLow
                }
                Text {
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Mar 16 – Mar 22"
                    font: Theme.font(Theme.body2, "semibold")
                    color: Theme.sysColorOnSurface
                }
            }
        }

        Repeater {
            model: 3

            delegate: ContainerCard {
                width: parent.width
                height: 72
            }
        }
    }

    PopoverPopup {
        id: popover

        objectName: "galleryPopover"
        contentName: "galleryPopoverContent"
        title: "Week of"
        anchorItem: dayField
        width: 320
        height: 180
        Component.onCompleted: open()

        Column {
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 10

            Repeater {
                model: ["This week", "Next week", "In two weeks"]

                delegate: Text {
                    required property string modelData

                    text: modelData
                    font: Theme.font(Theme.body1, "regular")
                    color: Theme.sysColorOnSurface
                }
            }
        }
    }
}
