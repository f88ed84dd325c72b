/*
 * Loads shifts, breaks, notes, reason codes and week-hour reports through a cache that holds each
 * answer for five minutes. A load derives a key from its request parameters, takes the cache of
 * that key and passes it with the matching ShiftsTarget to the engine. The completion forms wrap
 * such a task and share ownership of the private state until the outcome has been reported. Cache
 * files are written on one serial queue, which the purge also uses.
 */
#include "mobilecore/cachelayers/shiftscachelayer.h"

#include "dto/calendar/storedates.h"
#include "dto/calendar/storeformatters.h"
#include "dto/rules/shiftbreakdto.h"
#include "dto/schedule/shiftdto.h"
#include "dto/schedule/shifteditreasoncode.h"
#include "dto/schedule/shiftnotedto.h"
#include "dto/schedule/shiftsfilterdto.h"
#include "dto/schedule/weekhoursreportdto.h"
#include "foundation/dateformatter.h"
#include "mobilecore/async/completion.h"
#include "mobilecore/cache/cacheable.h"
#include "mobilecore/cachelayers/cachelayerpurge.h"
#include "mobilecore/cachelayers/perrequestcache.h"
#include "mobilecore/async/serialqueue.h"

#include <QCoro/QCoroTask>

namespace kv {

namespace {

constexpr double shiftsLifeTime = 300;
// Starts the name of every cache file declared here, which is what lets purgeAll() find them with
// one wildcard.
const QString shiftsFilePrefix = QStringLiteral("ShiftsCacheLayer-");

// The completion forms report (success, error, value); `keep` holds the layer's state until they have.
template <class T>
void completeShiftsLoad(
    QCoro::Task<T> load, ShiftsCacheLayerProtocol::Completion<T> completion, std::shared_ptr<const void> keep)
{
    // Success is derived from the absence of an error, so the two can never disagree. `keep` is
    // captured only for its lifetime: callers pass `d`, and without it the caches could be
    // destroyed while the load still uses them.
    completeWhenDone(std::move(load),
        [completion = std::move(completion), keep = std::move(keep)](std::optional<T> value, std::exception_ptr error) {
            // An empty completion is allowed: the load still runs and fills the cache, and calling
            // an empty std::function would throw.
            if (completion)
                completion(!error, error, std::move(value));
        });
}

} // namespace

// Engine adopter; the work queue is declared last so that it is destroyed first, after pending writes.
struct ShiftsCacheLayer::Private final : Cacheable<NetworkService<ShiftsTarget>> {
    Private(const NetworkEnvironment &environment, std::weak_ptr<AuthSession> authCache)
        : network(environment, std::move(authCache))
    {
    }

    const NetworkService<ShiftsTarget> &service() const override { return network; }
    SerialQueue &workQ() override { return queue; }
    void purgeAll() override
    {
        // The writes still queued would only bring files back: dropped, and one in progress finishes first.
        queue.cancelPendingAndRun([this] {
            purgeQuietly(filter);
            purgeQuietly(reasonCodes);
            purgeQuietly(noNotes);
            // These calls are needed besides the wildcard removal below, which deletes files but
            // cannot reach the copies in memory.
            employeeShifts.purge();
            rosterShifts.purge();
            shiftBreaks.purge();
            notes.purge();
            weekHours.purge();
            possibleSwaps.purge();
            // Also catches files that carry the layer's prefix but belong to none of the caches
            // above.
            removeFilesQuietly(StorageType::cache, shiftsFilePrefix + QStringLiteral("*"));
        });
    }

    // The common path of the loads. `cache` must be one of this object's own caches, because the
    // load and its queued write use the reference after this function has returned. `target` is
    // captured by value for the same reason: the parameter is gone by the time a suspended load
    // resumes.
    template <class T> QCoro::Task<T> load(RefreshPolicy policy, LocalCache<T> &cache, ShiftsTarget target)
    {
        const auto *service = &network;
        return loadAsync<T>(policy, cache, [service, target] { return service->provider().asyncRequest(target); });
    }

