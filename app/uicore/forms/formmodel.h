#pragma once

#include <QObject>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "uicore/lists/gadgetlistmodel.h"

#include <QAbstractItemModel>
#include <QList>
#include <QObject>
#include <QString>
#include <qqmlregistration.h>

#include <functional>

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
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString secondLabel MEMBER secondLabel CONSTANT)
    Q_PROPERTY(QString secondValue MEMBER secondValue CONSTANT)
    Q_PROPERTY(QString message MEMBER message CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)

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
    /**
     * A status row's colour, a value row's value colour while it takes touches, or the mark before a range
     * row's title ("#RRGGBB"; empty: none).
     */
    QString accent;
    /** A numbers row: the word before its first field; a check row: the symbol in its mark. */
    QString label;
    /** A numbers row: the word before its second field; empty: the row has one field. */
    QString secondLabel;
    /** A numbers row: the text of its second field. */
    QString secondValue;
    /** A numbers row: the first failed check, shown under the fields. */
    QString message;
    /** A range or check row: the picture drawn in place of its mark (a URL; empty: the mark). */
    QString icon;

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
        /**
         * One choice of a list: its title and `value` under it, marked when `checked`; with an `accent`, a
         * round mark showing `label` before the title. A tap reports it.
         */
        Check,
        /** A part of a day: a mark in `accent`, the title and the times (`value`); a tap asks for its chooser. */
        Range,
        /** A section's title over the rows after it; takes no touches. */
        Header,
        /**
         * A title with one or two number fields (`value`, `secondValue`) and the first failed check. Each
         * keystroke is offered to the owner's rule first (`acceptsText`); a refused one is undone.
         */
        Numbers,
    };
    Q_ENUM(RowKind)

    /** Which field of a numbers row. */
    enum Field { FirstField, SecondField };
    Q_ENUM(Field)

    /** What the owner of a numbers row decides: whether a field takes a text, and the text kept at the end. */
    struct TextRule {
        std::function<bool(const QString &key, const QString &text)> accepts;
        std::function<QString(const QString &key, Field field, const QString &text)> finished;
    };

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

    void setTextRule(TextRule rule) { m_textRule = std::move(rule); }
    /** Whether a field of an enabled numbers row would take this text; every text without a rule. */
    Q_INVOKABLE [[nodiscard]] bool acceptsText(const QString &key, const QString &text) const;
    /** A field's text changed to one it takes: reported to the owner. */
    Q_INVOKABLE void editText(const QString &key, kv::FormModel::Field field, const QString &text);
    /** Editing a field ended: the text it shows from now on (the rule's, or the text as it is). */
    Q_INVOKABLE [[nodiscard]] QString finishText(const QString &key, kv::FormModel::Field field, const QString &text);

Q_SIGNALS:
    void rowTapped(const QString &key);
    void switchToggled(const QString &key, bool on);
    void textEdited(const QString &key, kv::FormModel::Field field, const QString &text);

private:
    [[nodiscard]] const FormRow *editableNumbers(const QString &key) const;

    GadgetListModel<FormRow> m_rows;
    TextRule m_textRule;
};

} // namespace kv
