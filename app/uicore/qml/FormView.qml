pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UICore

// A form: its rows one under the other, each drawn by the delegate of its kind. Taps and switches go to
// the form's model; the screen that owns it decides what they do.
Column {
    id: root

    required property FormModel form

    objectName: "formView"

    Repeater {
        model: root.form.rows

        // One of the kinds' delegates, kept while the row keeps its kind.
        delegate: Column {
            id: cell

            required property formRow row

            width: root.width

            Repeater {
                model: cell.row.kind === FormModel.Value ? 1 : 0

                FormValueRow {
                    width: cell.width
                    row: cell.row
                    form: root.form
                }
            }
            Repeater {
                model: cell.row.kind === FormModel.Switch ? 1 : 0

                FormSwitchRow {
                    width: cell.width
                    row: cell.row
                    form: root.form
                }
            }
            Repeater {
                model: cell.row.kind === FormModel.TextArea ? 1 : 0

                FormTextAreaRow {
                    width: cell.width
                    row: cell.row
                    form: root.form
                }
            }
            Repeater {
                model: cell.row.kind === FormModel.Status ? 1 : 0

                FormStatusRow {
                    width: cell.width
                    row: cell.row
                }
            }
            Repeater {
                model: cell.row.kind === FormModel.Check ? 1 : 0

                FormCheckRow {
                    width: cell.width
                    row: cell.row
                    form: root.form
                }
            }
            Repeater {
                model: cell.row.kind === FormModel.Range ? 1 : 0

                FormRangeRow {
                    width: cell.width
                    row: cell.row
                    form: root.form
                }
            }
            Repeater {
                model: cell.row.kind === FormModel.Header ? 1 : 0

                FormHeaderRow {
                    width: cell.width
                    row: cell.row
                }
            }
            Repeater {
                model: cell.row.kind === FormModel.Numbers ? 1 : 0

                FormNumbersRow {
                    width: cell.width
                    row: cell.row
                    form: root.form
                }
            }
        }
    }
}
