import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// A stand-in module screen for the shell tests: a week of shifts drawn with the kit's theme. It is
// loaded from a plain resource, not from a compiled module, and Qt 6.4 cannot then create the list's
// delegates of a document with bound components: no ComponentBehavior pragma here.
ModuleScreen {
    id: root

    objectName: "demoSchedule"
    color: Theme.sysColorSurfaceContainerLow
    ViewLifecycle.controller: moduleController

    KVModuleViewController {
        id: moduleController

        revealFrontViewController: root.revealFrontViewController
        moduleTitle: qsTr("My Schedule")
    }

    ListView {
        id: list

        anchors.fill: parent
        anchors.margins: Theme.containerPadding
        spacing: Theme.smallContainerPadding
        clip: true
        model: [
            { day: "Monday, May 6", time: "8:00 AM – 4:30 PM", job: "Cashier", place: "Front End" },
            { day: "Tuesday, May 7", time: "12:00 PM – 8:00 PM", job: "Stocker", place: "Aisle 4–9" },
            { day: "Thursday, May 9", time: "6:00 AM – 2:00 PM", job: "Bakery Associate", place: "Bakery" },
            { day: "Saturday, May 11", time: "9:00 AM – 5:30 PM", job: "Cashier", place: "Front End" }
        ]

        header: Column {
            width: list.width
            bottomPadding: Theme.containerPadding
            spacing: 4

            Text {
                text: qsTr("This week")
                font: Theme.font(Theme.head3, "semibold")
                color: Theme.sysColorOnSurface
            }
            Text {
                text: qsTr("4 shifts · 32.5 hours")
                font: Theme.font(Theme.body2, "regular")
                color: Theme.sysColorOnSurfaceVariantLow
            }
        }

        delegate: Rectangle {
            id: card

            required property var modelData

            width: list.width
            height: column.implicitHeight + 2 * Theme.containerPadding
            radius: Theme.containerRadius
            color: "white"
            border.color: Theme.outlineVariantLight

            Column {
                id: column

                x: Theme.containerPadding
                y: Theme.containerPadding
                width: parent.width - 2 * Theme.containerPadding
                spacing: 6

                Text {
                    text: card.modelData.day
                    font: Theme.font(Theme.body3, "semibold")
                    color: Theme.sysColorPrimary
                }
                Text {
                    text: card.modelData.time
                    font: Theme.font(Theme.body1, "semibold")
                    color: Theme.sysColorOnSurface
                }
                Row {
                    spacing: 6
                    ThemeIcon {
                        size: Theme.smallIconSize
                        source: Theme.tinted(Theme.kvSymbol("locationOn"), Theme.sysColorOnSurfaceVariantLow)
                    }
                    Text {
                        text: card.modelData.job + " · " + card.modelData.place
                        font: Theme.font(Theme.body2, "regular")
                        color: Theme.sysColorOnSurfaceVariant
                    }
                }
            }
        }

        footer: Item {
            width: list.width
            height: 72

            StyledButton {
                anchors.centerIn: parent
                text: qsTr("Find open shifts")
                buttonStyle: HighEmphasisButtonStyle {}
            }
        }
    }
}
