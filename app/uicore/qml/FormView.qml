pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents
import Kelvaro.UICore

// A form: its rows one under the other, each drawn by the delegate of its kind. Taps and switches go to
// the form's model; the screen that owns it decides what they do.
Column {
    id: root

    required property FormModel form

    objectName: "formView"

    Repeater {
        model: root.form.rows

        delegate: Loader {
            id: cell

            required property formRow row

            width: root.width
            sourceComponent: cell.row.kind === FormModel.Switch ? switchRow
                : cell.row.kind === FormModel.TextArea ? textAreaRow
                : cell.row.kind === FormModel.Status ? statusRow : valueRow

            Component {
                id: valueRow

                FormValueRow {
                    row: cell.row
                    form: root.form
                }
            }
            Component {
                id: switchRow

                FormSwitchRow {
                    row: cell.row
                    form: root.form
                }
            }
            Component {
                id: textAreaRow

                FormTextAreaRow {
                    row: cell.row
                    form: root.form
                }
            }
            Component {
                id: statusRow

                FormStatusRow {
                    row: cell.row
                }
            }
        }
    }
}
