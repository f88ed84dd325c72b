pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A titled button with an optional icon before the title; `padding` pads the label on its leading and
// trailing edges. Its look comes from `buttonStyle` (usually a KVMainButtonStyle).
StyledButton {
    id: root

    property string imageName
    property string buttonTitle

    buttonStyle: KVMainButtonStyle {}
    text: buttonTitle
    iconSource: imageName !== "" ? Theme.image(imageName) : ""
    labelFont: Theme.font(Theme.body2, "regular")
    horizontalPadding: (buttonStyle ? buttonStyle.horizontalPadding : 0) + padding
}
