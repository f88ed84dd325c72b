pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.Roster

// "Filter": reset, the health-survey responses where shown, one day part, schedules and jobs.
Rectangle {
    id: root

    required property RosterFilterController controller
    readonly property RosterFilterForm form: root.controller.form

    objectName: "rosterFilterPage"
    color: Theme.lightGrayBackgroundColor

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: qsTranslate("Localizable", "Filter")
        trailingTitle: qsTranslate("Localizable", "Done")
        leadingName: "rosterFilterCancelButton"
        trailingName: "rosterFilterDoneButton"
        onLeadingTapped: root.controller.closeFilter()
        onTrailingTapped: root.controller.applyFilter()
    }

    TextButton {
        id: reset

        objectName: "rosterFilterResetButton"
        anchors.top: bar.bottom
        anchors.topMargin: 16
        width: parent.width
        height: 44
        leftPadding: 16
        text: "Reset filter"
        font: Theme.font(Theme.body2, "regular")
        color: Theme.brandColor
        background: Rectangle {
            color: reset.down ? Theme.selectedRowColor : "white"
        }
        onClicked: root.form.askReset()
    }

    ListView {
        objectName: "rosterFilterList"
        anchors.top: reset.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: root.form
        delegate: Item {
            id: option

            required property int index
            required property int kind
            required property string title
            required property bool checked
            required property string icon

            readonly property bool isHeader: option.kind === RosterFilterForm.Header

            objectName: (option.isHeader ? "rosterFilterHeader " : "rosterFilterOption ") + option.title
            width: ListView.view.width
            height: option.isHeader ? 20 : 44

            Text {
                visible: option.isHeader
                x: 16
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 3
                text: option.title.toUpperCase()
                font: Theme.font(Theme.body4, "regular")
                color: Theme.sysColorOnSurfaceVariant
            }
            Rectangle {
                visible: !option.isHeader
                anchors.fill: parent
                color: optionTap.pressed ? Theme.selectedRowColor : "white"

                // A health-survey response shows its picture before its name.
                Image {
                    id: optionIcon

                    objectName: "rosterFilterIcon " + option.icon
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    visible: option.icon.length > 0
                    width: visible ? 22 : 0
                    height: 22
                    sourceSize.width: 44
                    sourceSize.height: 44
                    source: visible ? Theme.image(option.icon) : ""
                }
                Text {
                    x: optionIcon.visible ? optionIcon.x + optionIcon.width + 12 : 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: option.title
                    font: Theme.font(Theme.body2, "regular")
                    color: Theme.sysColorOnSurface
                }
                ThemeIcon {
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    visible: option.checked
                    size: 18
                    source: Theme.tinted(Theme.symbol("checkmark"), Theme.brandColor)
                }
                KVDivider {
                    anchors.bottom: parent.bottom
                    x: 16
                    width: parent.width - x
                }
                KVCheckRow {
                    id: optionTap

                    anchors.fill: parent
                    pressedColor: "transparent"
                    chosen: option.checked
                    text: option.title
                    onClicked: root.form.toggle(option.index)
                }
            }
        }
    }

    // "Reset the filter?" over the form.
    AlertView {
        presenter: root.form ? root.form.alerts : null
    }
}
