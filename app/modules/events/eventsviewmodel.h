#pragma once

// moc cannot read the data types' headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "eventscalendar.h"
#endif

#include "eventspagecontext.h"

#include "foundation/qmlid.h"
#include "uicomponents/scene/screenrequest.h"
#include "uicore/cells/nodatacellmodel.h"
#include "uicore/lists/gadgetlistmodel.h"
#include "uicore/modules/kvmodulemasterviewcontroller.h"

#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTime>
#include <QTimeZone>
#include <qqmlregistration.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAbstractItemModel;

namespace kv {

class AlertPresenter;
class EventsDetailViewModel;
class EventsEnvironment;
class EventsFormViewModel;
class KVDataCache;

/** One row of the events list: a day's header, one of its events, or its no-events line. */
struct EventsListRow {
    Q_GADGET
    QML_VALUE_TYPE(eventsListRow)
    /** 0 a day's header, 1 an event, 2 a day without events. */
    Q_PROPERTY(int kind MEMBER kind CONSTANT)
    Q_PROPERTY(int dayIndex MEMBER dayIndex CONSTANT)
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QString startText MEMBER startText CONSTANT)
    Q_PROPERTY(QString endText MEMBER endText CONSTANT)
    Q_PROPERTY(QString todayText MEMBER todayText CONSTANT)
    Q_PROPERTY(bool locked MEMBER locked CONSTANT)

public:
    int kind = 0;
    int dayIndex = 0;
    qint64 id = 0;
    /** The header's day text, or the event's title. */
    QString title;
    QString detail;
    QString startText;
    QString endText;
    QString todayText;
    bool locked = false;

    [[nodiscard]] QString idText() const { return qmlid::text(id); }
    [[nodiscard]] QString diffIdentifier() const
    {
        return QString::number(kind) + u'/' + QString::number(dayIndex) + u'/' + QString::number(id);
    }
    bool operator==(const EventsListRow &) const = default;
};

/** The start and end labels of an event's row on the day it is listed under. */
struct EventsRowTimes {
    QString start;
    QString end;
    bool operator==(const EventsRowTimes &) const = default;
};
[[nodiscard]] EventsRowTimes eventsRowTimes(
    const events::Event &event, QDate day, const QTimeZone &zone, const QLocale &locale);

/**
 * The store's events calendar: the events of 14 days (and 14 more at each ask) from a chosen day, by
 * store day, or a phone's month grid. It makes the event's detail and the form, and reloads after a write
 * either of them had taken. A failed load keeps the days shown and opens the error bar.
 */
class EventsViewModel : public kv::KVModuleMasterViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the events module makes its screen")
    Q_MOC_INCLUDE("uicomponents/alerts/alertpresenter.h")
    Q_MOC_INCLUDE("eventsdetailviewmodel.h")
    Q_MOC_INCLUDE("eventsformviewmodel.h")

    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(bool canEdit READ canEdit CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *loadRequest READ loadRequest CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *writeRequest READ writeRequest CONSTANT)
    /** The month's marks on their way: the list is covered meanwhile. */
    Q_PROPERTY(kv::ScreenRequest *marksRequest READ marksRequest CONSTANT)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    /** The shared empty-list row every day without events shows. */
    Q_PROPERTY(kv::NoDataCellModel *noEventsCell READ noEventsCell CONSTANT)
    Q_PROPERTY(bool hasLoaded READ hasLoaded NOTIFY listChanged)
    /** The last list load reached the server or the cache: the next-two-weeks button shows only then. */
    Q_PROPERTY(bool lastLoadSucceeded READ lastLoadSucceeded NOTIFY listChanged)
    Q_PROPERTY(bool showsLoadError READ showsLoadError NOTIFY listChanged)
    Q_PROPERTY(QString loadErrorText READ loadErrorText NOTIFY listChanged)
    Q_PROPERTY(QString firstDayText READ firstDayText NOTIFY listChanged)

    Q_PROPERTY(kv::EventsDetailViewModel *detail READ detail CONSTANT)
    Q_PROPERTY(kv::EventsFormViewModel *form READ form CONSTANT)
    Q_PROPERTY(bool calendarMode READ calendarMode NOTIFY modeChanged)
    Q_PROPERTY(QString gridTitle READ gridTitle NOTIFY gridChanged)
    Q_PROPERTY(QStringList gridWeekdays READ gridWeekdays CONSTANT)
    Q_PROPERTY(QList<int> gridDayNumbers READ gridDayNumbers NOTIFY gridChanged)
    Q_PROPERTY(QList<bool> gridInMonth READ gridInMonth NOTIFY gridChanged)
    /** Each cell's day as a screen reader says it ("Tuesday, December 29"). */
    Q_PROPERTY(QStringList gridDayNames READ gridDayNames NOTIFY gridChanged)
    Q_PROPERTY(QList<bool> gridMarks READ gridMarks NOTIFY gridChanged)
    Q_PROPERTY(int gridSelectedIndex READ gridSelectedIndex NOTIFY gridChanged)
    Q_PROPERTY(int gridTodayIndex READ gridTodayIndex NOTIFY gridChanged)

