pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kelvaro.UIComponents

// A button drawn in one of the kit's button styles. The caller gives the label (text, optional icon)
// and the style; the style decides font, colours, padding, shape and frame. Pressing does not
// change the look.
T.Button {
    id: root

    property ButtonStyle buttonStyle: HighEmphasisButtonStyle {}
    // The label's own font when the style does not set one.
    property font labelFont: Theme.font(Theme.body2, "regular")
    property url iconSource
    property real iconSize: 24
    property real iconPadding: 1
    property real labelSpacing: 8

    readonly property ButtonStyle _s: buttonStyle
    readonly property real _outerTop: _s ? _s.outerTopPadding : 0
    readonly property real _outerTrailing: _s ? _s.outerTrailingPadding : 0
    readonly property bool _hasIcon: String(iconSource) !== ""
    readonly property real _iconWidth: _hasIcon ? iconSize + 2 * iconPadding : 0
    readonly property real _spacing: _hasIcon && text !== "" ? labelSpacing : 0
    readonly property real _contentWidth: labelMeasure.implicitWidth + _iconWidth + _spacing + leftPadding + rightPadding
    readonly property real _contentHeight: Math.max(labelMeasure.implicitHeight, _iconWidth) + topPadding + bottomPadding
    // The framed part (fill or border) before any outer padding.
    readonly property real _frameWidth: _s && _s.fixedWidth > 0 ? _s.fixedWidth
        : Math.max(_contentWidth, _s ? _s.minimumWidth : 0)
    readonly property real _frameHeight: _s && _s.fixedHeight > 0 ? _s.fixedHeight
        : Math.max(_contentHeight, _s ? _s.minimumHeight : 0)

    Accessible.name: text
    focusPolicy: Qt.StrongFocus
    // A button starts a write or moves the screen: one tap, and none while it settles.
    TapGuard.enabled: true
    hoverEnabled: false
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    // This Qt emits no clicked() for a screen reader's press; the bridge calls this by name (a Press
    // handler would list the action twice).
    function accessiblePressAction() {
        if (root.enabled && root.TapGuard.reachable())
            root.clicked()
    }

    horizontalPadding: _s ? _s.horizontalPadding : 0
    verticalPadding: _s ? _s.verticalPadding : 0
    font: _s && _s.setsFont ? _s.font : labelFont

    implicitWidth: _frameWidth + _outerTrailing
    implicitHeight: _frameHeight + _outerTop

    // The frame sits at the trailing edge for trailing-aligned full-width styles, else centred.
    readonly property real _frameX: (_s && _s.trailingAligned) ? width - _outerTrailing - _frameWidth
        : (_s && _s.fillsWidth) ? 0 : (width - _outerTrailing - _frameWidth) / 2
    readonly property real _drawnFrameWidth: (_s && _s.fillsWidth && !_s.trailingAligned) ? width - _outerTrailing : _frameWidth

    // The label's natural size, measured here: the content item is built late and its items carry no ids.
    Text {
        id: labelMeasure

        visible: false
        text: root.text
        font: root.font
    }

    background: Item {
        implicitWidth: root._frameWidth
        implicitHeight: root._frameHeight

        Rectangle {
            objectName: "buttonFrame"
            x: root._frameX
            y: root._outerTop
            width: root._drawnFrameWidth
            height: root._frameHeight
            color: root._s ? root._s.fillColor : "transparent"
            radius: !root._s ? 0
                : root._s.shape === ButtonStyle.Capsule ? height / 2
                : root._s.shape === ButtonStyle.RoundedRect ? root._s.cornerRadius
                : root._s.borderRadius
            border.width: root._s && root._s.borderColor.a > 0 ? root._s.borderWidth : 0
            border.color: root._s ? root._s.borderColor : "transparent"
            antialiasing: true
        }
    }

    contentItem: Item {
        implicitWidth: root._contentWidth - root.leftPadding - root.rightPadding
        implicitHeight: root._contentHeight - root.topPadding - root.bottomPadding

        Row {
            x: root._frameX - root.leftPadding + (root._drawnFrameWidth - width) / 2
            y: root._outerTop - root.topPadding + (root._frameHeight - height) / 2
            spacing: root._spacing

            Item {
                visible: root._hasIcon
                anchors.verticalCenter: parent.verticalCenter
                width: root._iconWidth
                height: root._iconWidth

                ThemeIcon {
                    anchors.centerIn: parent
                    source: root.iconSource
                    size: root.iconSize
                }
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                // A fixed frame does not grow for a long title; the title is cut instead.
                width: Math.min(implicitWidth, root._drawnFrameWidth - root.leftPadding - root.rightPadding
                    - root._iconWidth - root._spacing)
                text: root.text
                font: root.font
                color: root._s ? root._s.textColor : Theme.sysColorOnSurface
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
