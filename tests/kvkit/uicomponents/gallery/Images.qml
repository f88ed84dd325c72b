import QtQuick
import Kelvaro.UIComponents

GalleryPage {
    id: page

    title: "Approvals"

    Column {
        x: page.margin
        y: page.margin
        width: Math.min(parent.width - 2 * page.margin, 560)
        spacing: 12

        Repeater {
            model: [["Dana Alvarez", galleryPhotoUrl, "Loaded from the server (WebP)"],
                    ["Harriet Chen", galleryBrokenPhotoUrl, "Not a picture: placeholder"],
                    ["Jordan Miles", "", "No photo: placeholder"]]

            delegate: ContainerCard {
                id: row

                required property var modelData

                width: parent.width
                height: 88

                Row {
                    spacing: 14

                    CachedAsyncImage {
                        objectName: "galleryPhoto_" + row.modelData[0].split(" ")[0]
                        width: 56
                        height: 56
                        circular: true
                        transitionDuration: 0
                        urlCache: galleryImageCache
                        url: row.modelData[1]
                        placeholder: Rectangle {
                            radius: width / 2
                            color: Theme.sysColorSecondaryContainer

                            Text {
                                anchors.centerIn: parent
                                text: row.modelData[0].split(" ").map(part => part[0]).join("")
                                font: Theme.font(Theme.head4, "semibold")
                                color: Theme.sysColorOnSecondaryContainer
                            }
                        }
                    }

                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2

                        Text {
                            text: row.modelData[0]
                            font: Theme.font(Theme.body1, "semibold")
                            color: Theme.sysColorOnSurface
                        }
                        Text {
                            text: row.modelData[2]
                            font: Theme.font(Theme.body3, "regular")
                            color: Theme.sysColorOnSurfaceVariantLow
                        }
                    }
                }
            }
        }
    }
}
