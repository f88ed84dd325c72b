#pragma once

#include "uicomponents/scene/viewcontroller.h"

#include <QDateTime>
#include <QStringList>
#include <qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace kv {

class Calendar;
class DatePickerController;
struct Instant;

/**
 * The older screens' day chooser: the month grid limited to an earliest and a latest day, an optional
 * quarter-hour time wheel and an optional Today button, in the server's zone or, when asked, the store's.
 * Done answers the day (the wheel hidden) or the day at the wheel's time; Cancel answers nothing. The
 * caller closes the screen.
 *
 * The wheel turns in quarter hours in the calendar's zone. An earliest time moves the wheel and the answer
 * up to it together when the user chooses a day or turns the wheel: moving the wheel alone would leave an
 * earlier answer behind it. The day the picker opens on is shown as given, also when it lies earlier.
 */
class KVDatePickerViewController : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("configured by the screen that opens it")
    Q_MOC_INCLUDE("uicomponents/pickers/datepickercontroller.h")

    Q_PROPERTY(kv::DatePickerController *grid READ grid CONSTANT)
    Q_PROPERTY(bool datePickerHidden READ datePickerHidden NOTIFY configurationChanged)
    Q_PROPERTY(bool showTodayButton READ showTodayButton NOTIFY configurationChanged)
    Q_PROPERTY(double todayButtonHeight READ todayButtonHeight NOTIFY configurationChanged)
    Q_PROPERTY(QString timeZoneName READ timeZoneName NOTIFY configurationChanged)
    Q_PROPERTY(QString title READ title NOTIFY configurationChanged)
    Q_PROPERTY(int wheelHourIndex READ wheelHourIndex NOTIFY selectionChanged)
    Q_PROPERTY(int wheelMinuteIndex READ wheelMinuteIndex NOTIFY selectionChanged)
    Q_PROPERTY(int wheelPeriodIndex READ wheelPeriodIndex NOTIFY selectionChanged)
    Q_PROPERTY(QStringList hourLabels READ hourLabels CONSTANT)
    Q_PROPERTY(QStringList minuteLabels READ minuteLabels CONSTANT)
    Q_PROPERTY(QStringList periodLabels READ periodLabels CONSTANT)
    Q_PROPERTY(bool doneEnabled READ doneEnabled NOTIFY selectionChanged)
    Q_PROPERTY(QString selectionText READ selectionText NOTIFY selectionChanged)
    /** Lines written over the month grid (the first day that may be asked for, the deadline). */
    Q_PROPERTY(QStringList notes READ notes NOTIFY configurationChanged)

public:
    using Completion = std::function<void(std::optional<Instant>)>;

    static constexpr int minuteInterval = 15;
    static constexpr double todayButtonShownHeight = 45;

    /** `clientTimeZoneName` is the store's zone (the session's). */
    explicit KVDatePickerViewController(QString clientTimeZoneName = {}, QObject *parent = nullptr);
    ~KVDatePickerViewController() override;

    // Read when the view loads.
    void setInitialDate(std::optional<Instant> date);
    void setDatePickerHidden(bool hidden);
    void setShowTodayButton(bool show);
    void setEarliestSelectebleDate(std::optional<Instant> date);
    void setLatestSelectableDate(std::optional<Instant> date);
    void setEarliestTime(std::optional<Instant> time);
    void setUseStoreTimeZone(bool use);
    /** What the bar says the day is for; empty: the chooser's own "Select Date". */
    void setTitle(QString title);
    void setCompletion(Completion completion) { m_completion = std::move(completion); }
    void setNotes(QStringList notes);

    [[nodiscard]] DatePickerController *grid() const { return m_grid; }
    [[nodiscard]] bool datePickerHidden() const { return m_datePickerHidden; }
    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QStringList notes() const { return m_notes; }
    [[nodiscard]] bool showTodayButton() const { return m_showTodayButton; }
    [[nodiscard]] double todayButtonHeight() const { return m_showTodayButton ? todayButtonShownHeight : 0; }
    [[nodiscard]] QString timeZoneName() const;
    /** The calendar of all day arithmetic: the server's, or the store's with `useStoreTimeZone`. */
    [[nodiscard]] const Calendar &storeCalendar() const { return *m_storeCalendar; }
    [[nodiscard]] std::optional<Instant> selectedDate() const;
    [[nodiscard]] Instant selectedTime() const;
    [[nodiscard]] std::optional<Instant> earliestSelectebleDate() const;
    [[nodiscard]] std::optional<Instant> latestSelectableDate() const;
    /** The selected day at the selected time's hour and minute; none before a day is selected. */
    [[nodiscard]] std::optional<Instant> dueDate() const;

    /** The wheel's hour (0 for 12) and minute row and its AM/PM row, in the calendar's zone. */
    [[nodiscard]] int wheelHourIndex() const;
    [[nodiscard]] int wheelMinuteIndex() const;
    [[nodiscard]] int wheelPeriodIndex() const;
    [[nodiscard]] QStringList hourLabels() const;
    [[nodiscard]] QStringList minuteLabels() const;
    [[nodiscard]] QStringList periodLabels() const;
    [[nodiscard]] bool doneEnabled() const { return m_hasSelectedDate; }
    /** The answer Done would give, written out in the calendar's zone; empty before a day is selected. */
    [[nodiscard]] QString selectionText() const;

    Q_INVOKABLE void todayAction();
    /** The wheel came to rest on hour row, minute row and AM/PM row. */
    Q_INVOKABLE void datePickerValueChanged(int hourIndex, int minuteIndex, int periodIndex);
    /** The wheel came to rest on this wall-clock time (24-hour) in the calendar's zone. */
    void wheelChanged(int hour, int minute);
    Q_INVOKABLE void doneButtonPressed();
    Q_INVOKABLE void cancelButtonPressed();

Q_SIGNALS:
    void configurationChanged();
    void selectionChanged();

protected:
    void viewDidLoad() override;

private:
    void gridSelected(const QDateTime &day);
    void pullUpToEarliestTime();
    [[nodiscard]] Instant cutToMinute(Instant date) const;

    QString m_clientTimeZoneName;
    DatePickerController *m_grid = nullptr;
    std::unique_ptr<Calendar> m_storeCalendar;
    bool m_datePickerHidden = false;
    QString m_title;
    QStringList m_notes;
    bool m_showTodayButton = false;
    bool m_useStoreTimeZone = false;
    bool m_hasInitialDate = false;
    double m_initialDate = 0; ///< seconds since 1970, as every date below
    bool m_hasEarliestDate = false;
    double m_earliestDate = 0;
    bool m_hasLatestDate = false;
    double m_latestDate = 0;
    bool m_hasEarliestTime = false;
    double m_earliestTime = 0;
    bool m_hasSelectedDate = false;
    double m_selectedDate = 0;
    double m_selectedTime = 0;
    /** The grid is being given the initial day, which is no choice of the user's. */
    bool m_showingInitialDate = false;
    Completion m_completion;
};

} // namespace kv