    NetworkService<ShiftsTarget> network;
    LocalCache<ShiftsFilterDTO> filter{
        StorageType::cache, shiftsFilePrefix + QStringLiteral("RosterV1Filter"), shiftsLifeTime};
    LocalCache<ReasonCodes> reasonCodes{
        StorageType::cache, shiftsFilePrefix + QStringLiteral("reasonCodes"), shiftsLifeTime};
    // What shiftNotesCache() shows before any notes were loaded: nothing is ever written to it.
    LocalCache<Notes> noNotes{StorageType::cache, shiftsFilePrefix + QStringLiteral("shiftNotes"), shiftsLifeTime};
    // The per-request caches are built without a file limit, so nothing is evicted and a reference
    // from at() stays valid as long as this object.
    PerRequestCache<Shifts> employeeShifts{
        StorageType::cache, shiftsFilePrefix + QStringLiteral("employeeSchedule"), shiftsLifeTime};
    PerRequestCache<Shifts> rosterShifts{
        StorageType::cache, shiftsFilePrefix + QStringLiteral("rosterShifts"), shiftsLifeTime};
    PerRequestCache<ShiftBreaks> shiftBreaks{
        StorageType::cache, shiftsFilePrefix + QStringLiteral("shiftBreaks"), shiftsLifeTime};
    PerRequestCache<Notes> notes{StorageType::cache, shiftsFilePrefix + QStringLiteral("shiftNotes"), shiftsLifeTime};
    PerRequestCache<WeekHours> weekHours{
        StorageType::cache, shiftsFilePrefix + QStringLiteral("WeekHoursReport"), shiftsLifeTime};
    PerRequestCache<Shifts> possibleSwaps{
        StorageType::cache, shiftsFilePrefix + QStringLiteral("possibleSwaps"), shiftsLifeTime};
    SerialQueue queue{QStringLiteral("ShiftsCacheLayer.work.q")};
};

ShiftsCacheLayer::ShiftsCacheLayer(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache)
    : d(std::make_shared<Private>(network, std::move(authCache)))
{
}

ShiftsCacheLayer::~ShiftsCacheLayer() = default;

const NetworkService<ShiftsTarget> &ShiftsCacheLayer::service() const
{
    return d->network;
}

LocalCache<ShiftsFilterDTO> &ShiftsCacheLayer::shiftsFilter()
{
    return d->filter;
}

// The last cache is the one requested last, not the one filled last: at() marks it when the load
// starts, so it may hold nothing until the answer arrives. Notes of a day and of a range count
// alike.
LocalCache<ShiftsCacheLayer::Notes> &ShiftsCacheLayer::shiftNotesCache()
{
    auto *last = d->notes.last();
    return last ? *last : d->noNotes;
}

// Turns optional instants into the two texts of a query, both at a midnight of the given time
// zone. The end date counts only when the start date is given too; otherwise the period is one day
// from the start. For example, 10 May 15:00 without an end gives 10 May 00:00 to 11 May 00:00, and
// no dates at all give today to tomorrow.
std::pair<QString, QString> ShiftsCacheLayer::validatedQueryParamDateTime(std::optional<Instant> startDate,
    std::optional<Instant> endDate, const QString &clientTineZone, const DateFormatter *outputFormatter)
{
    const Instant start = midnight(startDate.value_or(Instant::now()), clientTineZone);
    Instant end;
    if (startDate && endDate) {
        end = midnight(*endDate, clientTineZone);
    } else {
        // One store day on: 23 or 25 hours across a daylight-saving change, still a store midnight.
        const auto next = addDays(start, clientTineZone, 1);
        // If the calendar step yields nothing, 86400 seconds are added instead, and the result is
        // brought to a midnight again.
        end = midnight(next.value_or(start.addingSeconds(86400)), clientTineZone);
    }
    // A formatter passed in is used with its own settings; the time zone argument then affects
    // only the choice of the midnights.
    if (outputFormatter)
        return {outputFormatter->string(start), outputFormatter->string(end)};
    const DateFormatter formatter = iso8601DateTimeWithoutZ(clientTineZone);
    return {formatter.string(start), formatter.string(end)};
}

QCoro::Task<ShiftsCacheLayer::Shifts> ShiftsCacheLayer::loadEmployeeSchedule(std::int64_t empID, RefreshPolicy policy,
    std::optional<Instant> startDate, std::optional<Instant> endDate, QString clientTimeZoneName)
{
    // Rounding comes before the key is made. With open dates the start is the current time, and
    // keying on that would give each call a new file; rounded to midnight, calls at 09:00 and
    // 17:00 of one day share a cache.
    const auto [start, end] = validatedQueryParamDateTime(startDate, endDate, clientTimeZoneName);
    // The id is written as text so that it enters the digest with the dates; one employee's answer
    // is then never given for another, nor for another period.
    auto &cache = d->employeeShifts.at(requestKey(QStringList{QString::number(empID), start, end}));
    return d->load(policy, cache, ShiftsTarget::postedShifts(empID, start, end));
}

void ShiftsCacheLayer::loadEmployeeSchedule(std::int64_t empID, RefreshPolicy policy, std::optional<Instant> startDate,
    std::optional<Instant> endDate, QString clientTimeZoneName, Completion<Shifts> completion)
{
    // Five arguments select the overload that returns a task, so this does not call itself. The
    // other completion forms rely on the same difference in their parameter lists.
    completeShiftsLoad(loadEmployeeSchedule(empID, policy, startDate, endDate, std::move(clientTimeZoneName)),
        std::move(completion), d);
}

QCoro::Task<ShiftsCacheLayer::Shifts> ShiftsCacheLayer::loadRosterEmployeeShifts(
    RefreshPolicy policy, QString startDate, QString endDate, std::int64_t employeeId)
{
    // The date texts enter the key exactly as passed, so the same day written in two ways is
    // loaded and cached twice.
    auto &cache = d->rosterShifts.at(requestKey(QStringList{QString::number(employeeId), startDate, endDate}));
    return d->load(policy, cache, ShiftsTarget::pendingShifts(employeeId, startDate, endDate));
}

void ShiftsCacheLayer::loadRosterEmployeeShifts(
    RefreshPolicy policy, QString startDate, QString endDate, std::int64_t employeeId, Completion<Shifts> completion)
{
    completeShiftsLoad(loadRosterEmployeeShifts(policy, std::move(startDate), std::move(endDate), employeeId),
        std::move(completion), d);
}

QCoro::Task<ShiftsCacheLayer::ShiftBreaks> ShiftsCacheLayer::loadMBPShiftMapping(
    RefreshPolicy policy, std::optional<QString> dateInWorkWeek)
{
    // The "week:" prefix keeps a given date apart from no date: even the text "all" becomes
    // "week:all" and cannot meet the key of the unfiltered request.
    auto &cache = d->shiftBreaks.at(
        requestKey(QStringList{dateInWorkWeek ? QStringLiteral("week:") + *dateInWorkWeek : QStringLiteral("all")}));
    return d->load(policy, cache, ShiftsTarget::shiftBreaks(dateInWorkWeek));
}

void ShiftsCacheLayer::loadMBPShiftMapping(
    RefreshPolicy policy, std::optional<QString> dateInWorkWeek, Completion<ShiftBreaks> completion)
{
    completeShiftsLoad(loadMBPShiftMapping(policy, std::move(dateInWorkWeek)), std::move(completion), d);
}

QCoro::Task<ShiftsCacheLayer::ReasonCodes> ShiftsCacheLayer::loadShiftEditsReasonCodes(RefreshPolicy policy)
{
    // The request has no parameters, so one cache serves all callers and no key is needed.
    return d->load(policy, d->reasonCodes, ShiftsTarget::reasonCodes());
}

void ShiftsCacheLayer::loadShiftEditsReasonCodes(RefreshPolicy policy, Completion<ReasonCodes> completion)
{
    completeShiftsLoad(loadShiftEditsReasonCodes(policy), std::move(completion), d);
}

QCoro::Task<ShiftsCacheLayer::Notes> ShiftsCacheLayer::loadShiftNotes(RefreshPolicy policy, QString date)
{
    // Day and range loads share the `notes` caches so that shiftNotesCache() can follow both; the
    // leading word tells the two kinds of key apart.
    auto &cache = d->notes.at(requestKey(QStringList{QStringLiteral("day"), date}));
    return d->load(policy, cache, ShiftsTarget::shiftNotes(date));
}

void ShiftsCacheLayer::loadShiftNotes(RefreshPolicy policy, QString date, Completion<Notes> completion)
{
    completeShiftsLoad(loadShiftNotes(policy, std::move(date)), std::move(completion), d);
}

void ShiftsCacheLayer::loadShiftNotesByRange(
    RefreshPolicy policy, QString start, QString end, Completion<Notes> completion)
{
    auto &cache = d->notes.at(requestKey(QStringList{QStringLiteral("range"), start, end}));
    // Starts the load directly and passes `d` along, so the caches outlive the layer if it is
    // destroyed before the notes arrive.
    auto load = d->load(policy, cache, ShiftsTarget::shiftNotesIn(start, end));
    completeShiftsLoad(std::move(load), std::move(completion), d);
}

QCoro::Task<ShiftsCacheLayer::WeekHours> ShiftsCacheLayer::loadWeekHoursReport(RefreshPolicy policy, QString date)
{
    auto &cache = d->weekHours.at(requestKey(QStringList{date}));
    return d->load(policy, cache, ShiftsTarget::weekHoursReport(date));
}

void ShiftsCacheLayer::loadWeekHoursReport(RefreshPolicy policy, QString date, Completion<WeekHours> completion)
{
    completeShiftsLoad(loadWeekHoursReport(policy, std::move(date)), std::move(completion), d);
}

QCoro::Task<ShiftsCacheLayer::Shifts> ShiftsCacheLayer::loadPossibleSwaps(std::int64_t shiftID, RefreshPolicy policy)
{
    // A lone id is used in decimal rather than as a digest: shift 42 gets the cache
    // "ShiftsCacheLayer-possibleSwaps-42".
    auto &cache = d->possibleSwaps.at(requestKey(shiftID));
    return d->load(policy, cache, ShiftsTarget::possibleSwaps(shiftID));
}

void ShiftsCacheLayer::purgeAll()
{
    d->purgeAll();
}

// The queue belongs to the private state, so the reference must not be kept beyond the layer.
SerialQueue &ShiftsCacheLayer::workQ()
{
    return d->queue;
}

} // namespace kv
