pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents
import Kelvaro.UICore
import Kelvaro.Contacts
import Kelvaro.Messages

// The store's staff: a search over the list in sections by letter with their index at the side, pulled
// down to reload; the person's details with call, text, e-mail and message beside the list on tablets and
// over it on phones; the messaging terms and the compose screen as sheets.
ModuleScreen {
    id: root

    required property StaffViewController controller

    objectName: "staffModuleScreen"
    color: "white"
    ViewLifecycle.controller: root.controller

    Binding {
        target: root.controller
        property: "revealFrontViewController"
        value: root.revealFrontViewController
    }
    // A tablet's list gestures move the detail beside it.
    Binding {
        target: root.controller
        property: "masterDetailContainer"
        value: root.controller.isPad ? masterDetail.revealViewController : null
    }

    // Touches the screen's items leave alone stop here instead of reaching the side menu behind the front.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    // A tablet's list beside the detail, which slides aside as the list widens and back when either is tapped.
    MasterDetailContainer {
        id: masterDetail

        objectName: "staffMasterDetail"
        anchors.fill: parent
        visible: root.controller.isPad
        onMasterTapped: root.controller.masterViewTapped()
        onDetailTapped: root.controller.detailTapped()
    }

    Item {
        id: listPane

        parent: root.controller.isPad ? masterDetail.masterArea : root
        width: parent.width
        height: parent.height
        // On a phone the detail covers the list and only the page in front takes touches.
        visible: root.controller.isPad || !root.controller.detailOpen

        Column {
            id: searchArea

            width: parent.width
            topPadding: 10

            SearchBar {
                id: search

                objectName: "staffSearch"
                width: parent.width
                placeholder: qsTranslate("Localizable", "Search")
                // The keyboard's Search key: the list as filtered, the keyboard down.
                returnEndsEditing: true
                text: root.controller.searchText
                onTextEdited: text => root.controller.setSearchText(text)
                onEditingChanged: editing => {
                    if (editing)
                        root.controller.beginSearch()
                }
                onCancelled: root.controller.cancelSearch()
            }
            KVDivider {
                width: parent.width
                color: Theme.outlineVariantLight
            }
        }

        Connections {
            target: root.controller

            function onSearchEnded() {
                search.endEditing()
            }
        }

        // Data not fresh: the module's banner with the last update's date (a tablet shows the front's).
        LoadDataErrorBanner {
            id: problem

            objectName: "staffLoadDataErrorBanner"
            anchors.top: searchArea.bottom
            width: parent.width
            height: root.controller.isPad ? 0 : banner.height
            banner: root.controller.loadDataErrorView
        }

        ListView {
            id: list

            objectName: "StaffTableView"
            anchors.top: problem.bottom
            anchors.bottom: parent.bottom
            width: parent.width - (letterIndex.visible ? 22 : 0)
            clip: true
            model: root.controller.rows
            boundsBehavior: Flickable.DragOverBounds
            // A tablet's list widens as a finger starts to scroll it.
            onDraggingChanged: {
                if (list.dragging)
                    root.controller.scrollViewWillBeginDragging()
            }
            delegate: Rectangle {
                id: rowItem

                required property staffRow row
                // The shared cells' selected background: drawn under the lines while the person is open.
                readonly property bool selected: !rowItem.row.isHeader && rowItem.row.selected
                property Item selectedBackgroundView: null

                objectName: rowItem.row.isHeader ? "staffSection_" + rowItem.row.title : "staffRow_" + rowItem.row.contactId
                width: ListView.view.width
                height: rowItem.row.isHeader ? 27 : 60
                // A person's white lies under the selected background, as in the shared cells.
                color: rowItem.row.isHeader ? Theme.lightGrayBackgroundColor : "transparent"
                Component.onCompleted: KVTableViewCell.kvSelectedBackgroundColor(rowItem, Theme.selectedRowColor)

                Rectangle {
                    anchors.fill: parent
                    z: -2
                    visible: !rowItem.row.isHeader
                    color: "white"
                }

                // A person's row opens the person: a kit row under the row's lines, so a keyboard and a
                // screen reader open it too. A section's header is only read.
                KVRowButton {
                    anchors.fill: parent
                    visible: !rowItem.row.isHeader
                    text: rowItem.row.detail.length > 0 ? rowItem.row.title + ", " + rowItem.row.detail
                                                        : rowItem.row.title
                    Accessible.selected: rowItem.row.selected
                    onClicked: root.controller.tapPerson(rowItem.row.contactId)
                }

                Text {
                    visible: rowItem.row.isHeader
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: rowItem.row.title
                    color: Theme.lightTextColor
                    font: Theme.font(Theme.body3, "semibold")
                }
                StaffAvatar {
                    id: avatar

                    objectName: "staffPhoto_" + rowItem.row.contactId
                    visible: !rowItem.row.isHeader
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: 38
                    photo: rowItem.row.photo
                    photos: root.controller.photos
                    onPhotoUnreachable: message => root.controller.photoUnreachable(message)
                }
                Column {
                    visible: !rowItem.row.isHeader
                    anchors.left: avatar.right
                    anchors.leftMargin: 10
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter

                    Text {
                        width: parent.width
                        text: rowItem.row.title
                        elide: Text.ElideRight
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.body2, "semibold")
                    }
                    Text {
                        visible: text.length > 0
                        width: parent.width
                        text: rowItem.row.detail
                        elide: Text.ElideRight
                        color: Theme.lightTextColor
                        font: Theme.font(Theme.body4, "regular")
                    }
                }
                KVDivider {
                    visible: !rowItem.row.isHeader
                    anchors.bottom: parent.bottom
                    x: 20
                    width: parent.width - 20
                    color: Theme.outlineVariantLight
                }
            }

            // Pulled as the older lists are, the arrow and the last update in the gap above: let go 60 points
            // down, the people again from the server.
            KVRefreshControlView {
                flickable: list
                updatedDate: root.controller.lastUpdated
                onRefresh: root.controller.reload()
            }

            ScrollIndicator.vertical: ScrollIndicator {}
        }

        // A failed load says so in the banner and keeps what it had: an empty list then is no empty store.
        Text {
            objectName: "staffEmpty"
            visible: root.controller.loaded && list.count === 0
                     && (root.controller.inSearch || !root.controller.request.hasError)
            anchors.centerIn: list
            text: root.controller.inSearch ? qsTranslate("Localizable", "No Results")
                                           : qsTranslate("Localizable", "No staff to show")
            color: Theme.lightTextColor
            font: Theme.font(Theme.body1, "regular")
        }

        Column {
            id: letterIndex

            objectName: "staffIndex"
            visible: root.controller.sectionIndex.length > 1
            anchors.right: parent.right
            anchors.verticalCenter: list.verticalCenter
            width: 22

            Repeater {
                model: root.controller.sectionIndex

                delegate: TextButton {
                    id: letter

                    required property string modelData

                    objectName: "staffIndex_" + letter.modelData
                    // The empty first title of a load not yet counted as done is no letter to read.
                    Accessible.ignored: letter.modelData.length === 0
                    width: 22
                    horizontalAlignment: Text.AlignHCenter
                    text: letter.modelData
                    color: Theme.blueTextColor
                    font: Theme.font(Theme.body4, "semibold")
                    onClicked: list.positionViewAtIndex(root.controller.rowForSection(letter.modelData), ListView.Beginning)
                }
            }
        }
    }

    Rectangle {
        parent: masterDetail.detailArea
        visible: root.controller.isPad
        width: 1
        height: parent.height
        color: Theme.outlineVariantLight
    }

    // The person: photo (the grey avatar without one), name and schedules, then one row per action. A tablet's
    // detail stays blank until the first person is chosen, then fades in.
    Rectangle {
        id: detail

        objectName: "stafListfDetailView"
        parent: root.controller.isPad ? masterDetail.detailArea : root
        x: root.controller.isPad ? 1 : 0
        width: parent.width - x
        height: parent.height
        opacity: root.controller.detailOpen ? 1 : 0
        visible: opacity > 0
        color: Theme.lightGrayBackgroundColor

        Behavior on opacity {
            enabled: root.controller.isPad

            NumberAnimation {
                duration: 200
            }
        }

        Rectangle {
            id: detailBar

            visible: !root.controller.isPad
            width: parent.width
            height: visible ? 44 : 0
            color: "white"

            KVButton {
                objectName: "staffDetailBack"
                anchors.left: parent.left
                anchors.leftMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                flat: true
                text: qsTranslate("Localizable", "‹ Staff")
                // Read without the arrow.
                Accessible.name: qsTranslate("Localizable", "Staff")
                palette.buttonText: Theme.kvBlueBrandColor
                font: Theme.font(Theme.body2, "medium")
                onClicked: root.controller.closeDetail()
            }
        }

        Column {
            anchors.top: detailBar.bottom
            anchors.topMargin: 12
            width: parent.width

            Rectangle {
                width: parent.width
                height: 108
                color: "white"

                // A real photo opens full screen; the grey avatar opens nothing.
                KVRowButton {
                    objectName: "staffDetailPhotoRow"
                    anchors.fill: parent
                    enabled: bigAvatar.showsPhoto
                    color: "white"
                    text: root.controller.detailName
                    onClicked: root.controller.openPhoto()
                }

                StaffAvatar {
                    id: bigAvatar

                    objectName: "staffDetailPhoto"
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: 72
                    photo: root.controller.detailPhoto
                    photos: root.controller.photos
                    onPhotoUnreachable: message => root.controller.photoUnreachable(message)
                }
                Column {
                    anchors.left: bigAvatar.right
                    anchors.leftMargin: 14
                    anchors.right: parent.right
                    anchors.rightMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2

                    Text {
                        objectName: "staffDetailName"
                        width: parent.width
                        text: root.controller.detailName
                        elide: Text.ElideRight
                        color: Theme.darkTextColor
                        font: Theme.font(Theme.head4, "medium")
                    }
                    Text {
                        objectName: "staffDetailSchedules"
                        width: parent.width
                        text: root.controller.detailSchedules
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: Theme.lightTextColor
                        font: Theme.font(Theme.body2, "regular")
                    }
                }
            }

            Repeater {
                model: root.controller.canMessage ? 4 : 3

                delegate: KVRowButton {
                    id: action

                    required property int index

                    readonly property bool usable: action.index === StaffViewController.Message
                                                   || (action.index === StaffViewController.Email ? root.controller.canEmail
                                                                                                  : root.controller.canCall)
                    readonly property string title: [qsTranslate("Localizable", "Call"),
                        qsTranslate("Localizable", "SendSMS"), qsTranslate("Localizable", "SendEmail"),
                        qsTranslate("Localizable", "SendMessage")][action.index]
                    readonly property string value: action.index === StaffViewController.Email ? root.controller.emailText
                        : action.index === StaffViewController.Message ? "" : root.controller.phoneText
                    // The action's picture in the brand colour, or its grey form when the person has no number
                    // or address for it.
                    readonly property string iconName: action.usable
                        ? ["phone-template", "sms-template", "message-template", "kv-logo-template"][action.index]
                        : ["ios7-icon-phone-disabled", "ios7-icon-sms-disabled", "ios7-icon-message-disabled", ""][action.index]

                    objectName: "staffAction " + action.index
                    width: parent.width
                    height: 44
                    color: "white"
                    pressedColor: action.usable ? Theme.selectedRowColor : "white"
                    text: action.value.length > 0 ? action.title + ", " + action.value : action.title
                    onClicked: root.controller.act(action.index)

                    ThemeIcon {
                        id: actionIcon

                        objectName: "staffActionIcon " + action.index
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        size: 24
                        source: Qt.resolvedUrl("../icons/" + action.iconName + ".svg")
                    }
                    Text {
                        anchors.left: actionIcon.right
                        anchors.leftMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: action.title
                        color: action.usable ? Theme.darkTextColor : Theme.disabledTextColor
                        font: Theme.font(Theme.body2, "medium")
                    }
                    Text {
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width * 0.55
                        horizontalAlignment: Text.AlignRight
                        elide: Text.ElideRight
                        text: action.value
                        color: action.usable ? Theme.lightTextColor : Theme.disabledTextColor
                        font: Theme.font(Theme.body3, "regular")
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
    }

    // The open person's photo full screen, under the person's name, until Done.
    SheetPopup {
        isPad: root.controller.isPad
        closePolicy: Popup.NoAutoClose
        visible: root.controller.photoViewer !== null

        Repeater {
            model: root.controller.photoViewer !== null ? 1 : 0

            delegate: ImageViewerPage {
                anchors.fill: parent
                controller: root.controller.photoViewer
            }
        }
    }

    // The first message: the terms of use, accepted once.
    SheetPopup {
        isPad: root.controller.isPad
        closePolicy: Popup.NoAutoClose
        visible: root.controller.termsShown

        // Made only when the terms are asked for.
        Repeater {
            model: root.controller.termsShown ? 1 : 0

            delegate: MessagingTermsPage {
                anchors.fill: parent
                onAccepted: root.controller.acceptTerms()
                onDeclined: root.controller.declineTerms()
            }
        }
    }

    // The message to the person: the message centre's compose screen, made afresh for each message.
    SheetPopup {
        isPad: root.controller.isPad
        // A draft is closed only by its own Cancel or a send.
        closePolicy: Popup.NoAutoClose
        visible: root.controller.compose !== null

        Loader {
            id: composeLoader

            anchors.fill: parent
        }
        Connections {
            target: root.controller

            function onMessageChanged() {
                if (root.controller.compose !== null && composeLoader.status === Loader.Null)
                    composeLoader.setSource("qrc:/qt/qml/Kelvaro/Messages/qml/MessageComposePage.qml",
                                            { compose: root.controller.compose })
                else if (root.controller.compose === null)
                    composeLoader.source = ""
            }
        }
    }

    AlertView {
        presenter: root.controller.alerts
    }
}
