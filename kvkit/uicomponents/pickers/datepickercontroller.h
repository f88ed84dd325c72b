#pragma once

#include "uicomponents/theme/userinterfaceidiom.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QSizeF>
#include <QStringList>
#include <qqmlregistration.h>

#include <memory>
#include <optional>
#include <utility>

namespace kv {

class Calendar;
class TimeZone;
struct Instant;

/**
 * The modal choice of one calendar day, in the device's calendar, locale and zone: a month grid (this
 * model's rows, six weeks from the device's first weekday) over a working date.
 *
 * The working date is taken from `date` once, the first time it is set; later changes of `date` by others
 * do not show. A tap on a day moves the working date to that day (days outside the optional closed range,
 * and days of the neighbouring months, cannot be tapped); "Today" moves it to `todayDate` (now while that is
 * invalid) without looking at the range. "Cancel" only asks to close; "Done" asks to close and then writes the working date to `date`,
 * every time, changed or not (dateWritten()).
 *
 * A screen that drives the grid itself (the older date chooser) sets the grid's zone, selects days with
 * selectDate() and listens to daySelected(), which reports every selection, tapped or set; until a day
 * is selected, clearSelection() keeps the grid from marking one.
 */
class DatePickerController : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QDateTime date READ date WRITE setDate NOTIFY dateChanged)
    Q_PROPERTY(QDateTime innerDate READ innerDate NOTIFY innerDateChanged)
    Q_PROPERTY(QDateTime rangeStart READ rangeStart WRITE setRangeStart NOTIFY rangeChanged)
    Q_PROPERTY(QDateTime rangeEnd READ rangeEnd WRITE setRangeEnd NOTIFY rangeChanged)
    Q_PROPERTY(QDateTime todayDate READ todayDate WRITE setTodayDate NOTIFY todayDateChanged)
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY displayedMonthChanged)
    Q_PROPERTY(QStringList weekdaySymbols READ weekdaySymbols CONSTANT)

public:
    enum Role { DayNumberRole = Qt::UserRole + 1, InMonthRole, IsSelectedRole, IsTodayRole, IsEnabledRole };

    /** The picker's fixed frame when it pops up on a tablet, in points. */
    static constexpr QSizeF popupFrame{400, 470};

    explicit DatePickerController(QObject *parent = nullptr);
    ~DatePickerController() override;

    /** The tablet's fixed frame; none on a phone, where the picker takes what it is given. */
    [[nodiscard]] static std::optional<QSizeF> popupFrameSize(UserInterfaceIdiom idiom);

    [[nodiscard]] QDateTime date() const { return m_date; }
    void setDate(const QDateTime &date);
    [[nodiscard]] QDateTime innerDate() const;
    /** Both ends invalid (the default): no limit. */
    [[nodiscard]] QDateTime rangeStart() const { return m_rangeStart; }
    void setRangeStart(const QDateTime &start);
    [[nodiscard]] QDateTime rangeEnd() const { return m_rangeEnd; }
    void setRangeEnd(const QDateTime &end);
    /** Where "Today" goes: a screen whose days start at another hour than midnight gives its own today. */
    [[nodiscard]] QDateTime todayDate() const { return m_todayDate; }
    void setTodayDate(const QDateTime &today);
    [[nodiscard]] QString monthTitle() const;
    [[nodiscard]] QStringList weekdaySymbols() const;

    /** The year and month (1 to 12) the grid shows. */
    [[nodiscard]] std::pair<int, int> displayedMonth() const { return {m_year, m_month}; }
    /** The grid row of a day of the shown month; -1 for another month's day. */
    [[nodiscard]] int rowOf(int day) const;

    /** Days, today and the range are read in `zone` from now on; the device zone until then. */
    void setTimeZone(const TimeZone &zone);
    /** Selects the day of `date` (its time of day kept) and shows its month; daySelected() reports it. */
    Q_INVOKABLE void selectDate(const QDateTime &date);
    /** No day is marked until one is selected. */
    void clearSelection();
    [[nodiscard]] bool hasSelection() const { return m_selectionShown; }

    Q_INVOKABLE void selectDay(int row);
    Q_INVOKABLE void today();
    Q_INVOKABLE void showPreviousMonth();
    Q_INVOKABLE void showNextMonth();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void done();

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void dateChanged();
    void innerDateChanged();
    void rangeChanged();
    void todayDateChanged();
    void displayedMonthChanged();
    /** Close the picker (the sheet, popover or page showing it). */
    void dismissRequested();
    /** "Done" wrote `date`. */
    void dateWritten(const QDateTime &date);
    /** A day was selected, by a tap or by selectDate(); `day` is the working date. */
    void daySelected(const QDateTime &day);

private:
    struct Cell {
        double noonSeconds = 0; ///< the day's noon, seconds since 1970
        int day = 0;
        bool inMonth = false;
    };

    void setInnerDate(const Instant &date);
    void showMonthOf(const Instant &date);
    void rebuild();
    [[nodiscard]] bool isTappable(const Cell &cell) const;

    // The device's calendar, locale and zone at the picker's making.
    std::unique_ptr<Calendar> m_calendar;
    QDateTime m_date;
    bool m_innerTaken = false;
    bool m_selectionShown = true;
    double m_innerSeconds = 0; ///< the working date, seconds since 1970
    QDateTime m_rangeStart;
    QDateTime m_rangeEnd;
    QDateTime m_todayDate;
    int m_year = 0;
    int m_month = 0;
    QList<Cell> m_cells;
};

} // namespace kv
