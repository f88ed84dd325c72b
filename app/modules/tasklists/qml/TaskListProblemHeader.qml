pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UICore

// The shared problem-loading row on top of a task-list list, scrolling with its rows. This Qt makes a list's
// header away from the page that writes it, which a header written inline in a page does not survive; so a page
// makes its header from this file, and the row reads from its list what the page set there: `problemCell` (the
// row's model), `showsProblem`, `problemRowName` (the row's object name) and `isPad`.
Item {
    id: root

    // A header is made in its list's content item.
    readonly property var list: root.parent ? root.parent.parent : null
    readonly property bool shown: root.list !== null && root.list.showsProblem === true

    width: root.list ? root.list.width : 0
    height: root.shown ? cell.implicitHeight : 0
    visible: root.shown

    ProblemLoadingPageCell {
        id: cell

        objectName: root.list ? root.list.problemRowName : ""
        width: root.width
        height: root.height
        isPad: root.list ? root.list.isPad === true : false
        model: root.list.problemCell
    }
}
