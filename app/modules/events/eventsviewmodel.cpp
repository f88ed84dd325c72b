/*
 * Drives the events screen in two modes, a list of consecutive days and a month grid with the
 * chosen day's events. Each mode has its own load and its own per-day map, so one can reload
 * without disturbing the other's days. Answers are read back from the shared data cache, grouped
 * by store day, and turned into rows by publish(), which has to run after any change to what is
 * shown. The detail and form models share one write request and report back through signals; a
 * finished write reloads both modes. A request made during a running load is remembered and
 * repeated afterwards.
 */
#include "eventsviewmodel.h"

#include "eventsdetailviewmodel.h"
#include "eventsenvironment.h"
#include "eventsformviewmodel.h"

#include "datacache/kvdatacache.h"
#include "datacache/kvqtldatacache.h"
#include "foundation/localized.h"

#include "mobilecore/async/settle.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicore/reveal/revealfrontviewcontroller.h"

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

/** Events older than this show the error bar. */
constexpr double eventsStaleSeconds = 300;

// The parameters are taken by value so that they live in the coroutine's own frame and outlast the
// lambda that started it. A cache already gone is a failed load, and the cache is not touched
// again after the wait.
QCoro::Task<KVDataCacheLoadResponse> eventsLoadChain(
    QPointer<KVDataCache> cache, QDate first, int days, KVDataCacheRefreshPolicy policy)
{
    if (!cache)
        co_return KVDataCacheLoadResponse::failed;
    auto load = cache->qtlDataCache().calendarViewLoadWithRefresh(
        first.year(), first.month(), first.day(), std::uint64_t(days), policy);
    const KVDataCacheLoadResult result
        = co_await settle(std::move(load), KVDataCacheLoadResult{KVDataCacheLoadResponse::failed, {}});
    co_return result.response;
}

} // namespace

// Picks the two time texts of an event's row for one particular day, since an event over several
// days has a row on each. For Monday 22:00 to Wednesday 09:00, Monday gives 22:00 and no end,
// Tuesday gives ALL DAY, and Wednesday gives ENDS with 09:00. The all-day flag wins over any
// times.
EventsRowTimes eventsRowTimes(const events::Event &event, QDate day, const QTimeZone &zone, const QLocale &locale)
{
    const QString allDay = localized("All Day").toUpper();
    if (event.allDay)
        return {allDay, {}};
    const auto time = [&](const std::optional<Instant> &instant) {
        return instant ? eventsTimeText(locale, eventsDateTime(*instant, zone).time()) : QString();
    };
    // Began on an earlier day (S) and ends within this one (E).
    const bool beganEarlier = event.startTime && events::storeDay(*event.startTime, zone) < day;
    // An event without an end counts as ending on this day; its end text is then empty.
    const bool endsToday = !event.endTime || events::storeDay(*event.endTime, zone) <= day;
    if (!beganEarlier)
        return {time(event.startTime), endsToday ? time(event.endTime) : QString()};
    if (endsToday)
        return {localized("Ends").toUpper(), time(event.endTime)};
    return {allDay, {}};
}

// The context carries pointers to this model's alerts and write request, so the detail and the
// form, which both receive it, work on the same single write. Both are children of this object and
// go with it.
EventsViewModel::EventsViewModel(Dependencies deps, QObject *parent)
    : KVModuleMasterViewController(parent)
    , m_deps(std::move(deps))
    , m_alerts(m_deps.alerts ? m_deps.alerts : new AlertPresenter(this))
    , m_load(this)
    , m_write(this, m_alerts)
    , m_context{m_deps.dataCache, m_deps.environment, m_deps.locale, m_alerts, &m_write}
    , m_detail(new EventsDetailViewModel(m_context, this))
    , m_form(new EventsFormViewModel(m_context, this))
    , m_noEventsCell(new NoDataCellModel(NoDataCellModel::Layout::Plain, this))
    , m_marksLoad(this)
{
    m_noEventsCell->configureImage(u"ios7-icon-nav-events-on"_s, localized("NoEventsForThisDay"), std::nullopt);
    connect(m_detail, &EventsDetailViewModel::editRequested, this, [this] {
        if (const auto &event = m_detail->detailEvent())
            m_form->openEdit(*event);
    });
    connect(m_detail, &EventsDetailViewModel::deleted, this, &EventsViewModel::afterWrite);
    connect(m_form, &EventsFormViewModel::saved, this, [this](bool edited) {
        // An edit shows in the list's reload; the detail closes with the form.
        if (edited)
            m_detail->closeDetail();
        afterWrite();
    });
    // A phone's edit goes back to the list whichever way the form closes; a tablet keeps its detail.
    connect(m_form, &EventsFormViewModel::cancelled, this, [this](bool edited) {
        if (edited && !m_deps.isPad)
            m_detail->closeDetail();
    });
    connect(&m_load, &ScreenRequest::busyChanged, this, &EventsViewModel::loadBusyChanged);
    // The first load may start before the screen has found its front.
    connect(this, &KVModuleViewController::revealFrontViewControllerChanged, this, [this] {
        // Repeats the busy state for the new front, because busyChanged may have fired before
        // there was one to show it.
        if (m_load.isBusy())
            loadBusyChanged();
    });
    const QDate today = events::storeDay(now(), zone());
    // Kept on the first of the month, so stepping by months never shortens the day: from the 31st
    // of January, one month on and one back would end on the 28th or 29th.
    m_gridMonth = QDate(today.year(), today.month(), 1);
    m_selectedDay = today;
    publish();
}

