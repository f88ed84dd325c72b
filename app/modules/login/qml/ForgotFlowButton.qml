pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A button of the recovery screens: the login flows' white outline and label on the brand background.
StyledButton {
    // 12 points further in than the texts and fields on each side: 20 inside the screen's column.
    width: parent ? parent.width - 24 : 270
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    buttonStyle: AuthenticationButtonStyle {}
}
