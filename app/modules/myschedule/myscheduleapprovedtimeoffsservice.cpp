/*
 * Loads the approved time off of a span of weeks and turns it into records by store day.
 * approvedTimeOffsLoad() fetches ranges and day parts and keeps the paid and unpaid ones;
 * approvedTimeOffsMap() cuts the ranges into days, then adds the day parts to the same records.
 * Both paths end in approvedTimeOffsMerge(), which joins entries that fall on one day. The
 * coroutines take their arguments by value and share no mutable state, so calls can overlap.
 */
#include "myscheduleapprovedtimeoffsservice.h"

#include "timeoffservice.h"

#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storedates.h"
#include "dto/calendar/storeformatters.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "foundation/calendar.h"
#include "foundation/localized.h"
#include "mobilecore/cache/cacheableerror.h"
#include "mobilecore/cachelayers/clientcachelayerprotocol.h"
#include "mobilecore/cachelayers/shiftscachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "roster/configlookups.h"

#include <algorithm>
#include <utility>

namespace kv {

using namespace Qt::StringLiterals;

/**
 * What the conversion works in: the store's calendar, zone and formatters, made once per call. Outside the
 * file's anonymous namespace, as a coroutine holds it across a wait.
 */
struct ApprovedTimeOffsDays {
    explicit ApprovedTimeOffsDays(const QString &zoneName)
        : zone(zoneName)
        , calendar(clientCalendar(zoneName))
        , times(timeFormatter(zoneName))
        , days(dateClientTz(zoneName))
    {
    }

