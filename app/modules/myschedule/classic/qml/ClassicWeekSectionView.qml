pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.MySchedule

// One week of the classic list: the header (posting mark, title, hours panel) and its days.
Column {
    id: root

    required property classicWeekSection row
    required property MyScheduleViewModel viewModel

    objectName: "classicWeek" + root.row.sectionId

    // The header: tapped anywhere but on My Pay, it opens the week's details.
    Rectangle {
        id: header

        objectName: "classicWeekHeader" + root.row.sectionId
        width: root.width
        height: headerColumn.height
        color: Qt.rgba(0.851, 0.851, 0.851, 1)

        // Under the header's lines, so My Pay in it keeps its own taps.
        PlainButton {
            anchors.fill: parent
            text: root.row.title
            onClicked: root.viewModel.openWeekDetails(root.row.sectionId)
        }

        Column {
            id: headerColumn

            width: parent.width

            Item {
                width: parent.width
                height: 45

                Image {
                    objectName: root.row.isAllPosted ? "classicWeekPosted" : "classicWeekNotPosted"
                    x: 12
                    y: 15
                    width: 20
                    height: 20
                    sourceSize.width: 40
                    sourceSize.height: 40
                    source: root.row.isAllPosted ? "../icons/ios7-icon-check-blue.svg"
                                                 : "../icons/ios7-icon-exclaimation-orange.svg"
                }
                Text {
                    x: 40
                    y: 15
                    width: parent.width - 40 - 34
                    height: 20
                    verticalAlignment: Text.AlignVCenter
                    text: root.row.title
                    elide: Text.ElideRight
                    color: Theme.lightTextColor
                    font: Theme.font(Theme.body2, "regular")
                }
                ThemeIcon {
                    anchors.right: parent.right
                    anchors.rightMargin: 15
                    y: 19
                    size: 12
                    source: Theme.tinted(Theme.symbol("chevron.forward"), Theme.disabledTextColor)
                }
            }
            Rectangle {
                width: parent.width
                height: 1
                color: Theme.darkGrayBackgroundColor
                opacity: 0.5
            }
            // Scheduled hours, with My Pay where the store has it.
            Item {
                objectName: "classicWeekHours" + root.row.sectionId
                visible: root.row.isShowMyPayPanel
                width: parent.width
                height: visible ? 34 : 0

                Text {
                    x: 15
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.row.myPayTitle
                    color: Theme.lightTextColor
                    font: Theme.font(Theme.body3, "regular")
                }
                KVButton {
                    id: myPay

                    objectName: "classicWeekMyPay" + root.row.sectionId
                    visible: root.row.isShowMyPayButton
                    anchors.right: parent.right
                    anchors.rightMargin: 15
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTranslate("Localizable", "My Pay")
                    flat: true
                    onClicked: root.viewModel.showMyPay(root.row.sectionId)

                    contentItem: Text {
                        text: myPay.text
                        color: Theme.brandColor
                        font: Theme.font(Theme.body2, "semibold")
                    }
                    background: Item {}
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Theme.darkGrayBackgroundColor
                }
            }
        }
    }

    Repeater {
        model: root.row.dayRows

        delegate: ClassicDayRowView {
            required property var modelData

            width: root.width
            day: modelData
            viewModel: root.viewModel
        }
    }
}
