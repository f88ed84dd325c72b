pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kelvaro.UIComponents

// A coordinator's navigation stack on screen: a StackView that follows its NavigationController.
StackView {
    id: root

    required property NavigationController navigationController

    objectName: "navigationStack"

    function rebuild(animated: bool) {
        root.clear(StackView.Immediate)
        for (let i = 0; i < root.navigationController.depth; ++i)
            root.push(root.navigationController.pageAt(i), root.navigationController.propertiesAt(i),
                      animated && i === root.navigationController.depth - 1 ? StackView.PushTransition
                                                                             : StackView.Immediate)
    }

    Component.onCompleted: rebuild(false)

    Connections {
        target: root.navigationController

        function onStackReset(animated: bool) { root.rebuild(animated) }
        function onPushed(page: url, properties: var, animated: bool) {
            root.push(page, properties, animated ? StackView.PushTransition : StackView.Immediate)
        }
        function onPopped(animated: bool) { root.pop(animated ? StackView.PopTransition : StackView.Immediate) }
    }
}