    QString zone;
    Calendar calendar;
    // `times` words the hours of a partial day, while `days` reads the date text of a day-part
    // entry.
    DateFormatter times;
    DateFormatter days;
};

namespace {

bool approvedTimeOffIsKept(TimeOffRequestType type)
{
    return type == TimeOffRequestType::paid || type == TimeOffRequestType::unpaid;
}

// A template because the two entry types have nothing in common here but `requestType`.
template <class Entry> std::vector<Entry> approvedTimeOffsKept(std::vector<Entry> entries)
{
    std::erase_if(entries, [](const Entry &entry) { return !approvedTimeOffIsKept(entry.requestType); });
    return entries;
}

/** One day's piece of a range. */
struct ApprovedTimeOffsSlice {
    Instant start;
    Instant end;
};

/** A range cut at the store's midnights; empty pieces are dropped, an unreadable or reversed range gives none. */
std::vector<ApprovedTimeOffsSlice> approvedTimeOffsSlices(const TimeOffByRangeDTO &range, const Calendar &calendar)
{
    const auto start = iso8601DateTime().date(range.startDate);
    const auto end = iso8601DateTime().date(range.endDate);
    if (!start || !end || *end < *start)
        return {};
    std::vector<ApprovedTimeOffsSlice> slices;
    Instant current = *start;
    // Each turn cuts off the rest of the current day. A range from Monday 14:00 to Wednesday 10:00
    // gives Monday 14:00-24:00, the whole of Tuesday, and Wednesday 0:00-10:00 from the line after
    // the loop.
    while (!calendar.isSameDay(current, *end)) {
        const auto nextDay = calendar.adding(CalendarComponent::day, 1, current);
        if (!nextDay)
            return {};
        // Stepping by calendar day and then going to its start, rather than adding 24 hours, keeps
        // the cut at midnight when a clock change makes a day shorter or longer.
        const Instant next = calendar.startOfDay(*nextDay);
        // A calendar that cannot move on would never reach the end.
        if (next <= current)
            return {};
        slices.push_back({current, next});
        current = next;
    }
    slices.push_back({current, *end});
    // A range ending exactly at midnight leaves an empty last piece, which would otherwise put a
    // record on a day without time off. A range of no length vanishes here as well.
    std::erase_if(slices, [](const ApprovedTimeOffsSlice &slice) { return slice.start == slice.end; });
    return slices;
}

/** Adds texts to the first record on the store day of `day`, or appends a record for that day. */
void approvedTimeOffsMerge(std::vector<ScheduleApprovedTimeoffs> &records, const ApprovedTimeOffsDays &store,
    Instant day, bool full, const QStringList &texts)
{
    // Compared by store day and not by instant, since a piece may begin in the middle of the day
    // while the record's date is its midnight.
    const auto record = std::ranges::find_if(records,
        [&](const ScheduleApprovedTimeoffs &existing) { return store.calendar.isSameDay(existing.date, day); });
    if (record != records.end()) {
        record->timeOffs.append(texts);
        // Once a day is full it stays full.
        if (!record->isFullDay)
            record->isFullDay = full;
        return;
    }
    // Dated at midnight whatever the time of `day`, so a record stands for its day and not for the
    // first piece found on it.
    records.push_back({midnight(day, store.zone), full, texts});
}

std::vector<ScheduleApprovedTimeoffs> approvedTimeOffsOfRanges(
    const std::vector<TimeOffByRangeDTO> &ranges, const ApprovedTimeOffsDays &store, const QString &prefix)
{
    std::vector<ScheduleApprovedTimeoffs> records;
    for (const TimeOffByRangeDTO &range : ranges)
        for (const ApprovedTimeOffsSlice &slice : approvedTimeOffsSlices(range, store.calendar)) {
            const bool full = isAllDayLong(slice.start, slice.end, store.zone);
            // A full day shows the prefix alone; a partial one adds its hours, as in "prefix @
            // start - end".
            const QString text = full
                ? prefix
                : prefix + u" @ "_s + store.times.string(slice.start) + u" - "_s + store.times.string(slice.end);
            approvedTimeOffsMerge(records, store, slice.start, full, {text});
        }
    return records;
}

void approvedTimeOffsAddDayParts(std::vector<ScheduleApprovedTimeoffs> &records,
    const std::vector<TimeOffByDayPartDTO> &entries, const ScheduleConfigDTO &config, const ApprovedTimeOffsDays &store,
    const QString &prefix)
{
    // Grouped by their day's text, in the order each day first appears.
    std::vector<std::vector<const TimeOffByDayPartDTO *>> groups;
    for (const TimeOffByDayPartDTO &entry : entries) {
        const auto group = std::ranges::find_if(groups, [&](const auto &g) { return g.front()->date == entry.date; });
        if (group != groups.end())
            group->push_back(&entry);
        else
            groups.push_back({&entry});
    }
    const std::size_t partCount = config.dayParts.size();
    for (const auto &group : groups) {
        const auto day = store.days.date(group.front()->date);
        // A date that cannot be read drops this group only; the other days are still added.
        if (!day)
            continue;
        // The day is whole when it has at least as many entries as the store has day parts: with
        // three parts configured, three entries give one line with the bare prefix, while two give
        // a line for each part's name.
        const bool whole = group.size() >= partCount;
        QStringList texts;
        if (whole) {
            texts.append(prefix);
        } else {
            for (const TimeOffByDayPartDTO *entry : group) {
                // An id that the configuration does not know adds no text, but the day is still
                // merged below.
                if (const DayPartDTOPtr part = dayPartById(config.dayParts, entry->dayPartId))
                    texts.append(prefix + u' ' + part->name);
            }
        }
        approvedTimeOffsMerge(records, store, *day, whole, texts);
    }
}

QCoro::Task<MyScheduleTimeOffs> approvedTimeOffsLoad(std::shared_ptr<TimeOffServiceProtocol> service,
    std::shared_ptr<AuthorizationProtocol> auth, int startWeek, int endWeek)
{
    // Without an interval there are no dates to ask for, so the result is empty and no request
    // goes out.
    const auto interval = auth->workInterval(startWeek, endWeek);
    if (!interval)
        co_return MyScheduleTimeOffs{};
    const QString zone = auth->clientTimeZoneName();
    const DateFormatter dayParameter = dateClientTz(zone);
    const auto [start, end]
        = ShiftsCacheLayer::validatedQueryParamDateTime(interval->first, interval->second, zone, &dayParameter);
    // One after the other, as the server is asked for them.
    auto rangesLoad = service->getTimeOffsByRange(start, end);
    std::vector<TimeOffByRangeDTO> ranges = co_await std::move(rangesLoad);
    auto partsLoad = service->getTimeOffsByDayParts(start, end);
    std::vector<TimeOffByDayPartDTO> parts = co_await std::move(partsLoad);
    // The members are filled in declaration order: day parts first, although they were fetched
    // second.
    MyScheduleTimeOffs kept{approvedTimeOffsKept(std::move(parts)), approvedTimeOffsKept(std::move(ranges))};
    co_return kept;
}

QCoro::Task<std::vector<ScheduleApprovedTimeoffs>> approvedTimeOffsMap(std::shared_ptr<AuthorizationProtocol> auth,
    std::shared_ptr<ClientCacheLayerProtocol> clientCache, QString prefix, MyScheduleTimeOffs timeOffs)
{
    const ApprovedTimeOffsDays store(auth->clientTimeZoneName());
    // Ranges go in first, so on a day that has both, their texts come before those of the day
    // parts.
    std::vector<ScheduleApprovedTimeoffs> records = approvedTimeOffsOfRanges(timeOffs.dateRangeTimeOffs, store, prefix);
    if (timeOffs.dayPartTimeOffs.empty())
        co_return records;
    auto configLoad = clientCache->loadScheduleConfig(RefreshPolicy::useCache);
    const ClientCacheLayerProtocol::ScheduleConfigPtr config = co_await std::move(configLoad);
    // Day parts can be neither counted nor named without the configuration, so a null one fails
    // the whole call, the ranges' records included.
    if (!config)
        throw CacheableError(CacheableError::noContent);
    approvedTimeOffsAddDayParts(records, timeOffs.dayPartTimeOffs, *config, store, prefix);
    co_return records;
}

QCoro::Task<std::vector<ScheduleApprovedTimeoffs>> approvedTimeOffsGet(std::shared_ptr<TimeOffServiceProtocol> service,
    std::shared_ptr<AuthorizationProtocol> auth, std::shared_ptr<ClientCacheLayerProtocol> clientCache, QString prefix,
    int startWeek, int endWeek)
{
    auto load = approvedTimeOffsLoad(service, auth, startWeek, endWeek);
    MyScheduleTimeOffs loaded = co_await std::move(load);
    auto mapping = approvedTimeOffsMap(auth, clientCache, prefix, std::move(loaded));
    std::vector<ScheduleApprovedTimeoffs> records = co_await std::move(mapping);
    co_return records;
}

} // namespace

MyScheduleApprovedTimeOffsServiceProtocol::~MyScheduleApprovedTimeOffsServiceProtocol() = default;

// The prefix is looked up once, here, and each task is given its own copy.
MyScheduleApprovedTimeOffsService::MyScheduleApprovedTimeOffsService(std::shared_ptr<TimeOffServiceProtocol> service,
    std::shared_ptr<AuthorizationProtocol> auth, std::shared_ptr<ClientCacheLayerProtocol> clientCache)
    : m_service(std::move(service))
    , m_auth(std::move(auth))
    , m_clientCache(std::move(clientCache))
    , m_timeOffPrefix(localized("Approved Off"))
{
}

// Each task holds what it needs, so the service may go while a request waits.
QCoro::Task<std::vector<ScheduleApprovedTimeoffs>> MyScheduleApprovedTimeOffsService::getApprovedTimeOffs(
    int startWeek, int endWeek)
{
    return approvedTimeOffsGet(m_service, m_auth, m_clientCache, m_timeOffPrefix, startWeek, endWeek);
}

QCoro::Task<MyScheduleTimeOffs> MyScheduleApprovedTimeOffsService::getTimeOffs(int startWeek, int endWeek)
{
    return approvedTimeOffsLoad(m_service, m_auth, startWeek, endWeek);
}

QCoro::Task<std::vector<ScheduleApprovedTimeoffs>> MyScheduleApprovedTimeOffsService::map(MyScheduleTimeOffs timeOffs)
{
    return approvedTimeOffsMap(m_auth, m_clientCache, m_timeOffPrefix, std::move(timeOffs));
}

} // namespace kv
