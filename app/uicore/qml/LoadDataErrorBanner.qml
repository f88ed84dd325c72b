pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// The banner that tells the module's data could not be loaded (42 points high when open).
Rectangle {
    id: root

    required property KVModuleLoadDataErrorView banner

    objectName: "loadDataErrorBanner"
    height: banner ? banner.height : 0
    visible: height > 0
    clip: true
    color: Theme.sysColorWarningContainer

    Row {
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        ThemeIcon {
            anchors.verticalCenter: parent.verticalCenter
            size: 18
            source: Theme.symbol("exclamationmark.circle")
        }

        Text {
            objectName: "loadDataErrorDescription"
            anchors.verticalCenter: parent.verticalCenter
            text: root.banner ? root.banner.descriptionText : ""
            font: Theme.font(Theme.body3, "regular")
            color: Theme.sysColorOnSurface
        }
    }
}
