import QtQuick
import Kelvaro.UIComponents

GalleryPage {
    id: page

    title: "My Schedule"

    KVRefreshableScrollView {
        objectName: "galleryRefresh"
        anchors.fill: parent
        lastUpdatedDate: galleryLastUpdate

        Column {
            x: page.margin
            width: parent.width - 2 * page.margin
            topPadding: page.margin
            spacing: 12

            Repeater {
                model: [["Monday, Mar 9", "8:00 AM – 4:30 PM", "Cashier · Front End"],
                        ["Tuesday, Mar 10", "12:00 PM – 8:00 PM", "Stocker · Aisle 4–9"],
                        ["Thursday, Mar 12", "6:00 AM – 2:00 PM", "Bakery Associate · Bakery"],
                        ["Saturday, Mar 14", "9:00 AM – 5:30 PM", "Cashier · Front End"],
                        ["Sunday, Mar 15", "10:00 AM – 4:00 PM", "Greeter · Entrance"],
                        ["Monday, Mar 16", "8:00 AM – 4:30 PM", "Cashier · Front End"]]

                delegate: ShiftRow {
                    required property var modelData

                    width: parent.width
                    day: modelData[0]
                    hours: modelData[1]
                    place: modelData[2]
                }
            }
        }
    }
}
