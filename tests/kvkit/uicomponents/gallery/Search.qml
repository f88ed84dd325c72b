import QtQuick
import Kelvaro.UIComponents

GalleryPage {
    id: page

    title: "Contacts"

    Rectangle {
        anchors.fill: parent
        color: "white"

        QtObject {
            id: search

            property string text: ""
        }

        SearchBar {
            id: bar

            objectName: "gallerySearch"
            y: 6
            width: parent.width
            text: search.text
            onTextEdited: value => search.text = value
        }

        KVDivider {
            id: divider

            anchors.top: bar.bottom
            anchors.topMargin: 4
            width: parent.width
            color: Theme.outlineVariantLight
        }

        Column {
            anchors.top: divider.bottom
            width: parent.width

            Repeater {
                model: ["Dana Alvarez", "Daniel Brooks", "Harriet Chen", "Jordan Miles", "Priya Natarajan",
                        "Sam Ortega", "Tomás Ruiz"].filter(name => name.toLowerCase().indexOf(search.text.toLowerCase()) >= 0)

                delegate: Item {
                    id: contact

                    required property string modelData

                    width: parent.width
                    height: 60

                    Rectangle {
                        id: avatar

                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        width: 36
                        height: 36
                        radius: 18
                        color: Theme.sysColorSecondaryContainer

                        Text {
                            anchors.centerIn: parent
                            text: contact.modelData.split(" ").map(part => part[0]).join("")
                            font: Theme.font(Theme.body2, "semibold")
                            color: Theme.sysColorOnSecondaryContainer
                        }
                    }
                    Text {
                        anchors.left: avatar.right
                        anchors.leftMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: contact.modelData
                        font: Theme.font(Theme.body1, "regular")
                        color: Theme.sysColorOnSurface
                    }
                    KVDivider {
                        x: 64
                        anchors.bottom: parent.bottom
                        width: parent.width - 64
                        color: Theme.outlineVariantLight
                    }
                }
            }
        }
    }
}