EventsViewModel::~EventsViewModel() = default;

QDate EventsViewModel::firstDay() const
{
    // With no chosen day this follows the clock, so the list starts on the new day after the
    // store's midnight. Day indexes count from here and hold only as long as this value does.
    return m_startingDay.value_or(events::storeDay(now(), zone()));
}

void EventsViewModel::loadBusyChanged()
{
    setFrontRefreshing(m_load.isBusy());
}

void EventsViewModel::viewDidLoad()
{
    KVModuleMasterViewController::viewDidLoad();
    setModuleTitle(localized("Events"));
    m_deps.environment->logViewed();
}

void EventsViewModel::viewWillAppear()
{
    KVModuleMasterViewController::viewWillAppear();
    // Every appearance asks again, the server only once the events are stale.
    load(2);
}

void EventsViewModel::viewDidAppear()
{
    KVModuleMasterViewController::viewDidAppear();
    // toggleCalendarMode() flips the mode rather than setting it, so a second run on a later
    // appearance would throw a phone back to the day list.
    if (m_appearedOnce)
        return;
    // The first appearance loads the month's marks; a phone opens on its month grid.
    m_appearedOnce = true;
    loadMarks();
    if (!m_deps.isPad)
        toggleCalendarMode();
}

void EventsViewModel::refreshControlAction()
{
    refresh();
}

void EventsViewModel::refresh()
{
    // Drops days added by loadMoreDays(), then asks the server for both the list and the grid,
    // however fresh the cache is.
    m_dayCount = daysPerLoad;
    load(1);
    loadMarks();
}

// ---------------------------------------------------------------- month grid

void EventsViewModel::toggleCalendarMode()
{
    // Nothing is loaded here: both modes keep their own days, and publish() only builds the rows
    // from the other set.
    m_calendarMode = !m_calendarMode;
    Q_EMIT modeChanged();
    publish();
}

QString EventsViewModel::gridTitle() const
{
    return m_deps.locale.toString(m_gridMonth, u"MMMM yyyy"_s);
}

QStringList EventsViewModel::gridWeekdays() const
{
    // QLocale numbers the days from Monday as 1 to Sunday as 7.
    QStringList names;
    // Sunday first, as the grid's weeks run.
    for (const int day : {7, 1, 2, 3, 4, 5, 6})
        names.append(m_deps.locale.dayName(day, QLocale::ShortFormat));
    return names;
}

// The grid's lists share one index: cell i is the grid's first day plus i. If the grid starts on
// 29 September, cell 2 shows 1 and is the first cell in October.
QList<int> EventsViewModel::gridDayNumbers() const
{
    const events::MonthGrid shown = grid();
    QList<int> numbers;
    for (int i = 0; i < shown.count; ++i)
        numbers.append(shown.first.addDays(i).day());
    return numbers;
}

QList<bool> EventsViewModel::gridInMonth() const
{
    const events::MonthGrid shown = grid();
    QList<bool> inMonth;
    // Comparing the month number alone is enough as long as a grid spans less than a year.
    for (int i = 0; i < shown.count; ++i)
        inMonth.append(shown.first.addDays(i).month() == m_gridMonth.month());
    return inMonth;
}

QStringList EventsViewModel::gridDayNames() const
{
    const events::MonthGrid shown = grid();
    QStringList names;
    for (int i = 0; i < shown.count; ++i)
        names.append(m_deps.locale.toString(shown.first.addDays(i), u"dddd, MMMM d"_s));
    return names;
}

