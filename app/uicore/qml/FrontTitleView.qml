pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// The front's title: the module header and, below it, the store name with the more-stores arrow.
Item {
    id: root

    required property RevealFrontViewController front

    objectName: "frontTitleView"
    implicitHeight: column.implicitHeight
    implicitWidth: column.implicitWidth

    Column {
        id: column

        anchors.centerIn: parent
        spacing: 0

        Text {
            objectName: "titleViewModuleHeaderLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.front.moduleHeader
            font: Theme.font(Theme.head4, "semibold")
            color: "white"
            elide: Text.ElideRight
            width: Math.min(implicitWidth, root.width)
            horizontalAlignment: Text.AlignHCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Item {
            id: storeNameView

            objectName: "storeNameView"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.front.storeNameVisible
            width: storeRow.implicitWidth
            height: visible ? storeRow.implicitHeight : 0

            Row {
                id: storeRow

                spacing: 4

                Text {
                    objectName: "titleViewStoreNameLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.front.storeName
                    font: Theme.font(Theme.body3, "regular")
                    color: Qt.rgba(1, 1, 1, 0.9)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                ThemeIcon {
                    objectName: "moreStoresAvailableIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.front.moreStoresAvailable
                    size: 14
                    source: Theme.tinted(Theme.symbol("chevron.down"), "white")
                    opacity: 0.9
                }
            }

            PlainButton {
                objectName: "moreStoresButton"
                anchors.fill: parent
                anchors.margins: -8
                enabled: root.front.moreStoresAvailable
                text: qsTr("Change store")
                onClicked: root.front.storeSelectorButtonPressedAction()
            }
        }
    }
}
