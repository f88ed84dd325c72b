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

        // A clock's wheels go round: 12 follows 11, 00 follows 55. At the card's end, clear of the tablet's
        // popover.
        ContainerCard {
            width: parent.width
            height: 212

            Column {
                width: parent.width
                spacing: 6

                Text {
                    text: "Leaves at"
                    font: Theme.font(Theme.body1, "semibold")
                    color: Theme.sysColorOnSurface
                }
                Row {
                    anchors.right: parent.right
                    spacing: 8

                    PickerWheelView {
                        width: 72
                        lineHeight: 30
                        model: PickerSheetModel {
                            options: ["12", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"]
                            selectedOption: "12"
                        }
                        wrap: true
                        label: "Hour"
                        wheelName: "galleryWrappingHours"
                    }
                    PickerWheelView {
                        width: 72
                        lineHeight: 30
                        model: PickerSheetModel {
                            options: ["00", "05", "10", "15", "20", "25", "30", "35", "40", "45", "50", "55"]
                            selectedOption: "05"
                        }
                        wrap: true
                        label: "Minute"
                        wheelName: "galleryWrappingMinutes"
                    }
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