QList<bool> EventsViewModel::gridMarks() const
{
    const events::MonthGrid shown = grid();
    QList<bool> marks;
    // The marks may be empty or shorter than the grid while an answer is awaited, so a cell
    // without an entry counts as unmarked.
    for (int i = 0; i < shown.count; ++i)
        marks.append(std::size_t(i) < m_marks.size() && m_marks[std::size_t(i)]);
    return marks;
}

int EventsViewModel::gridSelectedIndex() const
{
    const events::MonthGrid shown = grid();
    const qint64 index = shown.first.daysTo(m_selectedDay);
    // The chosen day stays put when the month changes, so it can lie outside the grid; -1 then
    // means no cell is selected.
    return index >= 0 && index < shown.count ? int(index) : -1;
}

int EventsViewModel::gridTodayIndex() const
{
    const events::MonthGrid shown = grid();
    // Today is the store's day, which can differ from the device's around midnight.
    const qint64 index = shown.first.daysTo(events::storeDay(now(), zone()));
    return index >= 0 && index < shown.count ? int(index) : -1;
}

void EventsViewModel::showMonth(int delta)
{
    m_gridMonth = m_gridMonth.addMonths(delta);
    // No marks until the new month's answer.
    m_marks.clear();
    Q_EMIT gridChanged();
    loadMarks();
}

void EventsViewModel::selectGridDay(int index)
{
    const events::MonthGrid shown = grid();
    // Covers every cell, also those of the neighbouring months; choosing one of these does not
    // change the month shown. The rows come from the days already held, without a new load.
    if (index < 0 || index >= shown.count)
        return;
    m_selectedDay = shown.first.addDays(index);
    Q_EMIT gridChanged();
    publish();
}

// Loads the events of the visible grid, one request at a time. The grid is captured at the start
// so that the answer can be compared with the one shown by then. Going from January to February to
// March while January loads sends no request for February: January's answer finds another grid and
// asks for March directly.
void EventsViewModel::loadMarks()
{
    const events::MonthGrid shown = grid();
    const auto finish = [this, shown](KVDataCacheLoadResponse response) {
        const bool fromServer = response == KVDataCacheLoadResponse::loaded;
        // A failed load leaves no marks, so none shows stale; the grid's days keep their last answer.
        m_marks.clear();
        if (fromServer) {
            const auto cached
                = m_deps.dataCache ? m_deps.dataCache->qtlDataCache().eventsCalendarEvents() : std::nullopt;
            const std::vector<events::Event> loaded = cached.value_or(std::vector<events::Event>());
            m_marks = events::eventMarks(loaded, shown.first, shown.count, zone());
            m_gridDays.clear();
            // Grouping can yield days beyond the grid, so only those from the first up to, but not
            // including, first plus count are kept. With 35 cells from 29 September, the last day
            // kept is 2 November.
            for (auto &[day, list] : events::eventsByStoreDay(loaded, zone()))
                if (day >= shown.first && day < shown.first.addDays(shown.count))
                    m_gridDays.emplace(day, std::move(list));
        }
        // Answers for a month no longer shown only empty the marks.
        if (grid() != shown)
            m_marks.clear();
        Q_EMIT gridChanged();
        publish();
        // Another month, or a change made while this answer was on its way: ask again.
        const bool again = m_marksPending || grid() != shown;
        // Cleared before the repeat, because loadMarks() sets it again if its request cannot
        // start.
        m_marksPending = false;
        if (again)
            loadMarks();
    };
    // An exception goes through the same path as a failed answer, so it too empties the marks and
    // serves a waiting repeat.
    const bool started = m_marksLoad.run(
        [cache = m_deps.dataCache, shown] {
            return eventsLoadChain(cache, shown.first, shown.count, KVDataCacheRefreshPolicy::always);
        },
        finish, [finish](const std::exception_ptr &) { finish(KVDataCacheLoadResponse::failed); });
    if (!started)
        m_marksPending = true;
}

void EventsViewModel::publishCalendar(QList<EventsListRow> &rows) const
{
    // One section without a header: the chosen day's events, or its no-events line.
    const auto found = m_gridDays.find(m_selectedDay);
    // A day missing from the map and a day with an empty list look the same to the user.
    if (found == m_gridDays.end() || found->second.empty()) {
        rows.append({2, 0, 0, localized("NoEventsForThisDay"), {}, {}, {}, {}, false});
        return;
    }
    for (const events::Event &event : found->second) {
        const EventsRowTimes times = eventsRowTimes(event, m_selectedDay, zone(), m_deps.locale);
        rows.append({1, 0, qint64(event.eventID), event.eventTitle.value_or(QString()),
            event.eventDescription.value_or(QString()), times.start, times.end, {}, !event.editable});
    }
}