public:
    struct Dependencies {
        QPointer<KVDataCache> dataCache;
        AlertPresenter *alerts = nullptr;
        std::shared_ptr<EventsEnvironment> environment; ///< never null
        QLocale locale;
        bool isPad = false;
    };

    /** Days a load adds. */
    static constexpr int daysPerLoad = 14;

    explicit EventsViewModel(Dependencies deps, QObject *parent = nullptr);
    ~EventsViewModel() override;

    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] bool canEdit() const { return m_context.mayEdit(); }
    [[nodiscard]] ScreenRequest *loadRequest() { return &m_load; }
    [[nodiscard]] ScreenRequest *writeRequest() { return &m_write; }
    [[nodiscard]] ScreenRequest *marksRequest() { return &m_marksLoad; }
    [[nodiscard]] AlertPresenter *alerts() const { return m_alerts; }
    [[nodiscard]] QAbstractItemModel *rows() { return &m_rows; }
    [[nodiscard]] NoDataCellModel *noEventsCell() const { return m_noEventsCell; }
    [[nodiscard]] const GadgetListModel<EventsListRow> &rowModel() const { return m_rows; }
    [[nodiscard]] bool hasLoaded() const { return m_loadedOnce; }
    [[nodiscard]] bool lastLoadSucceeded() const { return m_lastLoadSucceeded; }
    [[nodiscard]] bool showsLoadError() const;
    [[nodiscard]] QString loadErrorText() const;
    /** The first day shown: the chosen one, else the store's today. */
    [[nodiscard]] QDate firstDay() const;
    [[nodiscard]] int dayCount() const { return m_dayCount; }
    /** The events of the i-th day shown, in order; empty for a day without events. */
    [[nodiscard]] std::vector<events::Event> eventsOfDay(int dayIndex) const;

    [[nodiscard]] EventsDetailViewModel *detail() const { return m_detail; }
    [[nodiscard]] EventsFormViewModel *form() const { return m_form; }

    // The phone's month grid: marks on the days with events, the chosen day's events listed under it.
    [[nodiscard]] bool calendarMode() const { return m_calendarMode; }
    /** Switches between the month grid and the list of days. */
    Q_INVOKABLE void toggleCalendarMode();
    [[nodiscard]] QString gridTitle() const;
    [[nodiscard]] QStringList gridWeekdays() const;
    [[nodiscard]] QList<int> gridDayNumbers() const;
    [[nodiscard]] QList<bool> gridInMonth() const;
    [[nodiscard]] QStringList gridDayNames() const;
    [[nodiscard]] QList<bool> gridMarks() const;
    [[nodiscard]] int gridSelectedIndex() const;
    [[nodiscard]] int gridTodayIndex() const;
    [[nodiscard]] events::MonthGrid grid() const { return events::monthGrid(m_gridMonth); }
    [[nodiscard]] QDate selectedDay() const { return m_selectedDay; }
    /** The month before (−1) or after (+1) the one shown; its marks load. */
    Q_INVOKABLE void showMonth(int delta);
    /** Chooses the grid's i-th day; its events list under the grid. */
    Q_INVOKABLE void selectGridDay(int index);
    /** Loads the marks of the month shown, always from the server. */
    Q_INVOKABLE void loadMarks();

    /** 1 always asks the server; 2 only when the days are stale. */
    Q_INVOKABLE void load(int policy);
    /** Fourteen more days. */
    Q_INVOKABLE void loadMoreDays();
    /** A pull: fourteen days from the same first day, and the month's marks, from the server. */
    Q_INVOKABLE void refresh();
    /** Starts the list at the picked day (today: no chosen day). */
    Q_INVOKABLE void chooseFirstDay(const QDateTime &picked);
    /** The day picker has opened: its screen is recorded. */
    Q_INVOKABLE void datePickerShown();
    /** The first day shown as the day picker starts from it (its midnight on the device). */
    Q_INVOKABLE QDateTime firstDayDate() const { return QDateTime(firstDay(), QTime(0, 0)); }
    [[nodiscard]] QString firstDayText() const { return dayText(firstDay()); }
    /** A row's tap: its event in the detail. */
    Q_INVOKABLE void openEvent(const QString &id);
    void openEvent(std::int64_t id);
    /** The add button: the form on a new event. */
    Q_INVOKABLE void openCreate();

Q_SIGNALS:
    void listChanged();
    void loadFinished();
    void modeChanged();
    void gridChanged();

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void refreshControlAction() override;

private:
    [[nodiscard]] QTimeZone zone() const { return m_context.zone(); }
    [[nodiscard]] Instant now() const { return m_context.now(); }
    [[nodiscard]] QString dayText(QDate day) const;
    /** The i-th listed day as the detail is titled: its day, and today's word on today's first day. */
    [[nodiscard]] QString detailDayTitle(int dayIndex) const;
    void rebuild(bool fromServer);
    void publish();
    void afterWrite();
    void publishCalendar(QList<EventsListRow> &rows) const;
    void selectFirstEvent();
    /** The front spins, and takes no touch, while the days load. */
    void loadBusyChanged();

    Dependencies m_deps;
    AlertPresenter *m_alerts;
    ScreenRequest m_load;
    ScreenRequest m_write;
    EventsPageContext m_context;
    EventsDetailViewModel *m_detail;
    EventsFormViewModel *m_form;
    GadgetListModel<EventsListRow> m_rows;
    NoDataCellModel *m_noEventsCell;
    std::map<QDate, std::vector<events::Event>> m_days;
    std::optional<QDate> m_startingDay;
    int m_dayCount = daysPerLoad;
    bool m_loadedOnce = false;
    bool m_lastLoadSucceeded = false;
    int m_pendingPolicy = 0;
    ScreenRequest m_marksLoad;
    bool m_calendarMode = false;
    bool m_appearedOnce = false;
    bool m_marksPending = false;
    QDate m_gridMonth;
    QDate m_selectedDay;
    /** The events of the month grid's last load, by store day. */
    std::map<QDate, std::vector<events::Event>> m_gridDays;
    std::vector<bool> m_marks;
};

} // namespace kv
