pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.Roster

// The manager's roster inside its front: the filter and "+" in the front's bar, the error bar of a failed
// load, the date header, the search field and the day's list; the note of a shift, the employee chooser
// of a new shift, the filter and the date picker open over it.
ModuleScreen {
    id: root

    required property RosterMasterListViewController controller

    objectName: "rosterModuleScreen"
    color: Theme.lightGrayBackgroundColor
    ViewLifecycle.controller: root.controller

    Binding {
        target: root.controller
        property: "revealFrontViewController"
        value: root.revealFrontViewController
    }

    rightBarItems: [
        RosterBarButton {
            objectName: "rosterFilterButton"
            enabled: root.controller.filterEnabled
            opacity: enabled ? 1 : 0
            image: Qt.resolvedUrl(root.controller.filterApplied ? "icons/roster-funnel-on.svg" : "icons/roster-funnel.svg")
            accessibleName: qsTranslate("Localizable", "Filter")
            onTapped: root.controller.openFilter()
        },
        RosterBarButton {
            objectName: "rosterAddShiftButton"
            visible: root.controller.canAddShift
            image: Qt.resolvedUrl("icons/roster-plus.svg")
            accessibleName: qsTranslate("Localizable", "Add Shift")
            onTapped: root.controller.addShift()
        }
    ]

    // Touches the screen's items leave alone stop here instead of reaching the side menu behind the front.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Column {
        id: top

        width: parent.width

        // "No Network Connection" over "Pull Down to Refresh" while the last load failed.
        Rectangle {
            objectName: "rosterErrorBar"
            width: parent.width
            height: root.controller.includeErrorNode ? 40 : 0
            visible: height > 0
            color: "#CC0000"

            Row {
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10

                ThemeIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    size: 20
                    source: Theme.tinted(Theme.symbol("exclamationmark.circle"), "white")
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter

                    Text {
                        objectName: "rosterErrorTitle"
                        text: qsTranslate("Localizable", "No Network Connection")
                        font: Theme.font(Theme.body2, "italic")
                        color: "white"
                    }
                    Text {
                        objectName: "rosterErrorAction"
                        text: qsTranslate("Localizable", "Pull Down to Refresh")
                        font: Theme.font(Theme.body3, "regular")
                        color: "#EFB0B2"
                    }
                }
            }
        }

        RosterDateHeader {
            width: parent.width
            controller: root.controller
            onCalendarRequested: datePicker.open()
        }

    }

    // The search field is the list's first row.
    RosterList {
        anchors.top: top.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        controller: root.controller
    }

    // Touches wait while a load runs, as the spinner says.
    Rectangle {
        objectName: "rosterLoadingCover"
        anchors.fill: parent
        color: Qt.rgba(1, 1, 1, 0.7)
        visible: root.controller.loading

        // The spinner stands on a card of its own, clear of the rows' texts beneath the veil.
        Rectangle {
            objectName: "rosterLoadingCard"
            anchors.centerIn: parent
            width: 76
            height: 76
            radius: 14
            color: "white"
            border.color: Theme.outlineVariantLight

            KVRefreshView {
                anchors.centerIn: parent
                progress: 0
                isSpining: true
            }
        }
        MouseArea {
            anchors.fill: parent
        }
    }

    // A press anywhere on the screen but the search field puts the keyboard away. Above everything, it
    // refuses the press, which goes on to whatever lies beneath as if this were not there.
    MouseArea {
        objectName: "rosterKeyboardDismissal"
        anchors.fill: parent
        z: 1
        onPressed: mouse => {
            mouse.accepted = false
            // The search field is a row of the list: found from the focus it holds while edited.
            let search = root.Window.activeFocusItem
            while (search && search.objectName !== "rosterSearchBar")
                search = search.parent
            if (search && !search.contains(mapToItem(search, mouse.x, mouse.y)))
                search.endEditing()
        }
    }

    SheetPopup {
        id: noteSheet

        isPad: root.controller.isPad
        visible: root.controller.shiftNote.noteShown
        onDismissed: root.controller.shiftNote.closeShiftNote()

        RosterShiftNotePage {
            anchors.fill: parent
            controller: root.controller.shiftNote
        }
    }

    // "Select an Employee", the shift form's chooser, made afresh each time it opens.
    SheetPopup {
        isPad: root.controller.isPad
        visible: root.controller.chooserShown
        onDismissed: root.controller.closeChooser()

        Loader {
            id: chooserLoader

            function load() {
                if (root.controller.employeeChooser)
                    chooserLoader.setSource("qrc:/qt/qml/Kelvaro/ShiftEditor/qml/ShiftEmployeeChooser.qml",
                        {chooser: root.controller.employeeChooser})
                else
                    chooserLoader.source = ""
            }

            anchors.fill: parent
            Component.onCompleted: chooserLoader.load()

            Connections {
                target: root.controller

                function onChooserChanged() {
                    chooserLoader.load()
                }
            }
        }
    }

    SheetPopup {
        isPad: root.controller.isPad
        visible: root.controller.filter.filterShown
        onDismissed: root.controller.filter.closeFilter()

        RosterFilterPage {
            anchors.fill: parent
            controller: root.controller.filter
        }
    }

    // The shift form, made afresh each time it opens.
    SheetPopup {
        isPad: root.controller.isPad
        visible: root.controller.shiftEditor !== null
        closePolicy: Popup.NoAutoClose

        Loader {
            id: shiftEditorLoader

            function load() {
                if (root.controller.shiftEditor)
                    shiftEditorLoader.setSource("qrc:/qt/qml/Kelvaro/ShiftEditor/qml/ShiftEditorPage.qml",
                        {editor: root.controller.shiftEditor, isPad: root.controller.isPad})
                else
                    shiftEditorLoader.source = ""
            }

            anchors.fill: parent
            Component.onCompleted: shiftEditorLoader.load()

            Connections {
                target: root.controller

                function onShiftEditorChanged() {
                    shiftEditorLoader.load()
                }
            }
        }
    }

    SheetPopup {
        id: datePicker

        isPad: root.controller.isPad
        width: isPad ? 400 : (parent ? parent.width : 0)
        height: isPad ? 470 : (parent ? parent.height : 0)
        onDismissed: close()

        onOpened: picker.date = root.controller.selectedDay()

        KVDatePicker {
            id: picker

            objectName: "rosterDatePicker"
            anchors.fill: parent
            isPad: root.controller.isPad
            onDismissRequested: datePicker.close()
            onDateWritten: date => {
                datePicker.close()
                root.controller.chooseDate(date)
            }
        }
    }
}
