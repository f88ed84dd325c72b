/*
 * Keeps the week cards shown by a QML list and fills them from the server a few weeks at a time.
 * Loads go through enqueue onto a serial queue, where runJob calls fetchData; that awaits the
 * answers, builds the cards and ends in afterLoad, which does the scroll, tablet and calendar
 * follow-ups. A full reload replaces the queue and raises m_generation, and a load carrying an
 * older number leaves the list alone. Loads count weeks from 1 and card ids count from 0, so weeks
 * 1 to 4 are ids 0 to 3.
 */
#include "myscheduleweeksmodel.h"

#include "myscheduleweeksenvironment.h"

#include "foundation/qmlid.h"

#include "myschedule/myscheduleaction.h"
#include "myschedule/myscheduleapprovedtimeoffsservice.h"
#include "myschedule/myscheduleconstants.h"
#include "myschedule/myscheduleconverter.h"
#include "myschedule/myscheduleservice.h"
#include "myschedule/myschedulestore.h"
#include "myschedule/shifttradeservice.h"
#include "myschedule/shiftitemtype.h"
#include "myschedule/shifttradesmapper.h"

#include "dto/calendar/storecalendar.h"
#include "foundation/calendar.h"
#include "mobilecore/async/asyncevent.h"
#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/async/serialqueue.h"
#include "mobilecore/async/settle.h"
#include "mobilecore/cache/refreshpolicy.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/errormodel.h"
#include "mobilecore/util/notificationcenter.h"
#include "mobilecore/util/notificationconstants.h"
#include "uicomponents/theme/userinterfaceidiom.h"

#include <QPointer>

#include <algorithm>
#include <utility>

namespace kv {

namespace {

/** Posted by the app when a schedule push arrives while it is active; its user info names the moment. */
const QString weeksScheduleChangedNotification = QStringLiteral("KVAppDelegateDidScheduleChangedNotification");

} // namespace

// Held in coroutine frames, so not file-local (a unity build would warn of it).
namespace myscheduleweeksloads {

/** An answer the list is made of: the one asked for, or `cached` when the load reuses the last one. */
template <class T> QCoro::Task<Settled<T>> weeksList(std::optional<QCoro::Task<T>> load, T cached)
{
    // No task means the load reuses the cache, which counts as a success: the value is set and the
    // error stays null.
    if (!load)
        co_return Settled<T>{std::optional<T>(std::move(cached)), {}};
    // The failure comes back inside the result instead of being thrown here, so fetchData can go
    // on to await its other loads before it acts on it.
    auto wait = settled(std::move(*load));
    auto outcome = co_await std::move(wait);
    co_return outcome;
}

/** A side answer: `cached` when not asked for; an empty one when it failed. */
template <class T> QCoro::Task<T> weeksSide(std::optional<QCoro::Task<T>> load, T cached)
{
    if (!load)
        co_return cached;
    // A failed load gives T{}, not `cached`: the old answer stands in only when nothing was asked
    // for.
    auto wait = settle(std::move(*load), T{});
    auto value = co_await std::move(wait);
    co_return value;
}

} // namespace myscheduleweeksloads

/** Set when a queued load has ended or was dropped with its queue; runs the job's closing step once. */
struct MyScheduleWeeksModel::JobEnd {
    // Waiters share this event, not the JobEnd itself. The job's own copies are therefore the last
    // references to the JobEnd, and when the queue drops an unrun job the destructor still wakes
    // whoever waits.
    std::shared_ptr<AsyncEvent> done = std::make_shared<AsyncEvent>();
    std::function<void()> onEnd;

    JobEnd() = default;
    JobEnd(const JobEnd &) = delete;
    JobEnd &operator=(const JobEnd &) = delete;
    ~JobEnd() { finish(); }

    /** The job has ended: the first call runs the closing step and wakes the waiters. */
    void finish()
    {
        // The callback is taken out before it is called. finish() runs again from the destructor
        // after a normal end, and then finds nothing left to call.
        if (onEnd)
            std::exchange(onEnd, nullptr)();
        done->set();
    }
};

// Wires the model to its three sources of reloads: a change of store, a schedule push and the
// actions of the schedule store. Nothing is loaded here; the first load waits for loadIfNeeded or
// one of these events.
MyScheduleWeeksModel::MyScheduleWeeksModel(MyScheduleWeeksDependencies dependencies, QObject *parent)
    : QAbstractListModel(parent)
    , m_deps(std::move(dependencies))
    , m_queue(std::make_unique<TaskSerialQueue>(TaskPriority::high))
{
    // Without an authorization object there is no card factory, and CardRole then answers with an
    // empty value.
    if (m_deps.auth)
        m_cardViews.emplace(m_deps.auth, m_deps.userSettings);
    if (m_deps.notificationCenter) {
        // The handlers below start detached coroutines. Each gets the model as a QPointer
        // parameter, not as a capture: parameters are copied into the coroutine frame, while
        // captures live in the lambda object, which is gone once the handler returns.
        m_deps.notificationCenter->observe(
            NotificationConstants::revealFrontDidStoreChanged, this, [this](const Notification &) {
                // Scrolls back to the first card, or clears the target when there are no cards,
                // before the list is reloaded.
                setScrollToWeekId(m_weeks.empty() ? -1 : m_weeks.front().id);
                // The reload reads the new store's zone and today when it starts, not when this model was made.
                auto run = [](QPointer<MyScheduleWeeksModel> self) -> QCoro::Task<void> {
                    if (!self)
                        co_return;
                    co_await self->hardReload();
                };
                (void)run(this);
            });
        m_deps.notificationCenter->observe(
            weeksScheduleChangedNotification, this, [this](const Notification &notification) {
                auto run = [](QPointer<MyScheduleWeeksModel> self, QVariantMap userInfo) -> QCoro::Task<void> {
                    if (!self)
                        co_return;
                    // The user info is passed by value as well, because the notification is a
                    // reference that need not outlive the handler.
                    co_await self->reloadWeek(std::move(userInfo));
                };
                (void)run(this, notification.userInfo);
            });
    }
    if (m_deps.store)
        m_deps.store->subscribe(this, [this](const MyScheduleAction &action) { onAction(action); });
}

// Defined in this file because destroying the unique_ptr to the queue needs the complete
// TaskSerialQueue type.
MyScheduleWeeksModel::~MyScheduleWeeksModel() = default;

int MyScheduleWeeksModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_weeks.size());
}

