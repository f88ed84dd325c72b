// The schedule areas of the module data cache: the employee's shifts of a range, the store's roster of
// a day, who works and who does not on a day part, and the store's roles. Each holds the answer of its
// last request only, and answers ifExpired from memory only for that same request.

#include "datacache/kvdatacache.h"
#include "datacache/kvdatacache_p.h"
#include "foundation/kvdatetime.h"
#include "mobilecore/async/threadhop.h"
#include "mobilecore/util/notificationcenter.h"
#include "services/kvrequestservice.h"
#include "services/kvshiftservice.h"
#include "foundation/clock.h"

#include <QCoro/QCoroTask>

#include <algorithm>

namespace kv {

namespace {

/** A day as the per-day areas key it ("M.d.yyyy"). */
QString scheduleDayKey(QDate date)
{
    // 5 March 2024 gives "3.5.2024", without leading zeros.
    return KVRequestService::pathDate(date);
}

QString scheduleRangeKey(QDate start, QDate end)
{
    // From 5 March 2024 to 6 March 2025 the key is "3.5.2024/3.6.2025".
    return scheduleDayKey(start) + QLatin1Char('/') + scheduleDayKey(end);
}

QString workingNotWorkingKey(QDate date, const QString &dayPartId)
{
    // The day alone would not do, since one day has several day parts: day part "2" of 5 March
    // 2024 is "3.5.2024.2".
    return scheduleDayKey(date) + QLatin1Char('.') + dayPartId;
}

QDate scheduleDayOrToday(std::optional<QDate> date)
{
    return date.value_or(clockToday());
}

/** The name a non-working employee sorts by: the contact's full name, "NoName" without a contact. */
QString nonWorkingSortName(const older::ContactsParser *contacts, const QString &employeeId)
{
    // A missing contacts list and an unknown id both end as a null contact, which is replaced by
    // an empty one so that getFullName always has an object to read.
    const older::ContactPtr contact = contacts ? contacts->contactById(employeeId) : nullptr;
    return older::ContactsParser::getFullName(contact ? *contact : older::Contact{});
}

} // namespace

// Sorts the ids in place, so it must run before the parser is shared as const. Case is ignored,
// and employees with equal names, such as several without a contact, keep the order they came in.
// Those without a contact stand among the names at N, not at either end.
void sortNonWorkingByName(older::AvailableShiftsParser &parser, const older::ContactsParser *contacts)
{
    QStringList &ids = parser.nonWorkingEmployees;
    std::stable_sort(ids.begin(), ids.end(), [contacts](const QString &a, const QString &b) {
        return nonWorkingSortName(contacts, a).compare(nonWorkingSortName(contacts, b), Qt::CaseInsensitive) < 0;
    });
}

// Makes a reader for one load. It owns a share of the contacts, which therefore stay alive until
// the answer is read, even if the cache has replaced its own list by then.
std::function<std::shared_ptr<const older::AvailableShiftsParser>(QByteArrayView)> sortedByContacts(
    std::shared_ptr<const older::ContactsParser> contacts)
{
    return [contacts = std::move(contacts)](
               QByteArrayView data) -> std::shared_ptr<const older::AvailableShiftsParser> {
        auto parser = std::make_shared<older::AvailableShiftsParser>(older::AvailableShiftsParser::initWithData(data));
        sortNonWorkingByName(*parser, contacts.get());
        return parser;
    };
}

// ---- the employee's schedule

const DataCacheAreaSource<std::shared_ptr<const older::Schedule>> employeeScheduleSource{DataCacheKey::employeeSchedule,
    nullptr,
    [](QByteArrayView data) { return std::make_shared<const older::Schedule>(older::Schedule::initFromData(data)); },
    KVDataCache::Gate::whenReachable, false, true, false, true, true,
    // The auto pick-up screens show this load's error as theirs; each loaded schedule is announced.
    DataCacheKey::autoRequests, "updateSchedule", "schedule"};

// The range key is stored with the schedule and must be built as in shiftEmpLoadDataWithRefresh,
// which compares against it.
QCoro::Task<KVDataCacheLoadResult> KVDataCache::shiftEmpLoadData(QDate start, QDate end)
{
    return m_results->shiftEmp.load(
        *this,
        [start, end](
            const KVWebServiceContext &context) { return KVShiftService(context).employeeSchedule(start, end); },
        scheduleRangeKey(start, end));
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::shiftEmpLoadDataWithRefresh(
    KVDataCacheRefreshPolicy policy, QDate start, QDate end)
{
    return m_results->shiftEmp.loadWithRefresh(*this, policy, scheduleRangeKey(start, end),
        [start, end](KVDataCache &cache) { return cache.shiftEmpLoadData(start, end); });
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::shiftEmpLoadDataWithRefresh(KVDataCacheRefreshPolicy policy)
{
    const QDate today = clockToday();
    // From 5 March 2024 the range runs to 6 March 2025. From 29 February 2024, addYears gives 28
    // February 2025 and the extra day 1 March 2025.
    auto gated = shiftEmpLoadDataWithRefresh(policy, today, today.addYears(1).addDays(1));
    const KVDataCacheLoadResult result = co_await std::move(gated);
    co_return result;
}

std::shared_ptr<const older::Schedule> KVDataCache::shiftEmpParser() const
{
    return m_results->shiftEmp.value(*this).value_or(nullptr);
}

// Gives no value without a schedule, and also when none of its messages has a time.
std::optional<Instant> KVDataCache::latestDateForCurrentSystemMessages() const
{
    const auto schedule = shiftEmpParser();
    if (!schedule)
        return std::nullopt;
    std::optional<Instant> latest;
    for (const older::ScheduleSystemMessage &message : schedule->systemMessages) {
        // A message without a time reads as the epoch.
        if (message.time.secondsSince1970 == 0)
            continue;
        // The messages need not be in order, so all are compared: times of 100, 0, 300 and 200
        // give 300.
        if (!latest || latest->secondsSince1970 < message.time.secondsSince1970)
            latest = message.time;
    }
    return latest;
}

bool KVDataCache::shiftEmpIsTimeForRefresh() const
{
    const std::optional<Instant> loaded = lastRefresh(DataCacheKey::employeeSchedule);
    // A schedule that was never loaded is due. Otherwise its age must exceed the maximum; an age
    // exactly equal to it is not yet due. The range held plays no part.
    return !loaded || Instant::now().secondsSince(*loaded) > *maximumAge(DataCacheKey::employeeSchedule);
}

// ---- the roster of a day

const DataCacheAreaSource<std::shared_ptr<const older::AvailableShiftsParser>> workingNotWorkingSource{
    DataCacheKey::workingNotWorking, nullptr, nullptr, KVDataCache::Gate::evenOffline, false, true, true};

const DataCacheAreaSource<std::shared_ptr<const older::AvailableShiftsParser>> rosterSource{DataCacheKey::roster,
    nullptr,
    [](QByteArrayView data) {
        return std::make_shared<const older::AvailableShiftsParser>(older::AvailableShiftsParser::initWithData(data));
    },
    KVDataCache::Gate::evenOffline, false, true, true};

QCoro::Task<KVDataCacheLoadResult> KVDataCache::shiftRosterLoadData(std::optional<QDate> date)
{
    // The day is settled once and used for both the call and the key. Asking the clock twice could
    // file one day's roster under the next around midnight.
    const QDate day = scheduleDayOrToday(date);
    return m_results->roster.load(
        *this, [day](const KVWebServiceContext &context) { return KVShiftService(context).roster(day); },
        scheduleDayKey(day));
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::shiftRosterLoadDataWithRefresh(
    KVDataCacheRefreshPolicy policy, std::optional<QDate> date)
{
    // The load is handed this settled day, not the optional, so it cannot pick a different one
    // when it runs.
    const QDate day = scheduleDayOrToday(date);
    return m_results->roster.loadWithRefresh(
        *this, policy, scheduleDayKey(day), [day](KVDataCache &cache) { return cache.shiftRosterLoadData(day); });
}

std::shared_ptr<const older::AvailableShiftsParser> KVDataCache::shiftRosterParserForDate(QDate date) const
{
    // The area holds a single day, whichever was loaded last. Without this test a caller asking
    // for Tuesday could be shown Monday's roster.
    if (!holdsKey(DataCacheKey::roster, scheduleDayKey(date)))
        return nullptr;
    return m_results->roster.value(*this).value_or(nullptr);
}

// ---- working and not working on a day part

QCoro::Task<KVDataCacheLoadResult> KVDataCache::shiftScheduleWorkingNotWorkingLoadData(QDate date, QString dayPartId)
{
    // The hop precedes the read of the contacts below, which are taken as they stand when the load
    // starts.
    co_await toMainThread();
    const QPointer<KVDataCache> self(this);
    // The area's source names neither a request nor a reader, so this load supplies both. The
    // reader puts the employees who are not working in name order before the parser is stored.
    auto load = m_results->workingNotWorking.load(
        *this,
        [date, dayPartId](const KVWebServiceContext &context) {
            return KVShiftService(context).scheduleWorkingNotWorking(date, dayPartId);
        },
        workingNotWorkingKey(date, dayPartId), sortedByContacts(contactsParser()));
    const KVDataCacheLoadResult result = co_await std::move(load);
    // Must stay ahead of the alert, which uses a member of the cache.
    checkCacheAlive(self);
    // A transfer that failed is shown here (the envelope's refusal already was).
    if (result.failed())
        m_common.alertTransferError(result.error);
    co_return result;
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::shiftScheduleWorkingNotWorkingLoadDataWithRefresh(
    KVDataCacheRefreshPolicy policy, QDate date, QString dayPartId)
{
    // The key covers the day and the day part, so another day part of the same day is a different
    // request.
    return m_results->workingNotWorking.loadWithRefresh(
        *this, policy, workingNotWorkingKey(date, dayPartId), [date, dayPartId](KVDataCache &cache) {
            return cache.shiftScheduleWorkingNotWorkingLoadData(date, dayPartId);
        });
}

std::shared_ptr<const older::AvailableShiftsParser> KVDataCache::shiftsParserFromCacheFor(
    QDate date, const QString &dayPartId) const
{
    // Null unless both the day and the day part are those of the last load; callers then have to
    // load first.
    if (!holdsKey(DataCacheKey::workingNotWorking, workingNotWorkingKey(date, dayPartId)))
        return nullptr;
    return m_results->workingNotWorking.value(*this).value_or(nullptr);
}

// ---- the store's roles

const DataCacheAreaSource<std::shared_ptr<const older::RolesParser>> allRolesSource{DataCacheKey::allRoles,
    [](const KVWebServiceContext &context) { return KVShiftService(context).scheduleAllRoles(); },
    [](QByteArrayView data) -> std::shared_ptr<const older::RolesParser> {
        // Filled while still writable, then returned as a pointer to const, since readers share
        // it.
        auto parser = std::make_shared<older::RolesParser>();
        parser->parse(data);
        return parser;
    },
    KVDataCache::Gate::whenReachable, false, true, true};

QCoro::Task<KVDataCacheLoadResult> KVDataCache::shiftScheduleAllRoles()
{
    // Unlike the areas above, this one carries its request in its source and has no key, so there
    // is nothing to pass.
    return m_results->roles.load(*this);
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::shiftScheduleAllRolesWithRefresh(KVDataCacheRefreshPolicy policy)
{
    return m_results->roles.loadWithRefresh(*this, policy);
}

std::shared_ptr<const older::RolesParser> KVDataCache::rolesParser() const
{
    // Null until roles are held, as with the other parser reads of this cache.
    return m_results->roles.value(*this).value_or(nullptr);
}

} // namespace kv
