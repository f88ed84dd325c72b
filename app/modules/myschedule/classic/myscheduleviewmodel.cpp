/*
 * Loads 22 weeks of shifts, trades, statuses and time off for the classic list and keeps the day,
 * segment and scroll target the user is on. Store actions, notifications and the screen's calls
 * lead to fetchData, which starts a load or marks one as pending. The load gathers its answers
 * away from the members, and publish then swaps them in, settles the scroll target and lets a
 * tablet pick a day. The two flags of the latest request and the pending mark are shared between
 * those steps, so a late request changes what the next publish does. The environment opens the
 * detail screens, and the store hears which day a tablet shows.
 */
#include "myschedule/classic/myscheduleviewmodel.h"

#include "myschedule/classic/classicscheduleenvironment.h"

#include "myschedule/myscheduleaction.h"
#include "myschedule/myscheduleapprovedtimeoffsservice.h"
#include "myschedule/myscheduleservice.h"
#include "myschedule/myschedulestore.h"
#include "myschedule/shifttradeservice.h"
#include "myschedule/shifttradesmapper.h"

#include "dto/calendar/storecalendar.h"
#include "foundation/kvdatetimeformatter.h"
#include "foundation/timezone.h"
#include "mobilecore/async/settle.h"
#include "mobilecore/cache/refreshpolicy.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/notificationcenter.h"
#include "mobilecore/util/notificationconstants.h"
#include "uicomponents/selectstore/spinnerpresenterprotocol.h"
#include "uicomponents/theme/userinterfaceidiom.h"

#include <QPointer>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

/** Posted when the user's schedule changed outside the list (a push, an answered offer). */
const QString classicListScheduleChanged = QStringLiteral("KVAppDelegateDidScheduleChangedNotification");
/** The classic list always shows this many work weeks from the current one. */
constexpr int classicListWeekCount = 22;

} // namespace

