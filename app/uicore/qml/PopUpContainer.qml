pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents
import Kelvaro.UICore

// The launch pop-ups: one step at a time (terms, preload messages, survey, punch edits), changing with a
// cross-fade. The host closes the container on `controller.finished`. The punch-edit step shows the
// host's `punchEditsPage`.
Rectangle {
    id: root

    required property PopUpViewController controller
    // Offscreen runs have no browser engine; the pages' logic is the controller's either way.
    property bool webContentEnabled: root.controller.webContentEnabled
    // A page for the punch-edit step in place of the one the app built.
    property Component punchEditsPage: null

    objectName: "popUpContainer"
    color: "white"
    ViewLifecycle.controller: root.controller

    readonly property int step: root.controller.currentStep

    Item {
        id: stage

        anchors.fill: parent

        // Terms and conditions
        StepPage {
            objectName: "termsPage"
            active: root.step === PopUpViewController.TermsAndConditions
            title: qsTranslate("Localizable", "Terms and Conditions")

            PageWeb {
                controller: root.controller
                contentEnabled: root.webContentEnabled && parent.visible
                Layout.fillWidth: true
                Layout.fillHeight: true
                objectName: "termsWebContent"
                address: root.controller.termsUrl
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.outlineVariantLight
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.margins: 16
                spacing: 12

                ActionButton {
                    filled: false
                    objectName: "declineButton"
                    Layout.fillWidth: true
                    text: qsTranslate("Localizable", "Decline")
                    enabled: !root.controller.busy
                    onClicked: root.controller.declinePressed()
                }
                ActionButton {
                    filled: true
                    objectName: "acceptButton"
                    Layout.fillWidth: true
                    text: qsTranslate("Localizable", "Accept")
                    enabled: !root.controller.busy
                    onClicked: root.controller.acceptPressed()
                }
            }
        }

        // Preload announcement card
        Item {
            objectName: "preloadCard"
            anchors.fill: parent
            visible: opacity > 0
            opacity: root.step === PopUpViewController.Preloads
                && root.controller.preloadPhase === PopUpViewController.Card ? 1 : 0
            Behavior on opacity {
                NumberAnimation {
                    duration: 1000
                }
            }

            Rectangle {
                anchors.fill: parent
                color: Theme.brandColor
                opacity: 0.08
            }
            Rectangle {
                id: card

                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 360)
                implicitHeight: cardColumn.implicitHeight + 48
                radius: 16
                color: "white"
                border.color: Theme.outlineVariantLight
                objectName: "preloadCardView"
                // Pops in when the step comes, shrinks away when the message is asked for.
                scale: parent.visible && root.controller.preloadPhase === PopUpViewController.Card ? 1 : 0.1
                Behavior on scale {
                    NumberAnimation {
                        duration: root.controller.preloadPhase === PopUpViewController.Card ? 500 : 250
                        easing.type: root.controller.preloadPhase === PopUpViewController.Card
                            ? Easing.OutBack : Easing.InQuad
                    }
                }

                ColumnLayout {
                    id: cardColumn

                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.margins: 24
                    spacing: 16

                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: 64
                        implicitHeight: 64
                        radius: 32
                        color: Theme.brandColor

                        Text {
                            anchors.centerIn: parent
                            text: "\u2709"
                            color: "white"
                            font.pixelSize: 30
                        }
                    }
                    Text {
                        objectName: "preloadCardTitle"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        textFormat: Text.PlainText
                        text: root.controller.cardTitle !== "" ? root.controller.cardTitle
                            : qsTranslate("Localizable", "You have new messages")
                        font: Theme.font(Theme.head3, "semibold")
                        color: Theme.sysColorOnSurface
                        wrapMode: Text.WordWrap
                    }
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: root.controller.cardTitle !== ""
                            ? qsTranslate("Localizable", "Please read it before you go on.")
                            : qsTranslate("Localizable", "Please read them before you go on.")
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        font: Theme.font(Theme.body2, "regular")
                        color: Theme.sysColorOnSurface
                        wrapMode: Text.WordWrap
                    }
                    ActionButton {
                        filled: true
                        objectName: "viewMessageButton"
                        Layout.fillWidth: true
                        text: qsTranslate("Localizable", "View Message")
                        onClicked: root.controller.viewMessagePressed()
                    }
                }
            }
        }

        // Preload message page
        StepPage {
            objectName: "preloadMessagePage"
            active: root.step === PopUpViewController.Preloads
                && root.controller.preloadPhase === PopUpViewController.Message
            title: root.controller.messageTitle
            closeVisible: root.controller.closeVisible
            placeholder: root.controller.closeVisible
                ? qsTranslate("Localizable", "This page could not be loaded. You can close it and come back to it later.")
                : ""
            onCloseTapped: root.controller.closePressed()

            // The page engine has no pull gesture: the refresh keys load the message again.
            Shortcut {
                sequences: ["F5", "Ctrl+R"]
                enabled: root.step === PopUpViewController.Preloads
                    && root.controller.preloadPhase === PopUpViewController.Message
                onActivated: root.controller.refreshPage()
            }

            PageWeb {
                controller: root.controller
                contentEnabled: root.webContentEnabled && parent.visible
                Layout.fillWidth: true
                Layout.fillHeight: true
                objectName: "preloadWebContent"
                address: root.controller.pageUrl
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.outlineVariantLight
                visible: root.controller.doneVisible || root.controller.nextVisible
            }
            ActionButton {
                filled: true
                objectName: "preloadDoneButton"
                Layout.fillWidth: true
                Layout.margins: 16
                visible: root.controller.doneVisible
                enabled: root.controller.buttonsEnabled && !root.controller.busy
                text: qsTranslate("Localizable", "Done")
                onClicked: root.controller.donePressed()
            }
            ActionButton {
                filled: true
                objectName: "preloadNextButton"
                Layout.fillWidth: true
                Layout.margins: 16
                visible: root.controller.nextVisible
                enabled: root.controller.buttonsEnabled && !root.controller.busy
                text: qsTranslate("Localizable", "Next")
                onClicked: root.controller.nextPressed()
            }
        }

        // Survey
        StepPage {
            objectName: "surveyPage"
            active: root.step === PopUpViewController.Survey
            title: qsTranslate("Localizable", "Survey")
            closeVisible: root.controller.closeVisible
            placeholder: root.controller.closeVisible
                ? qsTranslate("Localizable", "This page could not be loaded. You can close it and come back to it later.")
                : ""
            onCloseTapped: root.controller.closePressed()

            PageWeb {
                controller: root.controller
                contentEnabled: root.webContentEnabled && parent.visible
                Layout.fillWidth: true
                Layout.fillHeight: true
                objectName: "surveyWebContent"
                address: root.controller.pageUrl
            }
        }

        // Punch edits
        Loader {
            id: punchEdits

            objectName: "punchEditsStep"
            anchors.fill: parent
            active: root.step === PopUpViewController.PunchEdits
            sourceComponent: root.punchEditsPage

            function reload() {
                if (root.punchEditsPage !== null || !punchEdits.active)
                    return
                if (String(root.controller.punchEditsPage) === "")
                    punchEdits.source = ""
                else
                    punchEdits.setSource(root.controller.punchEditsPage, root.controller.punchEditsProperties)
            }

            onActiveChanged: punchEdits.reload()
            Component.onCompleted: punchEdits.reload()
        }
    }

    Basic.BusyIndicator {
        objectName: "popUpBusyIndicator"
        anchors.centerIn: parent
        running: root.controller.busy
        visible: running
    }

    // A full-width action of a step: filled for the way forward, outlined for the other.
    component ActionButton: PlainButton {
        id: action

        property bool filled: true

        implicitHeight: 44
        opacity: action.enabled ? 1 : 0.5

        background: Rectangle {
            radius: 8
            color: action.filled ? (action.down ? Qt.darker(Theme.brandColor, 1.15) : Theme.brandColor) : "white"
            border.width: action.visualFocus ? 3 : action.filled ? 0 : 1
            border.color: action.visualFocus && action.filled ? Qt.darker(Theme.brandColor, 1.4) : Theme.brandColor
        }
        contentItem: Text {
            text: action.text
            font: Theme.font(Theme.body2, "semibold")
            color: action.filled ? "white" : Theme.brandColor
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    // One step's page: a title bar (with the way out when the step offers one) over its content.
    component StepPage: Item {
        id: page

        property bool active: false
        property string title
        property bool closeVisible: false
        property string placeholder
        default property alias content: column.data

        signal closeTapped()

        anchors.fill: parent
        visible: opacity > 0
        opacity: page.active ? 1 : 0
        Behavior on opacity {
            NumberAnimation {
                duration: 1000
            }
        }

        Rectangle {
            id: titleBar

            width: parent.width
            height: 52
            color: Theme.brandColor

            Text {
                objectName: page.objectName + "Title"
                anchors.centerIn: parent
                width: parent.width - 120
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: page.title
                Accessible.role: Accessible.Heading
                Accessible.name: text
                font: Theme.font(Theme.body1, "semibold")
                color: "white"
            }
            BarButton {
                objectName: page.objectName + "CloseButton"
                anchors.right: parent.right
                anchors.rightMargin: 4
                height: parent.height
                visible: page.closeVisible
                text: qsTranslate("Localizable", "Close")
                font: Theme.font(Theme.body2, "semibold")
                onClicked: page.closeTapped()
            }
        }
        Text {
            objectName: page.objectName + "Placeholder"
            anchors.centerIn: parent
            width: parent.width - 64
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            visible: page.placeholder !== ""
            text: page.placeholder
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            font: Theme.font(Theme.body2, "regular")
            color: Qt.rgba(0.4, 0.4, 0.4, 1)
        }
        ColumnLayout {
            id: column

            anchors.top: titleBar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            spacing: 0
        }
    }

    // A web page of a step. Until the page has drawn (and where no browser engine runs) the area says
    // what the page is doing rather than staying blank.
    component PageWeb: Item {
        id: web

        property url address
        required property PopUpViewController controller
        required property bool contentEnabled

        onAddressChanged: {
            const view = webLoader.item as PopUpWebContent
            if (view)
                view.url = web.address
        }

        Loader {
            id: webLoader

            anchors.fill: parent
            active: web.contentEnabled && String(web.address) !== ""
            source: "PopUpWebContent.qml"
            onLoaded: {
                const view = webLoader.item as PopUpWebContent
                view.decide = function(address, userInitiated) {
                    return web.controller.decidePolicy(address, userInitiated)
                }
                view.started.connect(web.controller.pageStarted)
                view.finished.connect(web.controller.pageFinished)
                view.failed.connect(web.controller.pageFailed)
                view.url = web.address
            }
        }

        Rectangle {
            objectName: web.objectName + "State"
            anchors.fill: parent
            color: "white"
            visible: web.controller.pageState === PopUpViewController.Loading
                || (web.controller.pageState === PopUpViewController.Failed && !web.controller.closeVisible)

            Column {
                anchors.centerIn: parent
                width: parent.width - 64
                spacing: 14

                Basic.BusyIndicator {
                    anchors.horizontalCenter: parent.horizontalCenter
                    implicitWidth: 40
                    implicitHeight: 40
                    running: web.controller.pageState === PopUpViewController.Loading
                    visible: running
                    palette.dark: Theme.brandColor
                }
                Text {
                    objectName: web.objectName + "StateText"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: web.controller.pageState === PopUpViewController.Loading
                        ? qsTranslate("Localizable", "Loading the page…")
                        : qsTranslate("Localizable", "This page could not be loaded.")
                    font: Theme.font(Theme.body2, "regular")
                    color: Qt.rgba(0.4, 0.4, 0.4, 1)
                }
            }
        }
    }
}
