import QtQuick
import Kelvaro.UIComponents

GalleryPage {
    id: page

    title: "Time Off Approval"

    PickerSheetModel {
        id: reasons

        options: ["Vacation", "Sick", "Personal", "Bereavement", "Jury Duty"]
        selectedOption: "Personal"
        isPresented: true
    }

    Column {
        x: page.margin
        y: page.margin
        width: Math.min(parent.width - 2 * page.margin, 560)
        spacing: 12

        ContainerCard {
            width: parent.width
            height: 132

            Column {
                width: parent.width
                spacing: 14

                Text {
                    text: "Dana Alvarez · Mar 16 – Mar 18"
                    font: Theme.font(Theme.body1, "semibold")
                    color: Theme.sysColorOnSurface
                }

                Rectangle {
                    id: reasonField

                    width: parent.width
                    height: 44
                    radius: 8
                    color: Theme.sysColorSurfaceContainerLow
                    border.color: Theme.brandColor
                    border.width: 1.5

                    Text {
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Reason"
                        font: Theme.font(Theme.body2, "regular")
                        color: Theme.sysColorOnSurfaceVariantLow
                    }
                    Text {
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: reasons.selectedOption
                        font: Theme.font(Theme.body2, "semibold")
                        color: Theme.sysColorOnSurface
                    }
                }

                Text {
                    text: "8 hours a day · paid"
                    font: Theme.font(Theme.body3, "regular")
                    color: Theme.sysColorOnSurfaceVariantLow
                }
            }
        }
    }

    PickerPresentationModifier {
        model: reasons
        anchorItem: reasonField
        isPad: page.isPad
    }
}
