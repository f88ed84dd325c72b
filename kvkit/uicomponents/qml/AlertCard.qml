pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The card of an AlertView: the alert's title, message and buttons. A file of its own so the view makes
// it when its first alert shows: its title's face is one no other text of the first screen takes.
Rectangle {
    id: root

    // The view it belongs to and the area it is centred in.
    required property AlertView view
    required property Item area
    // The alert it shows; none while the view is torn down.
    readonly property AlertPresenter presenter: root.view ? root.view.presenter : null

    objectName: root.presenter && root.presenter.accessibilityIdentifier !== ""
        ? root.presenter.accessibilityIdentifier : "alertCard"
    Accessible.role: Accessible.AlertMessage
    Accessible.name: root.presenter ? root.presenter.title : ""
    width: Math.min(270, root.area.width - 40)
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

                readonly property string identifier: root.presenter?.buttonIdentifiers[index] ?? ""

                objectName: buttonCell.identifier !== "" ? buttonCell.identifier : "alertButton_" + index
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
