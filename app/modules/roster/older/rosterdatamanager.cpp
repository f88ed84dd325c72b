/*
 * Runs a day's load as one coroutine, roster first and notes second, and works out the screens'
 * lists from the parser that the data cache holds for the day. The queries start from the parser's
 * shifts, filter and sort a copy, and keep the result in a map under a text key, so the same
 * question is answered without walking the roster again. A forced load empties these maps before
 * it asks the cache. The role filter lives in the defaults store and is read afresh by each names
 * query. Loading needs a live data cache, while the queries return empty results without one.
 */
#include "rosterdatamanager.h"

#include "daynotesrequest.h"

#include "datacache/kvdatacache.h"
#include "dto/schedule/clientdaynote.h"
#include "models/availableshiftsparser.h"

#include "foundation/localized.h"
#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/network/domainerror.h"
#include "mobilecore/util/defaultsstore.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>

#include <algorithm>
#include <set>

namespace kv {

namespace {

Q_LOGGING_CATEGORY(olderRosterDataLog, "kelvaro.roster.older")

// Outside the load's coroutine: the logging macro's holder may not live in a coroutine frame.
void logOlderRosterNotesFailure(const char *what)
{
    qCWarning(olderRosterDataLog) << "day notes not loaded:" << what;
}

/** The memo keys' day, "M.d.yyyy". */
QString olderRosterMemoDay(QDate date)
{
    // Month first and no leading zeros, so 5 March starts with "3.5.". The text only has to tell
    // days apart inside the memo maps and is never parsed back.
    return date.toString(QStringLiteral("M.d.yyyy"));
}

// Shifts without a start go behind all dated ones. Two undated shifts count as equal, which keeps
// the comparison a valid ordering, and the stable sort leaves equal shifts in the order they came
// in.
void sortShiftsByStart(std::vector<older::ShiftPtr> &shifts)
{
    std::stable_sort(shifts.begin(), shifts.end(), [](const older::ShiftPtr &a, const older::ShiftPtr &b) {
        const auto as = a->getStartDate();
        const auto bs = b->getStartDate();
        if (!as || !bs)
            return as.has_value() && !bs.has_value();
        return *as < *bs;
    });
}

// Nothing stored and no defaults store both give nullopt, which callers read as "no filter kept".
std::optional<QStringList> storedList(const DefaultsStore *defaults, const QString &key)
{
    if (!defaults)
        return std::nullopt;
    const QVariant value = defaults->value(key);
    if (!value.isValid())
        return std::nullopt;
    return value.toStringList();
}

constexpr int olderRosterStaleSeconds = 300;

/** A load the data cache could never answer fails as a task, like any failed load. */
QCoro::Task<bool> olderRosterUnknownRefresh()
{
    // Thrown inside a coroutine body, the error is stored in the task and reaches the caller at
    // its co_await, not at the call itself.
    throw DomainError(QString::fromLatin1(kvErrorDomain), olderRosterUnknownRefreshCode,
        {localized("The roster cannot be loaded this way."), std::nullopt, nullptr});
    // Never reached, but it makes this function a coroutine. Without it the throw would leave the
    // call directly instead of failing the task.
    co_return false;
}

} // namespace

// The defaults store is held as a bare pointer and is not owned, so it must outlive the manager.
// The data cache is held by a QPointer and reads as null once it is destroyed.
RosterDataManager::RosterDataManager(Dependencies deps, QObject *parent) : QObject(parent), m_deps(std::move(deps))
{
}

RosterDataManager::~RosterDataManager() = default;

QCoro::Task<bool> RosterDataManager::rosterLoadDataWithRefresh(unsigned refresh, QDate date)
{
    // The data cache knows no other value and would never answer: the caller learns at once.
    if (refresh != forcedRefresh && refresh != cacheFirstRefresh)
        return olderRosterUnknownRefresh();
    // Only the derived lists are dropped here. The notes stay, because a failed notes request
    // falls back on them.
    if (refresh == forcedRefresh) {
        m_shiftMemo.clear();
        m_dateMemo.clear();
        m_namesMemo.clear();
    }
    return runLoad(QPointer<RosterDataManager>(this), refresh, date);
}

// Static, with the manager passed as a QPointer, because the manager may be destroyed while the
// load is suspended. After each co_await `self` has to be checked again before a member is
// touched. The parameters are taken by value so that they live in the coroutine's frame.
QCoro::Task<bool> RosterDataManager::runLoad(QPointer<RosterDataManager> self, unsigned refresh, QDate date)
{
    // Without a cache the load ends as cancelled, and loadFinished is not emitted.
    const QPointer<KVDataCache> cache = self->m_deps.dataCache;
    if (!cache)
        throw CancellationError();
    auto load = cache->shiftRosterLoadDataWithRefresh(
        refresh == forcedRefresh ? KVDataCacheRefreshPolicy::always : KVDataCacheRefreshPolicy::ifExpired, date);
    const KVDataCacheLoadResult result = co_await std::move(load);
    if (!self)
        throw CancellationError();
    // A failed roster load ends here without asking for notes. The initial load still counts as
    // performed when the cache has a load date from earlier, and the event is recorded only when
    // it has none.
    if (result.failed()) {
        self->m_hasPerformedInitialDataLoad = self->dataLoadDate().has_value();
        if (!self->m_hasPerformedInitialDataLoad && self->m_deps.trackEvent)
            self->m_deps.trackEvent(
                QStringLiteral("Network"), QStringLiteral("Problem Loading"), QStringLiteral("Data Stale"));
        Q_EMIT self->loadFinished(false);
        co_return false;
    }
    self->m_hasPerformedInitialDataLoad = true;
    // The local shared_ptr keeps the request alive across the co_await, even if the manager and
    // its dependencies go away meanwhile.
    if (const std::shared_ptr<const DayNotesRequest> request = self->m_deps.dayNotes) {
        const QString day = date.toString(Qt::ISODate);
        // Stays empty when the request fails, which tells a failure apart from an answer with no
        // notes. An empty answer does replace the day's entry.
        std::optional<std::vector<ClientDayNotePtr>> notes;
        try {
            auto pending = request->dayNotes(day, day);
            notes = co_await std::move(pending);
        } catch (const CancellationError &) {
            // Cancellation has to pass through before the general handler below, which would
            // otherwise log it and let the load end as a success.
            throw;
        } catch (const std::exception &error) {
            logOlderRosterNotesFailure(error.what());
        }
        // Reached after an answer and after a logged failure alike. The manager may have gone
        // during either.
        if (!self)
            throw CancellationError();
        // A failed request keeps what this day's last answer brought, never another day's notes.
        if (notes)
            self->m_dayNotes[date] = std::move(*notes);
    }
    // Emitted after the notes are stored, so a listener that reads dayNotes() finds this load's
    // answer.
    Q_EMIT self->loadFinished(true);
    co_return true;
}

// Returns a copy of the list, so callers can erase and sort without disturbing the parser's own.
// The shifts themselves are shared.
std::vector<older::ShiftPtr> RosterDataManager::allShiftsOf(QDate date) const
{
    const auto parser = m_deps.dataCache ? m_deps.dataCache->shiftRosterParserForDate(date) : nullptr;
    return parser ? parser->allShifts : std::vector<older::ShiftPtr>{};
}

QStringList RosterDataManager::rosterScheduleNamesForDate(QDate date)
{
    const QString key = QStringLiteral("rosterScheduleNames_") + olderRosterMemoDay(date);
    const std::optional<QStringList> roles = storedRoleNames();
    // A remembered list counts only while the stored role filter equals the one it was made with.
    // This is why storeFilter() does not have to clear the memo.
    if (const auto found = m_namesMemo.find(key); found != m_namesMemo.end() && found->second.roles == roles)
        return found->second.names;
    // The set removes duplicates and sorts by character code, so upper case comes before lower
    // case: "Server" precedes "cook".
    std::set<QString> distinct;
    for (const older::ShiftPtr &shift : allShiftsOf(date))
        if (shift->role)
            distinct.insert(*shift->role);
    QStringList names;
    for (const QString &name : distinct)
        if (!roles || roles->isEmpty() || roles->contains(name))
            names.append(name);
    // An empty result is not remembered, so a day asked about before its roster arrived is worked
    // out again on the next call.
    if (names.isEmpty())
        m_namesMemo.erase(key);
    else
        m_namesMemo[key] = Names{names, roles};
    return names;
}

std::vector<older::ClientShift> RosterDataManager::rosterClientShiftsForDate(QDate date) const
{
    const auto parser = m_deps.dataCache ? m_deps.dataCache->shiftRosterParserForDate(date) : nullptr;
    return parser ? parser->dayParts : std::vector<older::ClientShift>{};
}

// For schedule "Kitchen" and day parts "AM" and "PM" the key ends in ":Kitchen:AM|PM"; with
// neither it ends in "::". The prefix keeps the earliest start and the latest end apart, since
// both live in the same map.
QString RosterDataManager::memoKey(const char *prefix, QDate date, const std::optional<QString> &schedule,
    const std::optional<std::vector<older::ClientShift>> &dayParts)
{
    QStringList parts;
    if (dayParts)
        for (const older::ClientShift &part : *dayParts)
            parts.append(part.partName);
    // An empty list keeps no shift while no list keeps every one: their lists must not share a key.
    const QString names = dayParts && dayParts->empty() ? QString(QChar(0)) : parts.join(QLatin1Char('|'));
    return QString::fromLatin1(prefix) + olderRosterMemoDay(date) + QLatin1Char(':') + schedule.value_or(QString())
        + QLatin1Char(':') + names;
}

std::vector<older::ShiftPtr> RosterDataManager::rosterEmployeeShiftsForDate(
    QDate date, const std::optional<QString> &schedule, const std::optional<std::vector<older::ClientShift>> &dayParts)
{
    const QString key = memoKey("rosterEmployeeShiftsForSchedule_", date, schedule, dayParts);
    if (const auto found = m_shiftMemo.find(key); found != m_shiftMemo.end())
        return found->second;
    std::vector<older::ShiftPtr> shifts = allShiftsOf(date);
    // A shift without a role never equals a given schedule, so it is dropped too.
    if (schedule)
        std::erase_if(shifts, [&](const older::ShiftPtr &s) { return s->role != schedule; });
    // Collected day part by day part. As the later sort is stable, shifts with the same start keep
    // the order of the given day parts.
    if (dayParts) {
        std::vector<older::ShiftPtr> taken;
        for (const older::ClientShift &part : *dayParts)
            for (const older::ShiftPtr &s : shifts)
                if (s->partId == part.shiftId)
                    taken.push_back(s);
        shifts = std::move(taken);
    }
    sortShiftsByStart(shifts);
    m_shiftMemo[key] = shifts;
    return shifts;
}

std::vector<older::ShiftPtr> RosterDataManager::rosterEmployeeShiftsForDate(QDate date, const older::ClientShift &part)
{
    // Spells out the key memoKey() builds for no schedule and this single day part, so both
    // overloads share one entry. The two formats must change together.
    const QString key = QStringLiteral("rosterEmployeeShiftsForSchedule_") + olderRosterMemoDay(date)
        + QStringLiteral("::") + part.partName;
    if (const auto found = m_shiftMemo.find(key); found != m_shiftMemo.end())
        return found->second;
    std::vector<older::ShiftPtr> shifts = allShiftsOf(date);
    std::erase_if(shifts, [&](const older::ShiftPtr &s) { return s->partId != part.shiftId; });
    sortShiftsByStart(shifts);
    m_shiftMemo[key] = shifts;
    return shifts;
}

std::optional<Instant> RosterDataManager::rosterEarliestStartDateForDate(
    QDate date, const std::optional<QString> &schedule, const std::optional<std::vector<older::ClientShift>> &dayParts)
{
    const QString key = memoKey("rosterEarliestStartDateForSchedule_", date, schedule, dayParts);
    if (const auto found = m_dateMemo.find(key); found != m_dateMemo.end())
        return found->second;
    std::optional<Instant> earliest;
    // Uses the remembered shift list of the same selection and fills it if needed. Shifts without
    // a start are passed over, and nothing is remembered when no start is found.
    for (const older::ShiftPtr &s : rosterEmployeeShiftsForDate(date, schedule, dayParts))
        if (const auto start = s->getStartDate(); start && (!earliest || *start < *earliest))
            earliest = start;
    if (earliest)
        m_dateMemo[key] = *earliest;
    return earliest;
}

std::optional<Instant> RosterDataManager::rosterLatestEndDateForDate(
    QDate date, const std::optional<QString> &schedule, const std::optional<std::vector<older::ClientShift>> &dayParts)
{
    const QString key = memoKey("rosterLatestEndDateForSchedule_", date, schedule, dayParts);
    if (const auto found = m_dateMemo.find(key); found != m_dateMemo.end())
        return found->second;
    std::optional<Instant> latest;
    // All shifts are compared because the list is ordered by start, not end: a shift from 9 to 17
    // comes before one from 10 to 14 yet ends later.
    for (const older::ShiftPtr &s : rosterEmployeeShiftsForDate(date, schedule, dayParts))
        if (const auto end = s->getEndDate(); end && (!latest || *latest < *end))
            latest = end;
    if (latest)
        m_dateMemo[key] = *latest;
    return latest;
}

older::ContactPtr RosterDataManager::rosterContactForID(const QString &employeeId) const
{
    const auto contacts = m_deps.dataCache ? m_deps.dataCache->contactsParser() : nullptr;
    return contacts ? contacts->contactById(employeeId) : nullptr;
}

std::optional<Instant> RosterDataManager::dataLoadDate() const
{
    return m_deps.dataCache ? m_deps.dataCache->lastRefresh(DataCacheKey::roster) : std::nullopt;
}

std::exception_ptr RosterDataManager::dataLoadError() const
{
    return m_deps.dataCache ? m_deps.dataCache->lastRefreshError(DataCacheKey::roster) : nullptr;
}

bool RosterDataManager::isDataStale(Instant now) const
{
    const auto loaded = dataLoadDate();
    return !loaded || now.secondsSince(*loaded) > olderRosterStaleSeconds;
}

bool RosterDataManager::shouldShowLoadDataErrorBanner(Instant now) const
{
    // An error is enough on its own, even while the data of an earlier load is still fresh.
    return dataLoadError() != nullptr || isDataStale(now);
}

// An empty list means the request answered without notes, while nullopt means no answer has been
// kept for the day.
std::optional<std::vector<ClientDayNotePtr>> RosterDataManager::dayNotes(QDate date) const
{
    const auto found = m_dayNotes.find(date);
    if (found == m_dayNotes.end())
        return std::nullopt;
    return found->second;
}

QString RosterDataManager::dayPartFilterKey(const QString &clientId, const QString &userId)
{
    // The prefix is part of the persisted key, so changing it would leave filters already stored
    // unread.
    return QStringLiteral("selectedShiftsForRoster") + clientId + userId;
}

QString RosterDataManager::roleFilterKey(const QString &clientId, const QString &userId)
{
    return QStringLiteral("selectedRolesForRoster") + clientId + userId;
}

std::optional<QStringList> RosterDataManager::storedDayPartIds() const
{
    return storedList(m_deps.standardDefaults, dayPartFilterKey(m_deps.clientId, m_deps.userId));
}

std::optional<QStringList> RosterDataManager::storedRoleNames() const
{
    return storedList(m_deps.standardDefaults, roleFilterKey(m_deps.clientId, m_deps.userId));
}

void RosterDataManager::storeFilter(const QStringList &dayPartIds, const QStringList &roleNames)
{
    DefaultsStore *defaults = m_deps.standardDefaults;
    if (!defaults)
        return;
    // Removing the key makes the next read return nullopt, so clearing a filter and never having
    // set one look the same to readers.
    const auto keep = [defaults](const QString &key, const QStringList &list) {
        if (list.isEmpty())
            defaults->remove(key);
        else
            defaults->setValue(key, list);
    };
    keep(dayPartFilterKey(m_deps.clientId, m_deps.userId), dayPartIds);
    keep(roleFilterKey(m_deps.clientId, m_deps.userId), roleNames);
}

} // namespace kv
