import QtQuick
import Kelvaro.UIComponents

GalleryPage {
    id: page

    title: "Settings"
    toolbarTitle: NavigationTitleView {
        title: "Settings"
        viewModel: galleryStores
        isPad: page.isPad
    }

    Column {
        x: page.margin
        y: page.margin
        width: Math.min(parent.width - 2 * page.margin, 560)
        spacing: 12

        GallerySection {
            width: parent.width
            label: "One store: no switcher"

            Rectangle {
                width: parent.width
                height: 56
                radius: Theme.containerRadius
                color: Theme.brandColor

                NavigationTitleView {
                    anchors.centerIn: parent
                    title: "Contacts"
                    viewModel: galleryOneStore
                }
            }
        }

        GallerySection {
            width: parent.width
            label: "Several stores: the title opens the sheet"

            Repeater {
                model: ["Profile", "Preferences", "Notifications", "Support"]

                delegate: ContainerCard {
                    id: row

                    required property string modelData

                    width: parent.width
                    height: 52

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.modelData
                        font: Theme.font(Theme.body1, "regular")
                        color: Theme.sysColorOnSurface
                    }
                }
            }
        }
    }
}
