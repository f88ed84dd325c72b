pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kelvaro.UIComponents

// Shows the alert on screen of an AlertPresenter over the whole window, above every sheet and pop-up
// (an alert raised while a sheet is open belongs over it, whoever raised it). Touches below are blocked
// while it shows. It shows only while the place it is declared in shows, and one view shows a presenter
// that several views share (see AlertLayers).
Item {
    id: root

    required property AlertPresenter presenter
    readonly property bool shown: root.presenter !== null && root.presenter.visible
    // The presenter has an alert and this view's place is on screen.
    readonly property bool wanted: root.shown && root.visible

    objectName: "alertViewHost"
    anchors.fill: parent

    onWantedChanged: AlertLayers.want(layer, root.presenter, root.wanted)
    onPresenterChanged: AlertLayers.want(layer, root.presenter, root.wanted)
    Component.onCompleted: AlertLayers.want(layer, root.presenter, root.wanted)

    // What the alert covers (everything else of the window, the sheets and pop-ups among it) takes no
    // touch while an alert shows: Qt Quick hands a press the alert took on to the pointer handlers beneath
    // it. Each covered item gets one binding of its `enabled` to false, which gives back its own binding
    // once no alert shows.
    function coverSiblings() {
        if (!layer.visible || !layer.parent)
            return
        const covered = layer.parent.children
        for (let i = 0; i < covered.length; ++i) {
            const sibling = covered[i]
            if (sibling === layer || sibling.objectName === "alertView" || !AlertLayers.claimCover(sibling, layer))
                continue
            disabler.createObject(layer, {target: sibling})
        }
    }

    Component {
        id: disabler

        Binding {
            property: "enabled"
            value: false
            when: AlertLayers.showing > 0
            restoreMode: Binding.RestoreBindingOrValue
        }
    }

    Connections {
        target: AlertLayers

        function onCoversReleased() {
            root.coverSiblings()
        }
    }

    // The window's top layer: above the overlay that holds the sheets and pop-ups.
    Item {
        id: layer

        objectName: "alertView"
        parent: root.Window.contentItem ? root.Window.contentItem : root
        anchors.fill: parent
        z: T.Overlay.overlay ? T.Overlay.overlay.z + 1 : 1000
        visible: root.wanted && AlertLayers.revision >= 0 && AlertLayers.owner(root.presenter) === layer
        onVisibleChanged: {
            AlertLayers.setShowing(layer, layer.visible)
            root.coverSiblings()
        }

        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.3)

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                onWheel: wheel => wheel.accepted = true
            }
        }

        Rectangle {
            id: card

            objectName: root.presenter && root.presenter.accessibilityIdentifier !== ""
                ? root.presenter.accessibilityIdentifier : "alertCard"
            Accessible.role: Accessible.AlertMessage
            Accessible.name: root.presenter ? root.presenter.title : ""
            anchors.centerIn: parent
            width: Math.min(270, layer.width - 40)
            height: body.height + buttons.height
            radius: 14
            color: "#F7F8F8"
            clip: true

            Column {
                id: body

                width: parent.width
                topPadding: 20
                bottomPadding: 20
                leftPadding: 16
                rightPadding: 16
                spacing: 4

                Text {
                    objectName: "alertTitle"
                    width: body.width - body.leftPadding - body.rightPadding
                    text: root.presenter ? root.presenter.title : ""
                    visible: text !== ""
                    font: Theme.font(Theme.head4, "semibold")
                    color: Theme.sysColorOnSurface
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                Text {
                    objectName: "alertMessage"
                    width: body.width - body.leftPadding - body.rightPadding
                    text: root.presenter ? root.presenter.message : ""
                    visible: text !== ""
                    font: Theme.font(Theme.body2, "regular")
                    color: Theme.sysColorOnSurface
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            // Two buttons side by side when both titles fit, more stacked, as alerts do.
            Grid {
                id: buttons

                readonly property int count: root.presenter ? root.presenter.buttonTitles.length : 0
                readonly property bool sideBySide: count === 2
                    && Math.max(firstTitle.advanceWidth, secondTitle.advanceWidth) <= width / 2 - 16

                anchors.top: body.bottom
                width: parent.width
                columns: sideBySide ? 2 : 1

                // The wider weight of a button title, so a title that fits is never cut.
                TextMetrics {
                    id: firstTitle

                    font: Theme.font(Theme.head4, "semibold")
                    text: buttons.count === 2 ? root.presenter.buttonTitles[0] : ""
                }
                TextMetrics {
                    id: secondTitle

                    font: Theme.font(Theme.head4, "semibold")
                    text: buttons.count === 2 ? root.presenter.buttonTitles[1] : ""
                }

                Repeater {
                    model: root.presenter ? root.presenter.buttonTitles : []

                    delegate: PlainButton {
                        id: buttonCell

                        required property int index
                        required property string modelData
                        // A presenter may give fewer styles than titles, and none while it is torn down.
                        readonly property int buttonStyle: root.presenter?.buttonStyles[index] ?? AlertPresenter.DefaultStyle

                        objectName: "alertButton_" + index
                        width: buttons.columns === 2 ? buttons.width / 2 : buttons.width
                        height: 44
                        text: buttonCell.modelData
                        onClicked: root.presenter.trigger(buttonCell.index)

                        Rectangle {
                            anchors.fill: parent
                            color: buttonCell.down ? Qt.rgba(0, 0, 0, 0.06) : "transparent"
                        }
                        Rectangle {
                            width: parent.width
                            height: 1
                            color: Theme.outlineVariantLight
                        }
                        Rectangle {
                            visible: buttons.columns === 2 && buttonCell.index === 1
                            width: 1
                            height: parent.height
                            color: Theme.outlineVariantLight
                        }
                        Text {
                            anchors.centerIn: parent
                            width: parent.width - 16
                            text: buttonCell.modelData
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignHCenter
                            font: Theme.font(Theme.head4, buttonCell.buttonStyle === AlertPresenter.CancelStyle ? "semibold" : "regular")
                            color: buttonCell.buttonStyle === AlertPresenter.DestructiveStyle ? Theme.redTextColor : root.presenter.tintColor
                        }
                    }
                }
            }
        }
    }
}
