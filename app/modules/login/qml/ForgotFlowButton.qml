pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A button of the recovery screens: the login flows' white outline and label on the brand background.
StyledButton {
    width: parent ? parent.width : 270
    buttonStyle: AuthenticationButtonStyle {}
}
