pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A task row's marks (follow-up, comments, photos, offline completion) in the five places the row lays
// them out in: three stacked places, then two. A hidden place keeps its room, so the marks stand where
// their count puts them (one in the middle, two side by side in the second stack, more from the top).
Row {
    id: root

    /** The image of each place, empty where the place is hidden. */
    required property var images
    /** Names the places as "<prefix> <place>". */
    required property string namePrefix

    spacing: 3

    component Place: Item {
        id: place

        required property int place

        readonly property string imageName: root.images && place.place < root.images.length
                                            ? root.images[place.place] : ""

        objectName: root.namePrefix + " " + place.place
        width: 14
        height: 14

        ThemeIcon {
            anchors.fill: parent
            size: 14
            visible: place.imageName.length > 0
            source: place.imageName.length > 0 ? Theme.image(place.imageName) : ""
            Accessible.role: Accessible.Graphic
            Accessible.name: place.imageName === "ios7-icon-comment" ? qsTranslate("Localizable", "Comments")
                             : place.imageName === "ios7-icon-photo" ? qsTranslate("Localizable", "Photos")
                             : place.imageName === "offline-round-icon" ? qsTranslate("Localizable", "Offline")
                             : qsTranslate("Localizable", "Follow Up")
        }
    }

    Column {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Place { place: 0 }
        Place { place: 1 }
        Place { place: 2 }
    }
    Column {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Place { place: 3 }
        Place { place: 4 }
    }
}