QVariant MyScheduleWeeksModel::data(const QModelIndex &index, int role) const
{
    // Rejects an invalid index, a row outside the list and an index with a parent, so the
    // unchecked vector access below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MyScheduleWeekCard &week = m_weeks[static_cast<std::size_t>(index.row())];
    switch (role) {
    case WeekIdRole:
        return week.id;
    case TitleRole:
        return m_deps.builder ? m_deps.builder->weekIntervalTitle(week.weekInfo, false) : QString();
    case NotLoadedRole:
        return week.isNotLoaded;
    case LoadingRole: {
        // Looked up with find because operator[] would insert an entry, which a const method
        // cannot do. A mark that has fallen to 0 may still be in the map, hence the test of the
        // count.
        const auto mark = m_loadingWeeks.find(week.id);
        return mark != m_loadingWeeks.end() && mark->second > 0;
    }
    case ShiftCountRole:
        return week.shiftCount();
    case LoadingDayCountRole:
        return static_cast<int>(week.loadingDays.size());
    case CardRole: {
        if (!m_cardViews)
            return {};
        // Card views are built on first request and kept in m_views, which runs parallel to
        // m_weeks. Whatever changes a card must reset its slot, as cardChanged and setWeeks do, or
        // QML keeps getting the old view.
        auto &view = m_views[static_cast<std::size_t>(index.row())];
        if (!view)
            view = m_cardViews->week(week,
                m_deps.builder ? m_deps.builder->weekIntervalTitle(week.weekInfo, true) : QString(), m_loadTimes.get(),
                m_cache.config);
        return QVariant::fromValue(*view);
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> MyScheduleWeeksModel::roleNames() const
{
    return {
        {WeekIdRole, "weekId"},
        {TitleRole, "title"},
        {NotLoadedRole, "notLoaded"},
        {LoadingRole, "weekLoading"},
        {ShiftCountRole, "shiftCount"},
        {LoadingDayCountRole, "loadingDayCount"},
        {CardRole, "card"},
    };
}

void MyScheduleWeeksModel::setDataLoadTriggered(bool triggered)
{
    if (m_dataLoadTriggered == triggered)
        return;
    m_dataLoadTriggered = triggered;
    Q_EMIT dataLoadTriggeredChanged();
}

// A negative id stands for no target. Asking for the week that is already the target emits
// nothing, so a repeated scroll to it needs the value to change in between.
void MyScheduleWeeksModel::setScrollToWeekId(int id)
{
    const std::optional<int> next = id < 0 ? std::nullopt : std::optional<int>(id);
    if (m_scrollToWeekId == next)
        return;
    m_scrollToWeekId = next;
    Q_EMIT scrollToWeekIdChanged();
}

bool MyScheduleWeeksModel::isLoading() const
{
    return std::ranges::any_of(m_loadingWeeks, [](const auto &mark) { return mark.second > 0; });
}

bool MyScheduleWeeksModel::isTablet() const
{
    return m_deps.idiom == UserInterfaceIdiom::pad;
}

int MyScheduleWeeksModel::chunkSize() const
{
    return MyScheduleUIConstants::weekLoadChunk(m_deps.idiom);
}

// Finds the row by id, so callers need not assume that id and row agree. An id outside the list,
// such as that of a week loaded past the last card, gives nullopt.
std::optional<int> MyScheduleWeeksModel::positionOf(int weekId) const
{
    const auto it = std::ranges::find(m_weeks, weekId, &MyScheduleWeekCard::id);
    if (it == m_weeks.end())
        return std::nullopt;
    return static_cast<int>(it - m_weeks.begin());
}

// Builds a full list of placeholders from the builder's current weeks. It needs m_deps.builder,
// which is used here without a check.
std::vector<MyScheduleWeekCard> MyScheduleWeeksModel::initialWeeks() const
{
    std::vector<MyScheduleWeekCard> weeks;
    for (WeekInfo &info : m_deps.builder->weeksInfo(MyScheduleUIConstants::weeksCount))
        weeks.push_back(MyScheduleWeekCard::placeholder(std::move(info)));
    return weeks;
}

// Compares by the start of the day in the client's time zone, so a moment late in the evening
// belongs to that day's week. With an empty list it searches fresh placeholders, so a date can be
// placed before the first load. The result is a copy, and callers look up its row again with
// positionOf.
std::optional<MyScheduleWeekCard> MyScheduleWeeksModel::getWeek(Instant date) const
{
    const QString zone = m_deps.auth->clientTimeZoneName();
    const Instant midnight = clientCalendar(zone).startOfDay(date);
    const std::vector<MyScheduleWeekCard> weeks = m_weeks.empty() ? initialWeeks() : m_weeks;
    for (const MyScheduleWeekCard &week : weeks) {
        // The days of the current work week before today belong to it too.
        if (week.id == 0)
            if (const auto start = m_deps.auth->workWeekStart(week.weekInfo.startDate)) {
                // If card 0 starts on Wednesday and the work week on Monday, a Tuesday date lands
                // here although the card itself starts later. Once the work week's start is known
                // it alone decides, and contains() is not asked for this card.
                if (*start <= midnight && midnight <= week.weekInfo.endDate)
                    return week;
                continue;
            }
        if (week.contains(midnight))
            return week;
    }
    return std::nullopt;
}

// Replaces the whole list while keeping m_weeks and m_views the same length. Attached views are
// told of removals first, then of changed rows, then of insertions.
void MyScheduleWeeksModel::setWeeks(std::vector<MyScheduleWeekCard> weeks)
{
    // Rows are inserted or removed only where the count differs; the rest change in place.
    const auto oldCount = static_cast<int>(m_weeks.size());
    const auto newCount = static_cast<int>(weeks.size());
    if (newCount < oldCount) {
        // Going from 10 cards to 7 removes rows 7 to 9. Both vectors shrink before endRemoveRows,
        // since a view may read the model as soon as that is called.
        beginRemoveRows({}, newCount, oldCount - 1);
        m_weeks.resize(static_cast<std::size_t>(newCount));
        m_views.resize(static_cast<std::size_t>(newCount));
        endRemoveRows();
    }
    const int common = std::min(oldCount, newCount);
    for (int row = 0; row < common; ++row) {
        m_weeks[static_cast<std::size_t>(row)] = weeks[static_cast<std::size_t>(row)];
        m_views[static_cast<std::size_t>(row)].reset();
    }
    // With no common rows, index(common - 1) would be invalid, so no change is announced.
    if (common > 0)
        Q_EMIT dataChanged(index(0), index(common - 1));
    if (newCount > oldCount) {
        // Going from 7 cards to 10 inserts rows 7 to 9. Only this tail is moved out of `weeks`;
        // the common rows were copied above.
        beginInsertRows({}, oldCount, newCount - 1);
        m_weeks.insert(
            m_weeks.end(), std::make_move_iterator(weeks.begin() + oldCount), std::make_move_iterator(weeks.end()));
        // The new slots start empty and must exist before endInsertRows, because a view may ask
        // for CardRole right away.
        m_views.resize(m_weeks.size());
        endInsertRows();
    }
}

void MyScheduleWeeksModel::cardChanged(int row, const QList<int> &roles)
{
    // The stored view goes before the signal, so a read triggered by it builds a new one. An empty
    // role list tells Qt views that all roles may have changed.
    m_views[static_cast<std::size_t>(row)].reset();
    Q_EMIT dataChanged(index(row), index(row), roles);
}

void MyScheduleWeeksModel::updateWeeks(const std::vector<MyScheduleWeekCard> &weeks)
{
    // A week beyond the list (a load one past the last card) has no row to replace and is dropped.
    for (const MyScheduleWeekCard &week : weeks)
        if (const auto row = positionOf(week.id)) {
            m_weeks[static_cast<std::size_t>(*row)] = week;
            cardChanged(*row);
        }
}

// Adds delta to the count of each week in the range. Counts are used because loads may overlap: a
// week covered by two loads stays marked until both have ended.
void MyScheduleWeeksModel::markLoading(int startWeek, int endWeek, int delta)
{
    const bool wasLoading = isLoading();
    // Turns weeks counted from 1 into ids from 0: a load of weeks 5 to 8 marks ids 4 to 7. An id
    // without a card is counted too and sends no row signal.
    for (int id = startWeek - 1; id <= endWeek - 1; ++id) {
        int &count = m_loadingWeeks[id];
        // Kept at 0 or above, so that an extra decrement cannot cancel the mark of a later load.
        count = std::max(0, count + delta);
        if (const auto row = positionOf(id))
            Q_EMIT dataChanged(index(*row), index(*row), {LoadingRole});
    }
    // The list-wide signal goes out when the first mark appears or the last one goes, not for each
    // week.
    if (wasLoading != isLoading())
        Q_EMIT loadingChanged();
}

void MyScheduleWeeksModel::setErrorViewShown(bool shown)
{
    if (m_errorViewShown == shown)
        return;
    m_errorViewShown = shown;
    Q_EMIT errorViewShownChanged();
}

void MyScheduleWeeksModel::hideErrorView()
{
    setErrorViewShown(false);
}

void MyScheduleWeeksModel::setRefreshErrorText(QString text)
{
    if (m_refreshErrorText == text)
        return;
    m_refreshErrorText = std::move(text);
    Q_EMIT refreshErrorTextChanged();
}

void MyScheduleWeeksModel::clearRefreshError()
{
    setRefreshErrorText({});
}

void MyScheduleWeeksModel::handleError(const std::exception_ptr &failure)
{
    // A pull to refresh that fails keeps the weeks the user had, and says why above them.
    if (auto before = std::exchange(m_beforeRefresh, std::nullopt)) {
        setWeeks(std::move(*before));
        setRefreshErrorText(localizedDescription(failure));
        return;
    }
    // Without a snapshot the failure of any load, a scrolled chunk included, replaces the whole
    // list with placeholders under the error view.
    setErrorViewShown(true);
    // Clearing the flag lets the next loadIfNeeded start a load again.
    setDataLoadTriggered(false);
    setWeeks(initialWeeks());
    if (isTablet()) {
        // The remembered selection belonged to cards that are no longer shown. Without it,
        // shouldUpdateShiftForPad skips the tablet's detail update until something is selected
        // again.
        m_dayRow.reset();
        m_shiftRow.reset();
        m_shiftType.reset();
        if (m_deps.store)
            m_deps.store->send(MyScheduleAction::of(MyScheduleAction::Kind::errorViewShowed));
    }
}

// Queues one load and returns an event that is set when the job ends, whether it succeeded, failed
// or was dropped. The optional onEnd runs just before the event is set.
std::shared_ptr<AsyncEvent> MyScheduleWeeksModel::enqueue(Load load, std::function<void()> onEnd)
{
    auto end = std::make_shared<JobEnd>();
    end->onEnd = std::move(onEnd);
    // The number is captured now, so a reload that happens while the job waits makes it outdated.
    const std::uint64_t generation = m_generation;
    // Marked when queued, not when started, so that a second report of the same card queues nothing.
    markLoading(load.startWeek, load.endWeek, +1);
    // The job holds a QPointer rather than `this`, as the model may be destroyed before its turn
    // comes.
    m_queue->dispatch([self = QPointer<MyScheduleWeeksModel>(this), load, end, generation]() {
        return runJob(self, load, end, generation);
    });
    return end->done;
}

QCoro::Task<void> MyScheduleWeeksModel::runJob(
    QPointer<MyScheduleWeeksModel> self, Load load, std::shared_ptr<JobEnd> end, std::uint64_t generation)
{
    // A job dropped with its queue never gets here: `end` then finishes when the queue lets it go.
    if (self) {
        try {
            // fetchData reports load failures itself, so those end normally here. Its own handling
            // also takes the marks down; the catch below covers a cancellation that was thrown
            // before it got that far.
            co_await self->fetchData(load, generation);
        } catch (const CancellationError &) {
            // What a load worked for went meanwhile: it shows nothing, and its weeks stop loading.
            if (self && generation == self->m_generation)
                self->markLoading(load.startWeek, load.endWeek, -1);
        }
    }
    end->finish();
}

QCoro::Task<void> MyScheduleWeeksModel::hardReload()
{
    return hardReload(chunkSize());
}

// Starts over with weeks 1 to weekCount and returns when that load has ended. Waiters of dropped
// jobs are woken as well, so a reload that was overtaken does not hang.
QCoro::Task<void> MyScheduleWeeksModel::hardReload(int weekCount)
{
    // The old queue goes: its waiting jobs are dropped, and the one running is of an older generation,
    // so it changes nothing.
    m_queue = std::make_unique<TaskSerialQueue>(TaskPriority::high);
    ++m_generation;

    std::vector<MyScheduleWeekCard> weeks = initialWeeks();
    const auto chunk = static_cast<std::size_t>(chunkSize());
    // The first chunk keeps its present cards, so the top of the list does not go blank during the
    // reload; later cards become placeholders. With a chunk of 4, cards 0 to 3 stay. Both sizes
    // are checked because copy_n reads and writes exactly that many.
    if (m_weeks.size() >= chunk && weeks.size() >= chunk)
        std::copy_n(m_weeks.begin(), chunk, weeks.begin());
    setWeeks(std::move(weeks));
    // Read before the marks are cleared, since afterwards isLoading() is false whatever the state
    // was.
    const bool wasLoading = isLoading();
    // Jobs of the old generation leave the marks alone, so they are all dropped here; otherwise
    // their weeks would show as loading for good. The enqueue below marks the new range.
    m_loadingWeeks.clear();
    for (int row = 0; row < rowCount(); ++row)
        Q_EMIT dataChanged(index(row), index(row), {LoadingRole});
    if (wasLoading)
        Q_EMIT loadingChanged();

    // The event is held in a local, so it outlives the job while this coroutine waits. Nothing of
    // the model is touched after the wait.
    const std::shared_ptr<AsyncEvent> done = enqueue(Load{1, weekCount, false});
    co_await *done;
}

// The retry from the error view. It sets the flag that handleError cleared, so a loadIfNeeded
// arriving meanwhile does not start a second load.
void MyScheduleWeeksModel::reload()
{
    setDataLoadTriggered(true);
    hideErrorView();
    auto run = [](QPointer<MyScheduleWeeksModel> self) -> QCoro::Task<void> {
        if (!self)
            co_return;
        co_await self->hardReload();
    };
    (void)run(this);
}

void MyScheduleWeeksModel::loadIfNeeded()
{
    if (m_dataLoadTriggered)
        return;
    // Set before the load starts, not when it ends, so repeated calls during the load do nothing.
    setDataLoadTriggered(true);
    auto run = [](QPointer<MyScheduleWeeksModel> self) -> QCoro::Task<void> {
        if (!self)
            co_return;
        co_await self->hardReload();
    };
    (void)run(this);
}

void MyScheduleWeeksModel::pullToRefresh()
{
    // The snapshot is taken before hardReload changes the list, and only if at least one card is
    // loaded. With placeholders alone there is nothing worth keeping, and a failure then leads to
    // the error view.
    if (std::ranges::any_of(m_weeks, [](const MyScheduleWeekCard &week) { return !week.isNotLoaded; }))
        m_beforeRefresh = m_weeks;
    auto run = [](QPointer<MyScheduleWeeksModel> self) -> QCoro::Task<void> {
        if (!self)
            co_return;
        co_await self->hardReload();
        // Sent after a failed refresh too, because the wait ends however the job went; the view
        // can then stop its refresh indicator.
        if (self)
            Q_EMIT self->refreshEnded();
    };
    (void)run(this);
}

void MyScheduleWeeksModel::openMyPay(int weekId)
{
    const auto row = positionOf(weekId);
    if (row)
        m_deps.environment->showMyPay(m_weeks[static_cast<std::size_t>(*row)].weekInfo.startDate);
}

void MyScheduleWeeksModel::openWeekDetails(int weekId)
{
    const auto row = positionOf(weekId);
    // A placeholder has no tiles, so nothing to open yet.
    if (!row || m_weeks[static_cast<std::size_t>(*row)].isNotLoaded || !m_deps.builder)
        return;
    const MyScheduleWeekCard &week = m_weeks[static_cast<std::size_t>(*row)];
    m_deps.environment->showWeekDetails(m_deps.builder->weekIntervalTitle(week.weekInfo, true), week.schedulesInfo);
}

// Works out which row and shift kind a tap refers to, then hands them to the environment. A stale
// week or day id opens nothing, whereas a row index out of range opens the day as a whole.
void MyScheduleWeeksModel::openDay(
    int weekId, const QString &dayId, int rowIndex, DayTarget target, const QString &shiftIdText)
{
    const auto row = positionOf(weekId);
    // Ids arrive from QML as text. A day id that does not parse ends the call, but a missing shift
    // id matters only for a card within an open shift row.
    const auto dayNumber = qmlid::parse(dayId);
    if (!row || !dayNumber)
        return;
    const std::optional<std::int64_t> shiftId = qmlid::parse(shiftIdText);
    const MyScheduleWeekCard &week = m_weeks[static_cast<std::size_t>(*row)];
    const auto day = std::ranges::find(week.dayRows, *dayNumber, &MyScheduleDayRow::id);
    if (day == week.dayRows.end())
        return;
    std::optional<MyScheduleShiftsViewModel> shiftRow;
    // Open shifts are found through the builder, which picks the row itself, so rowIndex plays no
    // part here. A day notice takes neither branch and leaves shiftRow empty.
    if (target == DayTarget::OpenShifts && m_deps.builder)
        shiftRow = m_deps.builder->availableShiftsRow(day->shiftRows);
    else if (target != DayTarget::DayNotice && rowIndex >= 0 && rowIndex < static_cast<int>(day->shiftRows.size()))
        shiftRow = day->shiftRows[static_cast<std::size_t>(rowIndex)];
    std::optional<ShiftItemType> shiftType;
    if (shiftRow) {
        shiftType = shiftRow->shiftType;
        const DayPartDTOPtr &dayPart = shiftRow->shiftType.dayPartPtr();
        // The kept part opens as a row of its own, over the same day part and shift.
        if (target == DayTarget::KeptPart) {
            const ShiftDTOPtr shift = shiftRow->shiftType.shift();
            if (!shift)
                return;
            shiftType = ShiftItemType::remainder(dayPart, shift);
        } else if (target == DayTarget::ShiftCard && shiftRow->shiftType.kind() == ShiftItemType::Kind::available) {
            // The card of an open shift the user asked for or was offered opens that one shift, over the open
            // row. An offer still to answer opens as one: the user does not hold it yet, so it has nothing to
            // swap or release.
            const auto &shifts = shiftRow->shiftType.shifts();
            // A shift id that did not parse matches no candidate, so the tap opens nothing instead
            // of some other open shift.
            const auto shift = std::ranges::find_if(shifts, [shiftId](const ShiftDTOPtr &candidate) {
                return candidate && shiftId && candidate->shiftID == *shiftId;
            });
            if (shift == shifts.end())
                return;
            // An offered shift with no approval pending opens as offered. One that is offered but
            // already awaits approval opens as regular, and so does one that was not offered.
            shiftType = (*shift)->offered && !(*shift)->isPendingApproval() ? ShiftItemType::offered(dayPart, *shift)
                                                                            : ShiftItemType::regular(dayPart, *shift);
        }
    }
    m_deps.environment->showDayDetails(*day, std::move(shiftRow), std::move(shiftType));
}

// Called with the index the list has been scrolled to; loads from the first week not yet covered
// up to one week beyond that index.
void MyScheduleWeeksModel::dynamicLoad(int index)
{
    // Both maxima start at 1, so index 0 asks for nothing even when no card is loaded.
    int loaded = 1;
    for (const MyScheduleWeekCard &week : m_weeks)
        if (!week.isNotLoaded)
            loaded = std::max(loaded, week.id);
    // Weeks being loaded count as covered, which keeps further scrolling from queueing them twice.
    // Zero counts left in the map are ignored.
    int loading = 1;
    for (const auto &[id, count] : m_loadingWeeks)
        if (count > 0)
            loading = std::max(loading, id);
    const int last = std::max(loaded, loading);
    if (index < last)
        return;
    const int end = std::min(index + 1, MyScheduleUIConstants::weeksCount);
    // With last = 3, index 3 gives start and end 4, so week 5 (id 4) is loaded. A jump to index 6
    // gives 4 to 7, so weeks 5 to 8 are loaded and no gap is left.
    const int start = index == last ? end : last + 1;
    // Only weeks beyond the last card: nothing there can ever show, so nothing is asked for (each stop at
    // the bottom of the list would otherwise ask for that week again).
    if (start >= MyScheduleUIConstants::weeksCount)
        return;
    // Chunks use the cached trades, configuration and other answers that do not depend on the week
    // range; the shifts, the statuses and the approved time off are fetched.
    enqueue(Load{start + 1, end + 1, true});
}

// Reloads the week in which the shift starts, with that one day shown as loading meanwhile. A
// shift without a valid interval, or outside the listed weeks, is ignored.
QCoro::Task<void> MyScheduleWeeksModel::reloadShift(ShiftDTOPtr shift)
{
    if (!shift)
        co_return;
    const QString zone = m_deps.auth->clientTimeZoneName();
    const auto interval = ShiftItemType::duration(*shift, zone);
    if (!interval)
        co_return;
    const auto week = getWeek(interval->first);
    if (!week)
        co_return;
    const auto row = positionOf(week->id);
    if (!row)
        co_return;
    // Switched on after the last early return, so each start is matched by the closing step below.
    if (isTablet() && m_deps.store)
        m_deps.store->send(MyScheduleAction::localActivityIndicator(true));
    // Changes the card in place, so its other days stay visible. The signal names just the two
    // roles that depend on the loading days.
    m_weeks[static_cast<std::size_t>(*row)].setToNotLoaded(interval->first, zone);
    cardChanged(*row, {LoadingDayCountRole, CardRole});

    // Through the queue like every other load, so it cannot interleave with a queued one.
    std::function<void()> onEnd;
    // Captures the store and not the model: the step also runs when the job is dropped with its
    // queue, and the indicator must still be switched off.
    if (isTablet() && m_deps.store)
        onEnd = [store = m_deps.store] { store->send(MyScheduleAction::localActivityIndicator(false)); };
    const std::shared_ptr<AsyncEvent> done = enqueue(Load{*row + 1, *row + 1, false}, std::move(onEnd));
    co_await *done;
}

// Reloads the week that holds the moment named in the push. A week still shown as a placeholder is
// skipped, as it has no old content to replace.
QCoro::Task<void> MyScheduleWeeksModel::reloadWeek(std::optional<QVariantMap> userInfo)
{
    const auto date = MyScheduleConverter::convert(userInfo, m_deps.service->timeZone());
    if (!date)
        co_return;
    const auto week = getWeek(*date);
    if (!week || week->isNotLoaded)
        co_return;
    const auto row = positionOf(week->id);
    if (!row)
        co_return;
    const std::shared_ptr<AsyncEvent> done = enqueue(Load{*row + 1, *row + 1, false});
    co_await *done;
}

// Finds the week of a timestamp and its position in the given placeholders, which is where it will
// stand once they become the list. A timestamp that does not convert, or lies outside the listed
// weeks, gives nullopt.
std::optional<MyScheduleWeeksModel::PushedWeek> MyScheduleWeeksModel::pushedWeek(
    const std::vector<MyScheduleWeekCard> &placeholders, double timestamp) const
{
    const auto date = MyScheduleConverter::convert(timestamp, m_deps.auth->clientTimeZoneName());
    if (!date)
        return std::nullopt;
    const auto week = getWeek(*date);
    if (!week)
        return std::nullopt;
    const auto it = std::ranges::find(placeholders, week->id, &MyScheduleWeekCard::id);
    if (it == placeholders.end())
        return std::nullopt;
    return PushedWeek{*date, static_cast<int>(it - placeholders.begin())};
}

QCoro::Task<void> MyScheduleWeeksModel::shiftChanged(double interval)
{
    std::vector<MyScheduleWeekCard> placeholders = initialWeeks();
    const std::optional<PushedWeek> pushed = pushedWeek(placeholders, interval);
    if (!pushed)
        co_return;
    // Kept until a load succeeds; handleAutomaticScrollIfNeeded then scrolls to the week.
    m_shiftDateForScroll = pushed->date;
    // Placeholders go in first, because hardReload carries over the first chunk of whatever the
    // list holds and would otherwise keep the old cards.
    setWeeks(std::move(placeholders));
    // Position 5 gives 7, so weeks 1 to 7 are loaded: the wanted one, which is week 6, and one
    // after it. A nearer week still gets at least a full chunk.
    co_await hardReload(std::max(pushed->position + 2, chunkSize()));
}

QCoro::Task<void> MyScheduleWeeksModel::showAvailablePickup(
    std::optional<std::int64_t> shiftId, std::optional<double> startWeekTimestamp)
{
    if (!startWeekTimestamp)
        co_return;
    std::vector<MyScheduleWeekCard> placeholders = initialWeeks();
    const std::optional<PushedWeek> pushed = pushedWeek(placeholders, *startWeekTimestamp);
    if (!pushed)
        co_return;
    // Remembered for afterLoad, since the shift can be looked up only once its week has rows.
    m_availableShiftToShowId = shiftId;
    setWeeks(std::move(placeholders));
    co_await hardReload(std::max(pushed->position + 2, chunkSize()));
}

// Reacts to actions that other parts of the schedule send through the store. The reloads run
// detached, and their arguments are copied into the coroutines because `action` is a reference.
void MyScheduleWeeksModel::onAction(const MyScheduleAction &action)
{
    using Kind = MyScheduleAction::Kind;
    switch (action.kind) {
    case Kind::shiftSelected:
        // Remembers what the detail pane shows, so shiftUpdatedPad can find the same day and shift
        // again after a reload.
        m_dayRow = action.dayRow;
        m_shiftRow = action.shiftRow;
        m_shiftType = action.shiftType;
        break;
    case Kind::reloadShift: {
        auto run = [](QPointer<MyScheduleWeeksModel> self, ShiftDTOPtr shift) -> QCoro::Task<void> {
            if (!self)
                co_return;
            co_await self->reloadShift(std::move(shift));
        };
        (void)run(this, action.shift);
        break;
    }
    case Kind::shiftChanged: {
        auto run = [](QPointer<MyScheduleWeeksModel> self, double interval) -> QCoro::Task<void> {
            if (!self)
                co_return;
            co_await self->shiftChanged(interval);
        };
        (void)run(this, action.number);
        break;
    }
    case Kind::availablePickup: {
        auto run = [](QPointer<MyScheduleWeeksModel> self, std::optional<std::int64_t> id,
                       std::optional<double> timestamp) -> QCoro::Task<void> {
            if (!self)
                co_return;
            co_await self->showAvailablePickup(id, timestamp);
        };
        (void)run(this, action.availableShiftId, action.startWeekTimestamp);
        break;
    }
    default:
        break;
    }
}

// Runs one load from requests to finished cards. The model may be destroyed or reloaded at any
// co_await, so the waiting part works on local copies and the list is touched only after the check
// that follows the last wait.
QCoro::Task<void> MyScheduleWeeksModel::fetchData(Load load, std::uint64_t generation)
{
    QPointer<MyScheduleWeeksModel> self(this);
    // Overtaken before it started: it sends no requests, and hardReload has already cleared its
    // marks.
    if (generation != m_generation)
        co_return;
    // Copied so that the services and cached answers stay usable during the waits even if the
    // model goes away.
    const MyScheduleWeeksDependencies deps = m_deps;
    const MyScheduleCache cached = m_cache;
    const int s = load.startWeek;
    const int e = load.endWeek;

    // Every load starts now; they are awaited in a fixed order, and all of them before a failure counts.
    using Shifts = MyScheduleServiceProtocol::Shifts;
    auto shiftsLoad = deps.service->fetchShifts(RefreshPolicy::reload, s, e);
    std::optional<QCoro::Task<Shifts>> tradeShiftsLoad;
    std::optional<QCoro::Task<std::shared_ptr<const ScheduleConfigDTO>>> configLoad;
    std::optional<QCoro::Task<std::vector<std::shared_ptr<const EmployeeScheduleDTO>>>> schedulesLoad;
    std::optional<QCoro::Task<ShiftTradesDTO>> tradesLoad;
    std::optional<QCoro::Task<std::vector<AutoTradeDTO>>> autoTradesLoad;
    std::optional<QCoro::Task<std::optional<std::vector<std::int64_t>>>> jobIdsLoad;
    // These answers are not bound to a week range, so a chunk takes them from the cache. Their
    // tasks then stay empty, and weeksList and weeksSide return the cached values.
    if (!load.useCache) {
        tradeShiftsLoad.emplace(deps.tradeService->getTradeShifts(RefreshPolicy::reload));
        configLoad.emplace(deps.service->fetchScheduleConfig(RefreshPolicy::reload));
        schedulesLoad.emplace(deps.service->fetchEmployeeSchedules(RefreshPolicy::reload));
        tradesLoad.emplace(deps.tradeService->getTrades());
        autoTradesLoad.emplace(deps.service->fetchAutoTrades());
        jobIdsLoad.emplace(deps.service->fetchJobIds(RefreshPolicy::reload));
    }
    auto statusesLoad = deps.service->fetchScheduleStatuses(RefreshPolicy::reload, s, e);
    std::optional<QCoro::Task<std::vector<ScheduleApprovedTimeoffs>>> timeOffsLoad;
    if (deps.approvedTimeOffs)
        timeOffsLoad.emplace(deps.approvedTimeOffs->getApprovedTimeOffs(s, e));

    // Awaited in a fixed order, all of them before a failure counts. The shifts, the trade shifts and
    // the trades make the list: a failure of one fails the load. The side data reports no failure: an
    // answer missing is an empty one.
    using myscheduleweeksloads::weeksList;
    using myscheduleweeksloads::weeksSide;
    auto shiftsWait = settled(std::move(shiftsLoad));
    auto shifts = co_await std::move(shiftsWait);
    auto tradeShiftsWait = weeksList(std::move(tradeShiftsLoad), cached.tradeShifts);
    auto tradeShifts = co_await std::move(tradeShiftsWait);
    auto configWait = weeksSide(std::move(configLoad), cached.config);
    const auto config = co_await std::move(configWait);
    auto schedulesWait = weeksSide(std::move(schedulesLoad), cached.schedules);
    const auto schedules = co_await std::move(schedulesWait);
    auto statusesWait = settle(std::move(statusesLoad), std::vector<ScheduleWeekStatusDTO>{});
    const auto statuses = co_await std::move(statusesWait);
    auto tradesWait = weeksList(std::move(tradesLoad), cached.trades);
    auto trades = co_await std::move(tradesWait);
    auto autoTradesWait = weeksSide(std::move(autoTradesLoad), cached.autoTrades);
    const auto autoTrades = co_await std::move(autoTradesWait);
    auto timeOffsWait = weeksSide(std::move(timeOffsLoad), std::vector<ScheduleApprovedTimeoffs>{});
    const auto timeOffs = co_await std::move(timeOffsWait);
    auto jobIdsWait = weeksSide(std::move(jobIdsLoad), cached.jobIds);
    const auto jobIds = co_await std::move(jobIdsWait);
    // The first failure in this order is the one reported: shifts, then trade shifts, then trades.
    std::exception_ptr failure = shifts.error;
    for (const std::exception_ptr &error : {tradeShifts.error, trades.error})
        if (!failure)
            failure = error;

    // A newer full reload owns the list and its loading marks now; this load changes nothing.
    if (!self || generation != self->m_generation)
        co_return;
    // Taken down before the outcome is looked at, so success, failure and cancellation all release
    // the weeks.
    self->markLoading(s, e, -1);
    if (failure) {
        try {
            // Rethrown just to tell the types apart. A cancellation leaves the cards as they are
            // and shows no error.
            std::rethrow_exception(failure);
        } catch (const CancellationError &) {
            co_return;
        } catch (...) {
            self->handleError(failure);
            co_return;
        }
    }
    const ScheduleAllShiftsResult listed = shifts.take();
    const Shifts listedTradeShifts = tradeShifts.take();
    const ShiftTradesDTO listedTrades = trades.take();
    // Saved after a full load, for later chunks to reuse. It comes before updateWeeks because
    // building a card view reads the configuration from m_cache.
    if (!load.useCache)
        self->m_cache.save(listedTrades, autoTrades, listedTradeShifts, config, schedules, jobIds);

    const Shifts filtered
        = deps.service->filteredShifts(listed.employeeShifts, listed.otherShifts, listed.otherStoreShifts,
            listed.possiblePickupsShifts, listed.offers, jobIds.value_or(std::vector<std::int64_t>{}), listedTrades);
    const Shifts mapped = deps.tradesMapper->map(filtered, listedTradeShifts, listedTrades);
    std::vector<MyScheduleWeekCard> weeks;
    // The weeks of one load share the shifts' times: each shift's are worked out once.
    const auto times = std::make_shared<const ShiftTimes>(deps.auth->clientTimeZoneName());
    for (WeekInfo &info : deps.builder->weeksInfo(s, e)) {
        std::vector<ScheduleStatusDTO> weekStatuses;
        // Takes the first entry whose start date equals the week's. With no match the statuses
        // stay empty and the card is still built.
        for (const ScheduleWeekStatusDTO &status : statuses)
            if (status.weekStartDate == info.startOfWeek) {
                weekStatuses = status.statuses;
                break;
            }
        // The totals and day rows are computed before `info` is moved into the card below; reading
        // it afterwards would find it emptied.
        const auto hours = deps.builder->calculateTotalHours(info, mapped, *times);
        auto schedulesInfo = MyScheduleSectionsBuilder::schedulesInfo(schedules, weekStatuses);
        auto dayRows = deps.builder->dayRowsNewDesign(info.days, mapped, config, timeOffs, autoTrades, *times);
        weeks.push_back(
            MyScheduleWeekCard::loaded(std::move(info), hours, std::move(schedulesInfo), std::move(dayRows)));
    }
    std::ranges::stable_sort(weeks, {}, &MyScheduleWeekCard::id);
    // After a success the snapshot is out of date, and a later failure must not bring it back.
    self->m_beforeRefresh.reset();
    self->setRefreshErrorText({});
    // Set before updateWeeks, whose signals can make a view ask for a card at once, and that card
    // is built with these times.
    self->m_loadTimes = times;
    self->updateWeeks(weeks);
    self->afterLoad(load);
}

// Runs after a load that succeeded, once its cards are in the list, because the steps below search
// m_weeks. If both a pickup and a changed shift wait for a scroll, the changed shift is handled
// second and its week wins.
void MyScheduleWeeksModel::afterLoad(const Load &load)
{
    if (isTablet() && m_deps.store)
        m_deps.store->send(MyScheduleAction::of(MyScheduleAction::Kind::dataLoaded));
    handleAvailablePickupDeepLinkIfNeeded();
    handleAutomaticScrollIfNeeded();
    if (shouldUpdateShiftForPad(load.startWeek, load.endWeek))
        shiftUpdatedPad();
    // The device calendar follows every load from the server: a full reload, and the week of a changed shift
    // or of a schedule push. A scroll's chunk brings nothing new to it (the sync reads all weeks itself).
    if (!load.useCache)
        m_deps.environment->calendarSync();
}

void MyScheduleWeeksModel::handleAvailablePickupDeepLinkIfNeeded()
{
    if (!m_availableShiftToShowId)
        return;
    const std::int64_t wanted = *m_availableShiftToShowId;
    // Cleared before the search, so a shift that is no longer open is not searched for again after
    // later loads.
    m_availableShiftToShowId.reset();
    for (const MyScheduleWeekCard &week : m_weeks)
        for (const MyScheduleDayRow &day : week.dayRows)
            for (const MyScheduleShiftsViewModel &row : day.shiftRows) {
                if (!row.shiftType.isAvailable())
                    continue;
                const auto &open = row.shiftType.shifts();
                // Null entries are skipped. The first row that contains the shift wins, and the
                // search stops there.
                if (std::ranges::none_of(open, [wanted](const ShiftDTOPtr &s) { return s && s->shiftID == wanted; }))
                    continue;
                const auto target = getWeek(day.date);
                setScrollToWeekId(target ? target->id : -1);
                if (m_deps.store)
                    m_deps.store->send(MyScheduleAction::showDayDetailsFromDeepLink(day, row, row.shiftType));
                return;
            }
}

void MyScheduleWeeksModel::handleAutomaticScrollIfNeeded()
{
    if (!m_shiftDateForScroll)
        return;
    const auto week = getWeek(*m_shiftDateForScroll);
    // One attempt per request: later loads do not pull the list back to this week.
    m_shiftDateForScroll.reset();
    setScrollToWeekId(week ? week->id : -1);
}

// Tells whether the load covered the week of the selected day. The row is turned into a week
// counted from 1: row 3 is week 4, which lies within a load of weeks 1 to 4.
bool MyScheduleWeeksModel::shouldUpdateShiftForPad(int startWeek, int endWeek) const
{
    if (!isTablet() || !m_dayRow)
        return false;
    const auto week = getWeek(m_dayRow->date);
    const auto row = week ? positionOf(week->id) : std::nullopt;
    return row && startWeek <= *row + 1 && *row + 1 <= endWeek;
}

// Finds the selected day and shift in the new cards and sends them to the store. What can no
// longer be found is sent empty, so the receiver learns that the selection is gone.
void MyScheduleWeeksModel::shiftUpdatedPad()
{
    if (!isTablet() || !m_deps.store)
        return;
    const MyScheduleDayRow *day = nullptr;
    if (m_dayRow)
        for (const MyScheduleWeekCard &week : m_weeks) {
            // Matched by day id, because the remembered row is a copy from before the load.
            const auto found = std::ranges::find(week.dayRows, m_dayRow->id, &MyScheduleDayRow::id);
            if (found != week.dayRows.end()) {
                day = &*found;
                break;
            }
        }
    const auto sameKind
        = [this](const MyScheduleShiftsViewModel &row) { return m_shiftType && row.shiftType == *m_shiftType; };
    std::optional<MyScheduleDayRow> dayRow;
    std::optional<MyScheduleShiftsViewModel> shiftRow;
    if (day) {
        dayRow = *day;
        // The same kind of row is looked for, not the same index, since rows may have moved,
        // appeared or gone.
        const auto found = std::ranges::find_if(day->shiftRows, sameKind);
        if (found != day->shiftRows.end())
            shiftRow = *found;
        // The kept part of a partly released shift has no row of its own: it stands on its shift's row, and
        // stays the kept part while the shift is still partly released.
        if (!shiftRow && m_shiftType && m_shiftType->kind() == ShiftItemType::Kind::remainder)
            if (const ShiftDTOPtr kept = m_shiftType->shift())
                for (const MyScheduleShiftsViewModel &row : day->shiftRows)
                    if (const ShiftDTOPtr shift = row.shiftType.shift(); shift && shift->shiftID == kept->shiftID) {
                        shiftRow = row;
                        // When the shift is no longer partly released, the row keeps its own kind,
                        // and the detail changes from the kept part to the whole shift.
                        if (shift->isPartialRelease())
                            shiftRow->shiftType = ShiftItemType::remainder(row.shiftType.dayPartPtr(), shift);
                        break;
                    }
    }
    std::optional<ShiftItemType> shiftType;
    // Taken from the row just found, not from m_shiftType, so row and kind agree and reflect the
    // new data.
    if (shiftRow)
        shiftType = shiftRow->shiftType;
    m_deps.store->send(MyScheduleAction::shiftUpdated(std::move(dayRow), std::move(shiftRow), std::move(shiftType)));
}

} // namespace kv
