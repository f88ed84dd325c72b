pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// The row of an empty list: its picture (a plain blue tile when the list names none, drawn round in the
// blue-icon layout) and two lines saying why nothing is listed.
Item {
    id: root

    required property NoDataCellModel model
    property bool isPad: false
    property bool selected: false
    property Item selectedBackgroundView: null

    readonly property bool blueIcon: root.model.layout === NoDataCellModel.BlueIcon

    objectName: "noDataCell"
    implicitWidth: 320
    implicitHeight: SharedCells.rowHeight(root.blueIcon ? SharedCells.NoDataBlueIconCell : SharedCells.NoDataCell,
                                          root.isPad)

    Rectangle {
        anchors.fill: parent
        z: -2
        color: "white"
    }
    Rectangle {
        id: picture

        readonly property url named: Theme.image(root.model.imageName.replace(/\.png$/, ""))

        objectName: "noDataPicture"
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        radius: root.blueIcon ? 16 : 6
        // The default picture is a tile of this blue; its name says so.
        color: root.model.showsDefaultImage || root.blueIcon ? "#0099CC" : "transparent"

        // The default picture is the tile alone; only a named picture is drawn on it.
        ThemeIcon {
            objectName: "noDataIcon"
            anchors.centerIn: parent
            visible: !root.model.showsDefaultImage
            size: root.blueIcon ? 18 : 32
            source: root.model.showsDefaultImage ? "" : root.blueIcon ? SharedCells.whiteIconOf(picture.named)
                                                                      : picture.named
        }
    }
    Text {
        objectName: "noDataText"
        x: picture.x + picture.width + 12
        width: root.width - x - 16
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.RichText
        text: root.model.styledText
        wrapMode: Text.WordWrap
        maximumLineCount: 2
    }
    Rectangle {
        x: picture.x + picture.width + 12
        width: root.width - x
        height: SharedCells.separatorSize(Screen.devicePixelRatio)
        anchors.bottom: parent.bottom
        color: Theme.outlineVariant
    }
}
