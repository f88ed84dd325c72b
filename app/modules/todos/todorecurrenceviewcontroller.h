#pragma once

#include "uicomponents/scene/viewcontroller.h"
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "todorecurrence.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <qqmlregistration.h>

#include <functional>
#include <optional>

namespace kv {
class KVDatePickerViewController;
}

namespace kv::todos {

/**
 * The recurrence editor of the to-do form: the kind, how often, on which days, and when the series ends.
 * It works on a copy of the form's rule; Done hands the edited rule back, Remove All takes the recurrence
 * away, Back leaves the form's rule as it was.
 */
class ToDoRecurrenceViewController : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the to-do form makes its recurrence editor")
    Q_MOC_INCLUDE("uicore/choosers/kvdatepickerviewcontroller.h")

    Q_PROPERTY(bool isOpen READ isOpen NOTIFY editorChanged)
    Q_PROPERTY(int kind READ kind NOTIFY editorChanged)
    Q_PROPERTY(int interval READ interval NOTIFY editorChanged)
    Q_PROPERTY(int intervalChoices READ intervalChoices NOTIFY editorChanged)
    Q_PROPERTY(bool byWeek READ byWeek NOTIFY editorChanged)
    /** Bit n set: weekday n (1 Sunday to 7 Saturday) is chosen. */
    Q_PROPERTY(int dayMask READ dayMask NOTIFY editorChanged)
    /** Bit n set: the editor shows its row of kind n. */
    Q_PROPERTY(int rowMask READ rowMask NOTIFY editorChanged)
    Q_PROPERTY(bool endsOnDate READ endsOnDate NOTIFY editorChanged)
    Q_PROPERTY(int occurrences READ occurrences NOTIFY editorChanged)
    Q_PROPERTY(QString intervalText READ intervalText NOTIFY editorChanged)
    /** The week of the month (1 to 4, 5 the last), the day (of the month, or the weekday by week) and the month (0 January). */
    Q_PROPERTY(int week READ week NOTIFY editorChanged)
    Q_PROPERTY(int day READ day NOTIFY editorChanged)
    Q_PROPERTY(int month READ month NOTIFY editorChanged)
    /** The names the week, day and month choices offer, in the string table's texts. */
    Q_PROPERTY(QStringList weekNames READ weekNames CONSTANT)
    Q_PROPERTY(QStringList weekdayNames READ weekdayNames CONSTANT)
    Q_PROPERTY(QStringList monthNames READ monthNames CONSTANT)
    Q_PROPERTY(QStringList monthDayNames READ monthDayNames CONSTANT)
    Q_PROPERTY(QString valueText READ valueText NOTIFY editorChanged)
    Q_PROPERTY(QString endText READ endText NOTIFY editorChanged)
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY editorChanged)
    /** The month grid the series' last day is chosen on while it is open; none otherwise. */
    Q_PROPERTY(kv::KVDatePickerViewController *endDatePicker READ endDatePicker NOTIFY endDatePickerChanged)

public:
    /** The store's zone, read when a text or an end date is made. */
    using ZoneSource = std::function<QTimeZone()>;

    explicit ToDoRecurrenceViewController(ZoneSource storeZone, QObject *parent = nullptr);
    ~ToDoRecurrenceViewController() override;

    /** Opens on a copy of `rule`, or on a new daily rule. */
    void open(const std::optional<ToDoRecurrence> &rule);
    [[nodiscard]] bool isOpen() const { return m_editing.has_value(); }
    [[nodiscard]] const std::optional<ToDoRecurrence> &rule() const { return m_editing; }

    [[nodiscard]] int kind() const;
    [[nodiscard]] int interval() const;
    [[nodiscard]] int intervalChoices() const;
    [[nodiscard]] bool byWeek() const;
    [[nodiscard]] QList<int> days() const;
    [[nodiscard]] QList<int> rowKinds() const;
    [[nodiscard]] int dayMask() const;
    [[nodiscard]] int rowMask() const;
    [[nodiscard]] bool endsOnDate() const;
    [[nodiscard]] int occurrences() const;
    [[nodiscard]] QString intervalText() const;
    [[nodiscard]] int week() const { return m_editing ? m_editing->week : 1; }
    [[nodiscard]] int day() const { return m_editing ? m_editing->day : 1; }
    [[nodiscard]] int month() const { return m_editing ? m_editing->month : 0; }
    [[nodiscard]] static QStringList weekNames() { return ToDoNameTables::shared().weeksOfMonth; }
    [[nodiscard]] static QStringList weekdayNames() { return ToDoNameTables::shared().weekdaysLong; }
    [[nodiscard]] static QStringList monthNames() { return ToDoNameTables::shared().months; }
    /** The days of a month a rule may name, the 1st to the 28th. */
    [[nodiscard]] static QStringList monthDayNames() { return ToDoNameTables::shared().daysOfMonth.mid(0, 28); }
    [[nodiscard]] QString valueText() const;
    [[nodiscard]] QString endText() const;
    [[nodiscard]] QString summaryText() const;
    [[nodiscard]] KVDatePickerViewController *endDatePicker() const { return m_endDatePicker; }

    Q_INVOKABLE void setKind(int kind);
    Q_INVOKABLE void setInterval(int interval);
    Q_INVOKABLE void setByWeek(bool byWeek);
    Q_INVOKABLE void toggleWeekday(int weekday);
    Q_INVOKABLE void setEndsOnDate(bool onDate);
    Q_INVOKABLE void setOccurrences(int occurrences);
    Q_INVOKABLE void setMonthDay(int day);
    Q_INVOKABLE void setMonth(int month);
    Q_INVOKABLE void setWeek(int week);
    Q_INVOKABLE void setWeekday(int weekday);
    /** A series that ends on a date: its day, from today to ten years ahead, on the month grid. */
    Q_INVOKABLE void openEndDatePicker();
    /** Done: the form takes the edited rule. */
    Q_INVOKABLE void confirm();
    /** Remove All: the to-do does not recur. */
    Q_INVOKABLE void removeAll();
    /** Back without Done: the form's rule stays as it was. */
    Q_INVOKABLE void close();

Q_SIGNALS:
    void editorChanged();
    void endDatePickerChanged();
    /** Done, with the rule the form now takes. */
    void confirmed(const kv::todos::ToDoRecurrence &rule);
    /** Remove All. */
    void removed();

private:
    void changed();
    void closeEndDatePicker();

    ZoneSource m_storeZone;
    std::optional<ToDoRecurrence> m_editing;
    KVDatePickerViewController *m_endDatePicker = nullptr;
};

} // namespace kv::todos
