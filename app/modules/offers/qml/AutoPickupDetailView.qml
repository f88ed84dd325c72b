pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Offers

// One rule: its day, shift, the narrowing lists' counts and its buffer; Delete asks first.
Rectangle {
    id: root

    required property AutoPickupDetailController viewModel
    /** Beside a tablet's list: no Close, and the screen's own alerts. */
    property bool besideList: false

    objectName: "autoPickupDetail"
    color: "white"

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: root.viewModel.detailTitle
        leadingTitle: root.besideList ? "" : qsTranslate("Localizable", "Close")
        leadingName: "autoPickupDetailClose"
        onLeadingTapped: root.viewModel.closeDetail()
    }

    Column {
        id: rows

        anchors.top: bar.bottom
        width: parent.width

        Repeater {
            model: root.viewModel.detailNames

            delegate: Item {
                id: detailRow

                required property string modelData
                required property int index

                width: rows.width
                height: 44

                Text {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: detailRow.modelData
                    color: Theme.lightTextColor
                    font: Theme.font(Theme.body2, "regular")
                }
                Text {
                    // The value's own name, as the platform's accessibility tools know it.
                    objectName: ["dateValueLabel", "shiftValueLabel", "schedulesValueLabel", "jobsValueLabel",
                        "locationsValueLabel", "employeesValueLabel", "bufferValueLabel"][detailRow.index]
                        ?? "autoPickupDetailValue_" + detailRow.index
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width * 0.6
                    horizontalAlignment: Text.AlignRight
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: root.viewModel.detailValues[detailRow.index] ?? ""
                    color: Theme.darkTextColor
                    font: Theme.font(Theme.body2, "regular")
                }
                KVDivider {
                    anchors.bottom: parent.bottom
                    x: 16
                    width: parent.width - 16
                    color: Theme.outlineVariantLight
                }
            }
        }
    }

    StyledButton {
        objectName: "autoPickupDeleteButton"
        anchors.top: rows.bottom
        anchors.topMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTranslate("Localizable", "Delete")
        enabled: !root.viewModel.writeRequest.busy
        onClicked: root.viewModel.askDeleteDetail()
    }

    AlertView {
        presenter: root.besideList ? null : root.viewModel.alerts
    }
}
