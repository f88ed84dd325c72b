pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents

// The reason of a trade: the standard reasons, then "Other" apart from them with a pencil, since it
// asks for a comment of its own, on the kit's field. Each choice is named `choiceName` and its index.
KVComboBox {
    id: root

    property string choiceName: "reasonChoice"

    width: 220
    font: Theme.font(Theme.body1, "regular")
    Accessible.name: qsTr("Reason") + ", " + root.displayText

    delegate: Basic.ItemDelegate {
        id: choice

        required property int index
        required property string modelData
        readonly property bool isOther: choice.index === root.count - 1

        objectName: root.choiceName + choice.index
        width: ListView.view ? ListView.view.width : root.width
        text: choice.modelData
        font: root.font
        highlighted: root.highlightedIndex === choice.index
        topPadding: choice.isOther ? 17 : 12

        contentItem: Row {
            spacing: 8

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: choice.modelData
                font: choice.font
                color: Theme.sysColorOnSurface
            }
            Image {
                anchors.verticalCenter: parent.verticalCenter
                visible: choice.isOther
                width: 16
                height: 16
                source: Theme.tinted(Theme.symbol("square.and.pencil"), Theme.sysColorOnSurface)
            }
        }
        // "Other" stands in a section of its own.
        KVDivider {
            visible: choice.isOther
            width: parent.width
        }
    }
}
