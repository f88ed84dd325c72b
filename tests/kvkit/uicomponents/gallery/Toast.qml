import QtQuick
import Kelvaro.UIComponents

GalleryPage {
    id: page

    title: "Offered Shifts"

    Column {
        x: page.margin
        y: page.margin
        width: parent.width - 2 * page.margin
        spacing: 12

        Repeater {
            model: [["Friday, Mar 13", "7:00 AM – 1:00 PM", "Offered · Produce"],
                    ["Saturday, Mar 14", "1:00 PM – 9:00 PM", "Pre-approved · Deli"]]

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
