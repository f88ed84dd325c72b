pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.MySchedule

// The Everyone Else tab: who works the day, then who is off, each with the contacts the user may see.
Column {
    id: root

    required property MyScheduleEveryoneElseViewModel viewModel

    objectName: "dayDetailsEveryoneElse"
    spacing: 12

    component SectionTitle: Text {
        color: Theme.sysColorOnSurface
        font: Theme.font(Theme.body1, "medium")
    }

    component CoworkerRow: ContainerCard {
        id: row

        required property string name
        required property string detail
        required property string dayPart
        required property string status
        required property string contact

        width: root.width
        shadowed: false

        Column {
            width: row.width - 2 * row.padding
            spacing: 4

            Row {
                width: parent.width
                spacing: 8

                Text {
                    width: parent.width - (dayPartLabel.visible ? dayPartLabel.width + 8 : 0)
                    text: row.name
                    elide: Text.ElideRight
                    color: Theme.sysColorOnSurface
                    font: Theme.font(Theme.body1, "medium")
                }
                Text {
                    id: dayPartLabel

                    visible: text.length > 0
                    text: row.dayPart
                    color: Theme.sysColorOnSurfaceVariantLow
                    font: Theme.font(Theme.body3, "regular", 0.4)
                }
            }
            Text {
                width: parent.width
                visible: text.length > 0
                text: row.detail
                wrapMode: Text.Wrap
                color: Theme.sysColorOnSurfaceVariant
                font: Theme.font(Theme.body2, "regular", 0.25)
            }
            Text {
                visible: text.length > 0
                text: row.status
                color: Theme.sysColorOnSurfaceVariant
                font: Theme.font(Theme.body3, "medium", 0.4)
            }
            Text {
                width: parent.width
                visible: text.length > 0
                text: row.contact
                elide: Text.ElideRight
                color: Theme.sysColorPrimary
                font: Theme.font(Theme.body3, "regular", 0.4)
            }
        }
    }

    SectionTitle {
        text: qsTr("Working")
    }
    Text {
        visible: workingRows.count === 0 && !root.viewModel.loading
        text: qsTr("Nobody else works this day.")
        color: Theme.sysColorOnSurfaceVariantLow
        font: Theme.font(Theme.body2, "regular")
    }
    Repeater {
        id: workingRows

        objectName: "dayDetailsWorkingRows"
        model: root.viewModel.working

        delegate: CoworkerRow {}
    }
    Item {
        width: 1
        height: 8
    }
    SectionTitle {
        text: qsTr("Not Working")
    }
    Repeater {
        objectName: "dayDetailsNotWorkingRows"
        model: root.viewModel.notWorking

        delegate: CoworkerRow {}
    }
}
