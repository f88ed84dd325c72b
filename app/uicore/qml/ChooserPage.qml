pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// The shared one-of-many chooser: a list with a checkmark on the selected row, and Cancel and Done when
// the screen answers only on Done. A chooser that answers on the first tap may offer a way back without
// a choice (`backTitle`).
Rectangle {
    id: root

    required property KVChooserViewController controller
    property string backTitle: ""

    objectName: "chooserPage"
    color: "white"
    ViewLifecycle.controller: root.controller

    Rectangle {
        id: bar

        width: parent.width
        height: 52
        color: Theme.brandColor

        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: root.controller.navTitle
            font: Theme.font(Theme.body1, "semibold")
            color: "white"
        }
        KVButton {
            objectName: "chooserBackButton"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            visible: !root.controller.useDoneCancel && !root.controller.hidesBackButton && root.backTitle.length > 0
            flat: true
            text: root.backTitle
            font: Theme.font(Theme.body2, "semibold")
            palette.buttonText: "white"
            Accessible.name: text
            onClicked: root.controller.cancelPressed()
        }
        BarText {
            objectName: "chooserCancelButton"
            anchors.left: parent.left
            visible: root.controller.useDoneCancel
            label: qsTranslate("Localizable", "Cancel")
            onTapped: root.controller.cancelPressed()
        }
        BarText {
            objectName: "chooserDoneButton"
            anchors.right: parent.right
            visible: root.controller.useDoneCancel
            label: qsTranslate("Localizable", "Done")
            onTapped: root.controller.donePressed()
        }
    }
    // The opening screen's header above the rows, at its own height, staying as the rows scroll under it.
    Item {
        id: infoHeader

        objectName: "chooserInfoHeader"
        anchors.top: bar.bottom
        width: parent.width
        height: root.controller.infoHeaderView ? root.controller.infoHeaderView.height : 0
    }
    Binding {
        target: root.controller.infoHeaderView
        property: "parent"
        value: infoHeader
        when: root.controller.infoHeaderView !== null
    }
    Rectangle {
        anchors.fill: list
        color: root.controller.tableBackgroundColor.valid ? root.controller.tableBackgroundColor : "transparent"
    }
    ListView {
        id: list

        objectName: "chooserList"
        anchors.top: infoHeader.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        interactive: root.controller.tableScrolls
        model: root.controller.choices
        Component.onCompleted: {
            if (root.controller.scrollTarget >= 0)
                list.positionViewAtIndex(root.controller.scrollTarget, ListView.Contain)
        }
        delegate: Item {
            id: row

            required property int index
            required property string modelData

            objectName: "chooserRow" + row.index
            width: list.width
            height: 48

            Text {
                objectName: "chooserText" + row.index
                anchors.left: parent.left
                anchors.leftMargin: 15
                anchors.right: check.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: row.modelData
                horizontalAlignment: root.controller.textAlignment & Qt.AlignHorizontal_Mask
                font: Theme.font(Theme.body1, "regular")
                color: root.controller.textColor.valid ? root.controller.textColor : Qt.rgba(0.133, 0.133, 0.133, 1)
            }
            Text {
                id: check

                objectName: "chooserCheck" + row.index
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                visible: root.controller.showCheckbox && root.controller.currentSelection === row.index
                text: "\u2713"
                font.pixelSize: 20
                color: Theme.brandColor
            }
            Rectangle {
                objectName: "chooserSeparator" + row.index
                x: root.controller.separatorLeadingSpace
                width: parent.width - x
                height: SharedCells.separatorSize(Screen.devicePixelRatio)
                anchors.bottom: parent.bottom
                color: Qt.rgba(0.82, 0.82, 0.82, 1)
            }
            PlainButton {
                anchors.fill: parent
                // Under the other children, so a control among them still takes its own taps.
                z: -1
                text: row.modelData
                onClicked: root.controller.rowTapped(row.index)
            }
        }
    }

    component BarText: Text {
        id: barText

        property string label
        signal tapped()

        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 16
        leftPadding: 16
        rightPadding: 16
        text: barText.label
        font: Theme.font(Theme.body2, "semibold")
        color: "white"

        PlainButton {
            anchors.fill: parent
            // Under the other children, so a control among them still takes its own taps.
            z: -1
            text: barText.label
            onClicked: barText.tapped()
        }
    }
}
