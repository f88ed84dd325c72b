#pragma once

#include <QObject>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "uicore/lists/gadgetlistmodel.h"

#include <QAbstractItemModel>
#include <QList>
#include <QObject>
#include <QString>
#include <qqmlregistration.h>

namespace kv {

/**
 * One row of a form: what it shows and whether it takes touches. The row kind picks its delegate
 * (`FormModel::RowKind`); the key names the row to the screen that owns the form.
 */
struct FormRow {
    Q_GADGET
    QML_VALUE_TYPE(formRow)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(int kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString placeholder MEMBER placeholder CONSTANT)
    Q_PROPERTY(bool required MEMBER required CONSTANT)
    Q_PROPERTY(bool checked MEMBER checked CONSTANT)
    Q_PROPERTY(bool enabled MEMBER enabled CONSTANT)
    Q_PROPERTY(bool disclosure MEMBER disclosure CONSTANT)
    Q_PROPERTY(QString accent MEMBER accent CONSTANT)

public:
    QString key;
    int kind = 0;
    QString title;
    /** The detail text, the text of a text area, or the words of a status. */
    QString value;
    /** Shown instead of an empty value. */
    QString placeholder;
    /** The title carries "(Required)". */
    bool required = false;
    /** A switch's state. */
    bool checked = false;
    /** Takes touches (a tap, a switch). */
    bool enabled = true;
    /** A tap opens a chooser: the row shows the chevron. */
    bool disclosure = false;
    /** A status row's colour ("#RRGGBB"). */
    QString accent;

    [[nodiscard]] QString diffIdentifier() const { return key; }
    bool operator==(const FormRow &) const = default;
};

/**
 * A form as its screen fills it: an ordered list of typed rows and what the user did to them. The owner
 * replaces the rows after every change (only the changed ones redraw) and answers the signals; the QML
 * `FormView` draws one delegate per row kind.
 */
class FormModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a screen owns its form")
    Q_PROPERTY(QAbstractItemModel *rows READ rowsModel CONSTANT)

public:
    enum RowKind {
        /** A title with a value on the right; with `disclosure` a tap asks for a chooser. */
        Value,
        /** A title with an on/off switch. */
        Switch,
        /** A title over a block of free text (tapping asks for the editor). */
        TextArea,
        /** A title with a coloured status badge. */
        Status,
    };
    Q_ENUM(RowKind)

    explicit FormModel(QObject *parent = nullptr);
    ~FormModel() override;

    void setRows(QList<FormRow> rows);
    [[nodiscard]] const QList<FormRow> &rows() const { return m_rows.items(); }
    [[nodiscard]] const FormRow *row(const QString &key) const;
    [[nodiscard]] QAbstractItemModel *rowsModel() { return &m_rows; }

    /** A tap on a row that takes touches; nothing for one that does not. */
    Q_INVOKABLE void tap(const QString &key);
    /** A switch row was flipped; nothing for one that does not take touches. */
    Q_INVOKABLE void toggle(const QString &key, bool on);

Q_SIGNALS:
    void rowTapped(const QString &key);
    void switchToggled(const QString &key, bool on);

private:
    GadgetListModel<FormRow> m_rows;
};

} // namespace kv