// Policy 1 always asks the server, any other value only when the cache has expired. The first
// answer, even a failed one, sets m_loadedOnce, which allows the day list and the error display to
// appear.
void EventsViewModel::load(int policy)
{
    const auto refresh = policy == 1 ? KVDataCacheRefreshPolicy::always : KVDataCacheRefreshPolicy::ifExpired;
    const auto finish = [this](KVDataCacheLoadResponse response) {
        m_loadedOnce = true;
        m_lastLoadSucceeded = response != KVDataCacheLoadResponse::failed;
        // Only a fresh server answer replaces days already held; after a failure or an answer from
        // memory the existing list stays.
        rebuild(response == KVDataCacheLoadResponse::loaded);
        Q_EMIT loadFinished();
        // A reload asked for while this one ran gets its own answer.
        const int pending = m_pendingPolicy;
        // Reset before the repeat, which may need to store a new waiting policy of its own.
        m_pendingPolicy = 0;
        if (pending != 0)
            load(pending);
    };
    // The first day and the day count are read at the start of each request, so a repeated load
    // covers the range wanted by then, not the one wanted when it was queued.
    const bool started = m_load.run([cache = m_deps.dataCache, first = firstDay(), days = m_dayCount,
                                        refresh] { return eventsLoadChain(cache, first, days, refresh); },
        finish,
        [this](const std::exception_ptr &) {
            m_loadedOnce = true;
            m_lastLoadSucceeded = false;
            publish();
            Q_EMIT loadFinished();
        });
    // Only one reload waits, and a forced one is never weakened: load(1) followed by load(2) stays
    // at 1, while load(2) followed by load(1) becomes 1.
    if (!started)
        m_pendingPolicy = m_pendingPolicy == 1 ? 1 : policy;
}

void EventsViewModel::loadMoreDays()
{
    // The longer range is requested whole, from the first day again, since the answer replaces the
    // day map instead of adding to it.
    m_dayCount += daysPerLoad;
    load(1);
}

void EventsViewModel::datePickerShown()
{
    // The borrowed day picker names its own screen, on phones and tablets alike.
    m_deps.environment->trackScreen(u"Date Picker Screen"_s);
}

void EventsViewModel::chooseFirstDay(const QDateTime &picked)
{
    // The picker hands back the day's midnight on the device: its calendar day is the store day meant.
    const QDate day = picked.date();
    if (!day.isValid())
        return;
    // Today is no chosen day, so the first header keeps saying today.
    m_startingDay = day == events::storeDay(now(), zone()) ? std::nullopt : std::optional<QDate>(day);
    m_dayCount = daysPerLoad;
    load(1);
}

void EventsViewModel::rebuild(bool fromServer)
{
    // The cache's events answer the range last loaded; an answer from memory refills only an empty list.
    if (fromServer || m_days.empty()) {
        const auto cached = m_deps.dataCache ? m_deps.dataCache->qtlDataCache().eventsCalendarEvents() : std::nullopt;
        // A cache without events leaves the old days in place; an answer with an empty list does
        // replace them.
        if (cached)
            m_days = events::eventsByStoreDay(*cached, zone());
    }
    publish();
    if (m_deps.isPad)
        selectFirstEvent();
}

void EventsViewModel::selectFirstEvent()
{
    // A tablet shows the first event of the days listed beside them; with none listed but some known for
    // other days the detail stays, with none at all it empties.
    for (int i = 0; i < m_dayCount; ++i) {
        const std::vector<events::Event> list = eventsOfDay(i);
        if (!list.empty()) {
            m_detail->show(list.front(), detailDayTitle(i));
            return;
        }
    }
    if (m_days.empty())
        m_detail->closeDetail();
}

std::vector<events::Event> EventsViewModel::eventsOfDay(int dayIndex) const
{
    const auto found = m_days.find(firstDay().addDays(dayIndex));
    return found == m_days.end() ? std::vector<events::Event>() : found->second;
}

QString EventsViewModel::dayText(QDate day) const
{
    return m_context.dayText(day);
}

// Only index 0 with no chosen first day is marked as today. Any other index, a negative one
// included, gives the plain day text.
QString EventsViewModel::detailDayTitle(int dayIndex) const
{
    const QString day = dayText(firstDay().addDays(dayIndex));
    if (dayIndex == 0 && !m_startingDay)
        return day + u" - "_s + localized("TodayKey");
    return day;
}

