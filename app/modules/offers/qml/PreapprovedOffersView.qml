pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Kelvaro.UIComponents
import Kelvaro.Offers

// The pre-approved offers, presented after start-up: the banner, the offers by store day as cards and
// "Dismiss". Each answer is confirmed by a toast; the screen closes once no card is left.
Rectangle {
    id: root

    required property PreapprovedOffersViewModel viewModel
    required property OfferedShiftsPresenter presenter
    // The height a confirmation toast needs.
    property real toastHeight: 52

    objectName: "preapprovedOffersView"
    color: Theme.sysColorSurfaceBright

    // Where a toast for a card that is not the last one goes: below the button when there is room, else
    // above it. The toast is drawn over the whole window (a tablet's sheet sits in its middle).
    function toastOffset(): real {
        if (dismissButton.height <= 0 || !root.Window.window)
            return 0;
        const windowHeight = root.Window.window.height;
        const top = dismissButton.mapToItem(null, 0, 0).y;
        const below = windowHeight - (top + dismissButton.height);
        if (root.toastHeight + 24 < below)
            return 16;
        return windowHeight - top + 8;
    }

    // The title of the day an offer's row is listed under: the nearest title row above it.
    // (Each row of the model is its one role, "row", the first after the user roles.)
    function dayTitleOf(index: int): string {
        const rows = root.viewModel.rows;
        for (let at = Math.min(index, rows.rowCount() - 1); at >= 0; --at) {
            const row = rows.data(rows.index(at, 0), Qt.UserRole + 1);
            if (row && row.isHeader)
                return row.title;
        }
        return "";
    }

    Component.onCompleted: root.viewModel.fetchData()

    ToastMessagePresenter {
        id: toast

        duration: 1.5
        textColor: Theme.sysColorInverseOnSurface
        backgroundColor: Theme.sysColorInverseSurface
    }

    Connections {
        target: root.viewModel
        function onOfferAnswered(accepted: bool) {
            const text = accepted ? qsTranslate("Localizable", "Pre-approved offer was accepted")
                                  : qsTranslate("Localizable", "Pre-approved offer was declined");
            if (root.viewModel.isEmptyOffers) {
                toast.show(text, 24);
                root.presenter.dissmis();
            } else {
                toast.show(text, root.toastOffset());
            }
        }
    }

    SheetNavigationBar {
        id: bar

        width: parent.width
        title: qsTranslate("Localizable", "Pre-approved Offers")
        leadingTitle: ""
    }

    Rectangle {
        id: banner

        objectName: "preapprovedBanner"
        x: 16
        y: bar.height + 16
        width: parent.width - 32
        height: bannerRow.implicitHeight + 32
        radius: 12
        color: Theme.sysColorSurfaceContainer
        border.color: Theme.outlineVariantLight
        border.width: 1

        Row {
            id: bannerRow

            x: 16
            y: 16
            width: parent.width - 32
            spacing: 8

            Column {
                width: bannerRow.width - money.width - bannerRow.spacing
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                Text {
                    width: parent.width
                    text: qsTranslate("Localizable", "Grab the chance!")
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    font: Theme.font(Theme.head3, "medium")
                    color: Theme.sysColorOnPrimaryContainer
                    wrapMode: Text.Wrap
                }
                Text {
                    width: parent.width
                    text: qsTranslate("Localizable", "Pre-approved shifts are up for grabs. Be the first to accept and it's yours!")
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    font: Theme.font(Theme.body2, "medium")
                    color: Theme.sysColorOnPrimaryContainer
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                }
            }
            ThemeIcon {
                id: money

                anchors.verticalCenter: parent.verticalCenter
                size: 64
                source: Theme.kvSymbol("chasingMoney")
            }
        }
    }

    ListView {
        id: list

        objectName: "preapprovedOffersList"
        y: banner.y + banner.height + 16
        width: parent.width
        height: dismissButton.y - y - 16
        clip: true
        spacing: 16
        topMargin: 8
        bottomMargin: 8
        model: root.viewModel.rows
        boundsBehavior: Flickable.StopAtBounds
        Basic.ScrollIndicator.vertical: Basic.ScrollIndicator {
            objectName: "preapprovedOffersScrollIndicator"
        }

        // A day's title or a card of that day; only one of the two shows.
        delegate: Item {
            id: entry

            required property preapprovedOfferRow row
            required property int index

            x: 16
            width: list.width - 32
            height: entry.row.isHeader ? dayTitle.implicitHeight : card.implicitHeight

            Text {
                id: dayTitle

                objectName: entry.row.isHeader ? "preapprovedDayTitle" : ""
                Accessible.role: Accessible.Heading
                Accessible.name: text
                visible: entry.row.isHeader
                width: parent.width
                text: entry.row.title
                textFormat: Text.PlainText
                font: Theme.font(Theme.body1, "regular")
                color: Theme.sysColorOnSurface
            }
            PreapprovedShiftView {
                id: card

                visible: !entry.row.isHeader
                width: parent.width
                row: entry.row
                dayTitle: root.dayTitleOf(entry.index)
                enabledActions: !root.viewModel.request.busy
                onAcceptTapped: shiftId => root.viewModel.acceptOffer(shiftId)
                onDeclineTapped: shiftId => root.viewModel.declineOffer(shiftId)
            }
        }
    }

    StyledButton {
        id: dismissButton

        objectName: "preapprovedDismissButton"
        x: 16
        width: parent.width - 32
        y: parent.height - height - 16
        text: qsTranslate("Localizable", "Dismiss")
        buttonStyle: HighEmphasisButtonStyle {
            fullWidth: true
        }
        onClicked: root.presenter.dissmis()
    }
}
