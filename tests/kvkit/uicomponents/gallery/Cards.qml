import QtQuick
import Kelvaro.UIComponents

GalleryPage {
    id: page

    title: "Shift Details"

    Flow {
        x: page.margin
        y: page.margin
        width: parent.width - 2 * page.margin
        spacing: page.margin

        readonly property real columnWidth: page.isPad ? (width - spacing) / 2 : width

        GallerySection {
            width: parent.columnWidth
            label: "Card with facts"

            ContainerCard {
                width: parent.width
                height: implicitHeight

                Column {
                    width: parent.width
                    spacing: 12

                    Text {
                        text: "Thu, Mar 12 · 8:00 AM – 4:30 PM"
                        font: Theme.font(Theme.body1, "semibold")
                        color: Theme.sysColorOnSurface
                    }
                    KVDivider {
                        width: parent.width
                        color: Theme.outlineVariantLight
                    }
                    KVListView {
                        width: parent.width
                        model: galleryFacts
                    }
                }
            }
        }

        GallerySection {
            width: parent.columnWidth
            label: "Progress"

            ContainerCard {
                width: parent.width
                height: implicitHeight

                Row {
                    spacing: 20

                    Repeater {
                        model: [-1, 0.25, 0.6, 1.0]

                        delegate: Column {
                            required property real modelData

                            spacing: 6

                            CircleProgressBarView {
                                width: 52
                                height: 52
                                lineWidth: 5
                                hasProgress: parent.modelData >= 0
                                progress: parent.modelData
                                completedColor: Theme.completeColor
                                incompletedColor: Theme.outlineVariantLight
                            }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: parent.modelData < 0 ? "none" : Math.round(parent.modelData * 100) + "%"
                                font: Theme.font(Theme.body3, "regular")
                                color: Theme.sysColorOnSurfaceVariantLow
                            }
                        }
                    }
                }
            }
        }

        GallerySection {
            width: parent.columnWidth
            label: "Selected rows"

            ContainerCard {
                width: parent.width
                height: implicitHeight
                padding: 0

                Column {
                    width: parent.width

                    Repeater {
                        model: ["Week view", "Day view", "List view"]

                        delegate: Rectangle {
                            id: option

                            required property string modelData
                            required property int index

                            width: parent.width
                            height: 48
                            color: "transparent"

                            Text {
                                x: 16
                                anchors.verticalCenter: parent.verticalCenter
                                text: option.modelData
                                font: Theme.font(Theme.body2, "regular")
                                color: Theme.sysColorOnSurface
                            }
                            Checkmark {
                                checked: option.index === 1
                            }
                            KVDivider {
                                visible: option.index < 2
                                x: 16
                                anchors.bottom: parent.bottom
                                width: parent.width - 16
                                color: Theme.outlineVariantLight
                            }
                        }
                    }
                }
            }
        }

        GallerySection {
            width: parent.columnWidth
            label: "Placeholder"

            PlaceholderView {
                key: "No notes for this day"
            }
        }

        GallerySection {
            width: parent.columnWidth
            label: "Text fields"

            FilteredTextField {
                width: parent.width
                digitsOnly: true
                showsClearButton: true
                text: "55-12 34"
                placeholderText: "Employee number"
            }
            FilteredTextField {
                width: parent.width
                maxLength: 20
                placeholderText: "Nickname (20 characters at most)"
            }
        }
    }
}
