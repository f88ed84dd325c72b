import QtQuick
import Kelvaro.UIComponents

GalleryPage {
    id: page

    title: "Task Lists"

    Flow {
        x: page.margin
        y: page.margin
        width: parent.width - 2 * page.margin
        spacing: page.margin

        readonly property real columnWidth: page.isPad ? (width - spacing) / 2 : width

        GallerySection {
            width: parent.columnWidth
            label: "Tags"

            ContainerCard {
                width: parent.width
                height: implicitHeight

                Column {
                    width: parent.width
                    spacing: 10

                    Text {
                        text: "Opening checklist · Bakery"
                        font: Theme.font(Theme.body1, "semibold")
                        color: Theme.sysColorOnSurface
                    }
                    TagListView {
                        width: parent.width
                        tags: [Tags.notStartedTag, Tags.inProgressTag, Tags.completedTag, Tags.followupTag,
                               Tags.attachmentsTag, Tags.commentsTag, Tags.highTag]
                    }
                }
            }
        }

        GallerySection {
            width: parent.columnWidth
            label: "Older tag flow"

            ContainerCard {
                width: parent.width
                height: implicitHeight

                TagLayoutView {
                    names: ["Borrowed", "Minor", "Voluntary stand-by", "Shift note", "Pre-consent", "Overtime"]
                    tagFont: Theme.font(Theme.body3, "regular")
                    padding: 8
                    spacing: 4
                    parentWidth: page.isPad ? 440 : 300
                    content: Rectangle {
                        required property string modelData

                        width: label.implicitWidth + 16
                        height: label.implicitHeight + 6
                        radius: height / 2
                        color: Theme.sysColorSecondaryContainer

                        Text {
                            id: label

                            anchors.centerIn: parent
                            text: parent.modelData
                            font: Theme.font(Theme.body3, "regular")
                            color: Theme.sysColorOnSecondaryContainer
                        }
                    }
                }
            }
        }

        GallerySection {
            width: parent.columnWidth
            label: "Segmented control"

            SegmentedControlView {
                width: parent.width
                selectedItem: 0
                items: [
                    SegmentedControlItem { asociatedId: 0; title: "Working" },
                    SegmentedControlItem { asociatedId: 1; title: "Not working"; badge: 3 }
                ]
            }
            SegmentedControlView {
                width: parent.width
                selectedItem: 2
                items: [
                    SegmentedControlItem { asociatedId: 1; title: "Morning" },
                    SegmentedControlItem { asociatedId: 2; title: "Afternoon"; badge: 12 },
                    SegmentedControlItem { asociatedId: 3; title: "Evening"; badge: 120 }
                ]
            }
        }

        GallerySection {
            width: parent.columnWidth
            label: "Badges"

            Row {
                spacing: 16

                Repeater {
                    model: [0, 1, 10, 99, 100]

                    delegate: Column {
                        id: sample

                        required property int modelData

                        spacing: 4
                        width: 36

                        Item {
                            width: 36
                            height: 24

                            BadgeView {
                                anchors.centerIn: parent
                                value: sample.modelData
                            }
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: String(sample.modelData)
                            font: Theme.font(Theme.body4, "regular")
                            color: Theme.sysColorOnSurfaceVariantLow
                        }
                    }
                }
            }
        }
    }
}
