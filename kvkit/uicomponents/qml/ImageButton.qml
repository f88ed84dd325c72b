pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kelvaro.UIComponents

// An icon-only button: the named kit image, drawn as it is.
T.Button {
    id: root

    property string imageName
    property real iconSize: 24

    implicitWidth: contentItem.implicitWidth
    implicitHeight: contentItem.implicitHeight
    padding: 0
    Accessible.name: imageName
    TapGuard.enabled: true

    contentItem: ThemeIcon {
        source: Theme.image(root.imageName)
        size: root.iconSize
    }
    background: null
}