// Rebuilds all rows from the state held, then brings the update time and the error display in line
// with them. It loads nothing, so it can run after any change. Rows are of kind 0 for a day's
// header, 1 for an event and 2 for the no-events line.
void EventsViewModel::publish()
{
    QList<EventsListRow> rows;
    if (m_calendarMode) {
        // The grid needs no finished list load, while the day list stays empty until the first
        // answer, so it does not claim that days have no events before that is known.
        publishCalendar(rows);
    } else if (m_loadedOnce) {
        const QDate first = firstDay();
        for (int i = 0; i < m_dayCount; ++i) {
            const QDate day = first.addDays(i);
            EventsListRow header;
            header.kind = 0;
            header.dayIndex = i;
            header.title = dayText(day).toUpper();
            if (i == 0 && !m_startingDay)
                header.todayText = localized("TodayKey").toUpper();
            rows.append(header);
            const std::vector<events::Event> list = eventsOfDay(i);
            for (const events::Event &event : list) {
                const EventsRowTimes times = eventsRowTimes(event, day, zone(), m_deps.locale);
                rows.append({1, i, qint64(event.eventID), event.eventTitle.value_or(QString()),
                    event.eventDescription.value_or(QString()), times.start, times.end, {}, !event.editable});
            }
            if (list.empty())
                rows.append({2, i, 0, localized("NoEventsForThisDay"), {}, {}, {}, {}, false});
        }
    }
    m_rows.setItems(rows);
    const auto date = m_deps.dataCache ? m_deps.dataCache->qtlDataCache().lastRefresh(QTLDataCacheKey::eventsCalendar)
                                       : std::nullopt;
    // Without a refresh time the label keeps its previous text.
    if (date)
        updateLastUpdated(QDateTime::fromMSecsSinceEpoch(qint64(date->secondsSince1970 * 1000)));
    // A tablet tells of a failed or stale load in its front's banner, over the list and the detail; a phone
    // in the screen's own bar.
    if (m_deps.isPad)
        showLoadDataErrorBanner(nullptr, date, showsLoadError());
    Q_EMIT listChanged();
}

bool EventsViewModel::showsLoadError() const
{
    // Before the first answer there is nothing to report, so opening the screen does not flash an
    // error.
    if (!m_loadedOnce || !m_deps.dataCache)
        return false;
    const KVQTLDataCache &cache = m_deps.dataCache->qtlDataCache();
    const auto date = cache.lastRefresh(QTLDataCacheKey::eventsCalendar);
    // Three cases count as an error: no refresh so far, data older than the limit, or an error
    // recorded for the last refresh. Data aged exactly 300 seconds still passes; at 301 it does
    // not.
    return !date || now().secondsSince1970 - date->secondsSince1970 > eventsStaleSeconds
        || bool(cache.lastRefreshError(QTLDataCacheKey::eventsCalendar));
}

QString EventsViewModel::loadErrorText() const
{
    const auto date = m_deps.dataCache ? m_deps.dataCache->qtlDataCache().lastRefresh(QTLDataCacheKey::eventsCalendar)
                                       : std::nullopt;
    if (!date)
        return localized("Pull Down to Refresh");
    return localized("Last Updated") + u' '
        + m_deps.locale.toString(
            QDateTime::fromMSecsSinceEpoch(qint64(date->secondsSince1970 * 1000)), QLocale::ShortFormat);
}

// ---------------------------------------------------------------- detail

void EventsViewModel::openEvent(const QString &id)
{
    // An id that does not parse is ignored.
    if (const auto wanted = qmlid::parse(id))
        openEvent(*wanted);
}

void EventsViewModel::openEvent(std::int64_t id)
{
    // Searches the list's days first, then the grid's, so an event known to only one of them still
    // opens. An id found in neither does nothing.
    for (const auto *days : {&m_days, &m_gridDays})
        for (const auto &[day, list] : *days)
            for (const events::Event &event : list)
                if (event.eventID == std::uint64_t(id)) {
                    // The offset may be negative, as the grid can hold days before the list's
                    // first. Adding it back to firstDay() gives the event's day again, so the
                    // title is right for both maps.
                    m_detail->show(event, detailDayTitle(int(firstDay().daysTo(day))));
                    return;
                }
}

void EventsViewModel::openCreate()
{
    m_form->openCreate();
}

void EventsViewModel::afterWrite()
{
    // The cached events predate the write, so both loads are forced. A load already running may
    // hold an answer from before the write; the request made here then waits and runs after it.
    m_dayCount = daysPerLoad;
    load(1);
    loadMarks();
}

} // namespace kv