// The row builder reads m_deps.auth, not deps.auth: by then deps has been moved from. This holds
// because m_deps is declared before m_rowBuilder in the class, so keep that order. The error
// handler clears m_dropFailure as it reads it, so one dropped failure cannot hide the next.
MyScheduleViewModel::MyScheduleViewModel(ClassicScheduleDependencies deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_rowBuilder(m_deps.auth)
    , m_request(this, [this](const std::exception_ptr &error) {
        // A load whose answer a newer one replaced tells nothing.
        if (!std::exchange(m_dropFailure, false))
            m_deps.environment->showFailure(error);
    })
{
    m_activity.setSpinner(m_deps.spinner);
    connect(&m_request, &ScreenRequest::busyChanged, this, &MyScheduleViewModel::setLoadingMark);
    if (m_deps.notificationCenter) {
        // Both flags are true, so after either notification a tablet goes back to the first day of
        // the scroll target's week, or of the first week, instead of keeping its selected day.
        const auto reload = [this](const Notification &) { fetchData(true, true); };
        m_deps.notificationCenter->observe(NotificationConstants::revealFrontDidStoreChanged, this, reload);
        m_deps.notificationCenter->observe(classicListScheduleChanged, this, reload);
    }
    if (m_deps.store)
        m_deps.store->subscribe(this, [this](const MyScheduleAction &action) { onAction(action); });
}

// A list closed while it loads leaves no indicator behind: the hold takes it off.
MyScheduleViewModel::~MyScheduleViewModel() = default;

bool MyScheduleViewModel::isPad() const
{
    return m_deps.idiom == UserInterfaceIdiom::pad;
}

// A pending reload counts as loading, so the gap between a stale load's end and the start of its
// successor does not read as idle.
bool MyScheduleViewModel::isLoading() const
{
    return m_request.isBusy() || m_reloadPending;
}

// May be called after any change to the request or the pending mark: it compares with the state
// last told, so repeated calls neither touch the indicator nor emit again.
void MyScheduleViewModel::setLoadingMark()
{
    if (m_loadingMark == isLoading())
        return;
    m_loadingMark = isLoading();
    m_activity.setShown(m_loadingMark);
    Q_EMIT loadingChanged();
}

// The dialog flag shares selectionChanged with the selected day, so a change here also makes
// chooserTitles and the selected ids be read again. The equality test stops a binding that writes
// the same value back.
void MyScheduleViewModel::setShowedShiftDialogForPhone(bool shown)
{
    if (m_isShowedShiftDialogForPhone == shown)
        return;
    m_isShowedShiftDialogForPhone = shown;
    Q_EMIT selectionChanged();
}

// A title's position is the index chooseShift takes, so no row may be skipped or reordered here
// without changing chooseShift as well.
QStringList MyScheduleViewModel::chooserTitles() const
{
    QStringList titles;
    if (!m_selectedDay)
        return titles;
    // Every row of the day is offered, empty day parts too, by the label the list gives it.
    for (const MyScheduleShiftsViewModel &row : m_selectedDay->shiftRows)
        titles.append(m_rowBuilder.shiftRow(row, 0).buttonTitle);
    return titles;
}

void MyScheduleViewModel::setScrollToSectionId(int id)
{
    // Any negative id means no target and is stored as nullopt, which scrollToSectionId reads back
    // as -1. The screen can therefore clear the target by writing -1.
    const std::optional<int> wanted = id < 0 ? std::nullopt : std::optional<int>(id);
    if (m_scrollToSection == wanted)
        return;
    m_scrollToSection = wanted;
    Q_EMIT scrollToSectionChanged();
}

// The pointer leads into m_sections and dies when publish or shiftChanged replaces them. Copy the
// row to keep it, as selectDay does; an unknown id gives null.
const MyScheduleDayRow *MyScheduleViewModel::dayOf(std::int64_t dayId) const
{
    for (const MyScheduleWeekSection &section : m_sections)
        for (const MyScheduleDayRow &day : section.dayRows)
            if (day.id == dayId)
                return &day;
    return nullptr;
}

// The flags are stored even while a load runs, so the last request wins. Three calls during one
// load lead to a single further load, with the third call's flags.
void MyScheduleViewModel::fetchData(bool isFirstDay, bool isFirstDayPart)
{
    m_isFirstDay = isFirstDay;
    m_isFirstDayPart = isFirstDayPart;
    if (m_request.isBusy()) {
        // The running load's answer would be older than what is asked now: it is dropped when it ends.
        m_reloadPending = true;
        setLoadingMark();
        return;
    }
    startLoad();
}

void MyScheduleViewModel::startLoad()
{
    // Cleared before the run, so that a true value seen in the callbacks below can only come from
    // a request made after this load began.
    m_reloadPending = false;
    m_request.run([this] { return load(m_deps); },
        [this](Loaded loaded) {
            // The stale answer is not published: neither the store nor the list sees it, and the
            // flags stay for the load that follows.
            if (m_reloadPending) {
                startLoad();
                return;
            }
            publish(std::move(loaded));
            setLoadingMark();
        },
        [this](const std::exception_ptr &) {
            if (m_reloadPending) {
                // Tells the constructor's error handler to keep quiet about this one failure,
                // since a newer load is about to answer in its place.
                m_dropFailure = true;
                startLoad();
            }
            setLoadingMark();
        });
    setLoadingMark();
}

// Static, with its own copy of the dependencies: the services stay alive while the coroutine is
// suspended, and no member is read or changed before publish runs.
QCoro::Task<MyScheduleViewModel::Loaded> MyScheduleViewModel::load(ClassicScheduleDependencies deps)
{
    using Shifts = std::vector<ShiftDTOPtr>;
    // The four groups start at once: shifts, configuration, trades and time off.
    auto shiftsLoad = deps.service->fetchAndFilterShifts(RefreshPolicy::reload, 1, classicListWeekCount);
    auto tradeShiftsLoad = deps.tradeService->getTradeShifts(RefreshPolicy::reload);
    auto configLoad = deps.service->fetchScheduleConfig(RefreshPolicy::reload);
    auto schedulesLoad = deps.service->fetchEmployeeSchedules(RefreshPolicy::reload);
    auto statusesLoad = deps.service->fetchScheduleStatuses(RefreshPolicy::reload, 1, classicListWeekCount);
    auto tradesLoad = deps.tradeService->getTrades();
    auto autoTradesLoad = deps.service->fetchAutoTrades();
    std::optional<QCoro::Task<std::vector<ScheduleApprovedTimeoffs>>> timeOffsLoad;
    if (deps.approvedTimeOffs)
        timeOffsLoad.emplace(deps.approvedTimeOffs->getApprovedTimeOffs(1, classicListWeekCount));

    // Every answer ends before the first failure among them counts; the side data fails nothing.
    auto shiftsWait = settled(std::move(shiftsLoad));
    auto shifts = co_await std::move(shiftsWait);
    auto tradeShiftsWait = settled(std::move(tradeShiftsLoad));
    auto tradeShifts = co_await std::move(tradeShiftsWait);
    // Configuration, employee schedules, statuses and auto trades have a fallback. When the
    // configuration fails, a null pointer goes on to dayRows and the weeks are still built.
    auto configWait = settle(std::move(configLoad), std::shared_ptr<const ScheduleConfigDTO>{});
    const auto config = co_await std::move(configWait);
    auto schedulesWait = settle(std::move(schedulesLoad), std::vector<std::shared_ptr<const EmployeeScheduleDTO>>{});
    const auto schedules = co_await std::move(schedulesWait);
    auto statusesWait = settle(std::move(statusesLoad), std::vector<ScheduleWeekStatusDTO>{});
    const auto statuses = co_await std::move(statusesWait);
    auto tradesWait = settled(std::move(tradesLoad));
    auto trades = co_await std::move(tradesWait);
    auto autoTradesWait = settle(std::move(autoTradesLoad), std::vector<AutoTradeDTO>{});
    const auto autoTrades = co_await std::move(autoTradesWait);
    std::optional<Settled<std::vector<ScheduleApprovedTimeoffs>>> settledTimeOffs;
    if (timeOffsLoad) {
        auto timeOffsWait = settled(std::move(*timeOffsLoad));
        auto outcome = co_await std::move(timeOffsWait);
        settledTimeOffs = std::move(outcome);
    }
    // The first failure in the order shifts, trade shifts, trades, time off fails the load.
    const Shifts listed = shifts.take();
    const Shifts listedTradeShifts = tradeShifts.take();
    const ShiftTradesDTO listedTrades = trades.take();
    const std::vector<ScheduleApprovedTimeoffs> timeOffs
        = settledTimeOffs ? settledTimeOffs->take() : std::vector<ScheduleApprovedTimeoffs>{};

    Loaded loaded;
    // The store is given the shifts as listed, while the hours and day rows below use the list
    // after the trades have been mapped onto it.
    loaded.loadedShifts = listed;
    const Shifts mapped = deps.tradesMapper->map(listed, listedTradeShifts, listedTrades);
    for (WeekInfo &info : deps.builder->weeksInfo(classicListWeekCount)) {
        std::vector<ScheduleStatusDTO> weekStatuses;
        // Statuses are matched by the week's start date and the first match wins. A week without
        // one passes an empty list to schedulesInfo.
        for (const ScheduleWeekStatusDTO &status : statuses)
            if (status.weekStartDate == info.startOfWeek) {
                weekStatuses = status.statuses;
                break;
            }
        const auto hours = deps.builder->calculateTotalHours(info, mapped);
        auto schedulesInfo = MyScheduleSectionsBuilder::schedulesInfo(schedules, weekStatuses);
        auto dayRows = deps.builder->dayRows(info.days, mapped, config, timeOffs, autoTrades);
        loaded.sections.push_back(deps.builder->weekSection(info, hours, std::move(schedulesInfo), std::move(dayRows)));
    }
    // The order matters beyond display: autoselectDayForPad falls back to the front section, which
    // must be the week with the lowest id.
    std::ranges::stable_sort(loaded.sections, {}, [](const MyScheduleWeekSection &s) { return s.weekInfo.id; });
    loaded.lastUpdated = deps.service->getLastUpdatedDate();
    co_return loaded;
}

// Everything sectionsChanged announces, the last update time included, is in place before it is
// emitted. The store gets its shifts before that too.
void MyScheduleViewModel::publish(Loaded loaded)
{
    if (m_deps.store)
        m_deps.store->setStoredShifts(std::move(loaded.loadedShifts));
    m_sections = std::move(loaded.sections);
    m_rows.setItems(m_rowBuilder.sections(m_sections));
    m_lastUpdatedDate = loaded.lastUpdated;
    Q_EMIT sectionsChanged();
    // The screen clears the scroll target once it has scrolled, which may be at once: the tablet's pick
    // uses the target as set here.
    std::optional<int> scrollTarget = m_scrollToSection;
    if (m_shiftDateForScroll) {
        // A section holds the whole of its last day, not only that day's midnight.
        scrollTarget.reset();
        const Calendar calendar = clientCalendar(m_deps.auth ? m_deps.auth->clientTimeZoneName() : QString());
        // The shift's time is cut to its day before the comparison. If a week ends on Sunday at
        // 00:00, a shift on Sunday at 22:00 becomes 00:00 and still falls within it; the uncut
        // time would match no week.
        const Instant day = calendar.startOfDay(*m_shiftDateForScroll);
        for (const MyScheduleWeekSection &section : m_sections)
            if (section.weekInfo.startDate.secondsSince1970 <= day.secondsSince1970
                && section.weekInfo.endDate.secondsSince1970 >= day.secondsSince1970) {
                scrollTarget = section.weekInfo.id;
                break;
            }
        // The date serves one publish only. If no week holds it, the target becomes -1, which also
        // clears an older target.
        m_shiftDateForScroll.reset();
        setScrollToSectionId(scrollTarget.value_or(-1));
    }
    autoselectDayForPad(m_isFirstDay, m_isFirstDayPart, scrollTarget);
    m_deps.environment->calendarSync();
}

// Either picks the first day of the target week or finds the selected day again in the new
// sections, so that the details show its fresh rows. Phones leave here, as their selection comes
// from taps alone.
void MyScheduleViewModel::autoselectDayForPad(bool isFirstDay, bool isFirstDayPart, std::optional<int> scrollTarget)
{
    if (!isPad())
        return;
    const MyScheduleDayRow *candidate = nullptr;
    if (isFirstDay) {
        // An empty scrollTarget equals no id, so without a target the search fails and the first
        // section's first day is taken.
        const auto target = std::ranges::find_if(
            m_sections, [scrollTarget](const MyScheduleWeekSection &s) { return scrollTarget == s.weekInfo.id; });
        if (target != m_sections.end() && !target->dayRows.empty())
            candidate = &target->dayRows.front();
        else if (!m_sections.empty() && !m_sections.front().dayRows.empty())
            candidate = &m_sections.front().dayRows.front();
        isFirstDayPart = true;
    } else if (m_selectedDay) {
        for (const MyScheduleWeekSection &section : m_sections) {
            // The day is recognised by its date. The match replaces the stored copy, which still
            // holds the rows of the earlier load.
            const auto same = std::ranges::find_if(section.dayRows, [this](const MyScheduleDayRow &d) {
                return d.date.secondsSince1970 == m_selectedDay->date.secondsSince1970;
            });
            if (same != section.dayRows.end()) {
                candidate = &*same;
                break;
            }
        }
    }
    // A selected day that left the 22 weeks stays as it was, and nothing is told.
    if (!candidate)
        return;
    m_selectedDay = *candidate;
    Q_EMIT selectionChanged();
    m_deps.environment->loadDayDetailsPad();
    if (m_deps.store)
        m_deps.store->send(MyScheduleAction::daySelected(*m_selectedDay, isFirstDayPart));
}

// The screen passes ids as text; text that does not parse as an id is ignored.
void MyScheduleViewModel::selectDay(const QString &dayId)
{
    if (const auto id = qmlid::parse(dayId))
        selectDay(*id);
}

// A tablet loads the details pane and tells the store, while a phone opens the chooser dialog and
// waits for chooseShift. An id that is no longer in the list changes nothing.
void MyScheduleViewModel::selectDay(std::int64_t dayId)
{
    const MyScheduleDayRow *day = dayOf(dayId);
    if (!day)
        return;
    if (isPad())
        m_deps.environment->loadDayDetailsPad();
    m_selectedDay = *day;
    if (!isPad()) {
        // Set directly, not through the setter, so that one signal covers both the new day and the
        // dialog, and is sent even if the dialog flag was already true.
        m_isShowedShiftDialogForPhone = true;
        Q_EMIT selectionChanged();
        return;
    }
    Q_EMIT selectionChanged();
    if (m_deps.store)
        m_deps.store->send(MyScheduleAction::daySelected(*m_selectedDay, true));
}

void MyScheduleViewModel::chooseShift(int index)
{
    // The dialog closes even when the index turns out to be out of range, for example after the
    // selected day was replaced by one with fewer rows.
    setShowedShiftDialogForPhone(false);
    if (!m_selectedDay || index < 0 || std::size_t(index) >= m_selectedDay->shiftRows.size())
        return;
    m_deps.environment->showDayDetailsPhone(*m_selectedDay, m_selectedDay->shiftRows[std::size_t(index)]);
}

// An unknown section id returns before the selection is cleared, so a late tap on a week that has
// gone keeps the selected day.
void MyScheduleViewModel::openWeekDetails(int sectionId)
{
    const auto section = std::ranges::find_if(
        m_sections, [sectionId](const MyScheduleWeekSection &s) { return s.weekInfo.id == sectionId; });
    if (section == m_sections.end())
        return;
    m_selectedDay.reset();
    Q_EMIT selectionChanged();
    m_deps.environment->showWeekDetails(section->intervalTitle, section->schedulesInfo);
}

void MyScheduleViewModel::showMyPay(int sectionId)
{
    const auto section = std::ranges::find_if(
        m_sections, [sectionId](const MyScheduleWeekSection &s) { return s.weekInfo.id == sectionId; });
    if (section != m_sections.end())
        m_deps.environment->showMyPay(section->weekInfo.startDate);
}

void MyScheduleViewModel::shiftChanged(double interval)
{
    if (!m_deps.service)
        return;
    const std::optional<TimeZone> storeZone = TimeZone::named(m_deps.service->timeZone());
    if (!storeZone)
        return;
    const TimeZone serverZone = KVDateTimeFormatter::serverTimeZone();
    const Instant instant = Instant::fromMilliseconds(interval);
    // The offsets in force at the shift, not today: a shift across a daylight-saving change keeps its day.
    const int shift = serverZone.secondsFromGMT(instant) - storeZone->secondsFromGMT(instant);
    m_shiftDateForScroll = instant.addingSeconds(shift);
    // With an empty list no load is started here: the date waits for the next publish, which may
    // be that of a load already running.
    if (m_sections.empty())
        return;
    m_sections.clear();
    m_rows.setItems({});
    Q_EMIT sectionsChanged();
    fetchData(true, true);
}

void MyScheduleViewModel::onAction(const MyScheduleAction &action)
{
    using Kind = MyScheduleAction::Kind;
    switch (action.kind) {
    case Kind::reloadData:
        // The first flag is false, so a reload from the store keeps the tablet's selected day; the
        // action's flag decides only about the day part.
        fetchData(false, action.flag);
        break;
    case Kind::shiftChanged:
        shiftChanged(action.number);
        break;
    case Kind::shiftsSegmentSelected:
        // Only a tablet keeps a segment; on a phone the action clears it.
        m_selectedShiftsSegmentId = isPad() ? std::optional<std::int64_t>(action.segmentId) : std::nullopt;
        Q_EMIT selectionChanged();
        break;
    default:
        break;
    }
}

} // namespace kv
