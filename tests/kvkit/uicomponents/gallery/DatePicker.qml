import QtQuick
import Kelvaro.UIComponents

GalleryPage {
    id: page

    title: "Requests"

    // Presented over the whole screen, the bar included.
    Rectangle {
        parent: page
        anchors.fill: parent
        z: 2
        visible: page.isPad
        color: Qt.rgba(0, 0, 0, 0.35)
    }

    KVDatePicker {
        parent: page
        z: 3
        anchors.centerIn: page.isPad ? parent : undefined
        anchors.fill: page.isPad ? undefined : parent
        isPad: page.isPad
        date: galleryDate
        rangeStart: galleryRangeStart
        rangeEnd: galleryRangeEnd
    }
}
