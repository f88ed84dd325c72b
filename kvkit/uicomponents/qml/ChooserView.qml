pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents

// A modal single choice in a bar of its own: a tap marks one entry, the bar's buttons cancel or confirm.
// The model decides everything; the view never closes itself.
Rectangle {
    id: root

    required property ChooserViewModelProtocol viewModel

    objectName: "chooserView"
    color: "white"

    ChooserListModel {
        id: rows

        viewModel: root.viewModel
    }

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: root.viewModel.navigationTitle
        trailingTitle: root.viewModel.actionTitle
        onLeadingTapped: root.viewModel.cancelAction()
        onTrailingTapped: root.viewModel.action()
    }

    Item {
        id: header

        objectName: "chooserHeaderMessage"
        anchors.top: bar.bottom
        width: parent.width
        visible: message.text !== ""
        height: visible ? message.implicitHeight + 32 : 0

        Text {
            id: message

            x: 16
            y: 16
            width: parent.width - 32
            text: root.viewModel.headerMessage
            font: Theme.font(Theme.body2, "regular")
            color: Theme.sysColorOnSurfaceVariant
            wrapMode: Text.Wrap
        }
    }

    KVDivider {
        id: divider

        anchors.top: header.bottom
        width: parent.width
    }

    ListView {
        id: list

        objectName: "chooserList"
        anchors.top: divider.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: rows
        ScrollIndicator.vertical: ScrollIndicator {}

        delegate: ChoiceCellView {
            required property int index

            objectName: "chooserRow_" + index
            width: list.width
            onTapped: rows.select(index)
        }

        Component.onCompleted: {
            if (rows.scrollTargetRow >= 0)
                positionViewAtIndex(rows.scrollTargetRow, ListView.Contain)
        }
    }
}
