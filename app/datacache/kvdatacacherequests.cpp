// The older requests and time off of the module data cache: the XML lists of a range, the time-off rows
// grouped into sets, and the request and time-off writes of the older request screens.

#include "datacache/kvdatacache.h"
#include "datacache/kvdatacache_p.h"
#include "foundation/localized.h"
#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/async/threadhop.h"
#include "services/kvtimeoffandrequestsservice.h"
#include "foundation/clock.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

namespace kv {

namespace {

// A time-off write answered with a rejected session is shown as failed, never sent again: the user sends it
// once more themselves.
constexpr bool timeOffWritesRepeat = false;

/** The range a list was asked for, as the path carries it. */
QString requestsRangeKey(QDate start, QDate end)
{
    // Joins the two days with a slash, so 1 to 31 March 2024 becomes "3.1.2024/3.31.2024". A range
    // that differs in either day has another key. Loads and refresh checks must both build their
    // key here, or a list held would not be recognised as the one asked for.
    return KVRequestService::pathDate(start) + QLatin1Char('/') + KVRequestService::pathDate(end);
}

/** Reads a list answer; an answer that cannot be read throws. */
std::shared_ptr<const older::RequestsParser> readRequestsList(QByteArrayView body)
{
    // The parser reports an unreadable body through readError, not by throwing. It is turned into
    // an exception here, so that such a parser is not returned as if it were a list.
    auto parser = std::make_shared<older::RequestsParser>(older::RequestsParser::initWithData(body));
    if (parser->readError())
        throw KVDataCacheError(KVDataCacheError::Kind::badBody, parser->readError()->description());
    return parser;
}

/** The parser with `change` made to a copy: readers keep the one they hold. */
std::shared_ptr<const older::RequestsParser> changedRequestsList(
    const std::shared_ptr<const older::RequestsParser> &held,
    const std::function<void(older::RequestsParser &)> &change)
{
    // A null parser passes through unchanged, so callers need to test only the optional around it.
    if (!held)
        return held;
    // The copy is writable only until it is returned; from then on it is shared as const.
    auto copy = std::make_shared<older::RequestsParser>(*held);
    change(*copy);
    return copy;
}

/** The time off held with `change` made to a copy of its list, and its sets grouped again. */
void changeTimeOff(std::optional<TimeOffHeld> &held, const std::function<void(older::RequestsParser &)> &change)
{
    // Without a parser there are no rows to change, and the sets are left as they are.
    if (!held || !held->parser)
        return;
    // The parser goes first because the sets are derived from its list. Grouping before the
    // change, or not at all, would leave timeOffsBySetId showing a deleted set or an old reason.
    held->parser = changedRequestsList(held->parser, change);
    held->sets = older::groupTimeOffsBySetId(held->parser->requestsList);
}

/** Every row of `rows` whose `key` is `value` takes `reason`; only the first one when `firstOnly`. */
void giveRowsReason(
    QList<older::RequestRecord> &rows, const QString &key, const QString &value, const QString &reason, bool firstOnly)
{
    // With key "request-set-id" and value "42", each row of set 42 takes the reason and the others
    // are skipped. With key "id" and firstOnly, the loop ends at the first match. No match changes
    // nothing.
    for (older::RequestRecord &row : rows) {
        if (row.value(key) != value)
            continue;
        row.insert(QStringLiteral("reason"), reason);
        if (firstOnly)
            return;
    }
}

} // namespace

// ---- loads

const DataCacheAreaSource<std::shared_ptr<const older::RequestsParser>> requestsSource{
    DataCacheKey::requests, nullptr, &readRequestsList, KVDataCache::Gate::whenReachable, false, true, false};

// The range goes out twice, as the dates of the call and as the key stored with the answer. Both
// come from the same two arguments and must stay in step.
QCoro::Task<KVDataCacheLoadResult> KVDataCache::requestsLoadData(QDate start, QDate end)
{
    return m_results->requestsParser.load(
        *this, [start, end](const KVWebServiceContext &context) { return KVRequestService(context).get(start, end); },
        requestsRangeKey(start, end));
}

namespace {

// The rows and the sets come from the same body, so they agree from the start. An unreadable body
// throws in readRequestsList before any grouping.
TimeOffHeld readTimeOff(QByteArrayView body)
{
    TimeOffHeld held;
    held.parser = readRequestsList(body);
    held.sets = older::groupTimeOffsBySetId(held.parser->requestsList);
    return held;
}

} // namespace

const DataCacheAreaSource<TimeOffHeld> timeOffSource{
    DataCacheKey::timeOff, nullptr, &readTimeOff, KVDataCache::Gate::whenReachable, false, true, true};

// Time off has an area of its own, apart from the requests, though it uses the same form of range
// key.
QCoro::Task<KVDataCacheLoadResult> KVDataCache::timeOffLoad(QDate start, QDate end)
{
    return m_results->timeOff.load(
        *this,
        [start, end](const KVWebServiceContext &context) { return KVRequestService(context).getTimeOff(start, end); },
        requestsRangeKey(start, end));
}

// Loads the requests, then the time off of the same range, one after the other. The caller gets
// the result of the requests alone.
QCoro::Task<KVDataCacheLoadResult> KVDataCache::requestsWithTimeOffLoad(QDate start, QDate end)
{
    const QPointer<KVDataCache> self(this);
    auto requests = requestsLoadData(start, end);
    const KVDataCacheLoadResult result = co_await std::move(requests);
    // The cache may be destroyed while the load is awaited. This check has to come before the next
    // member call, which would otherwise use a dead object.
    checkCacheAlive(self);
    // The time off goes along whatever its own age; its outcome is its area's own.
    try {
        auto timeOff = timeOffLoad(start, end);
        const KVDataCacheLoadResult ignored = co_await std::move(timeOff);
        (void)ignored;
    } catch (const CancellationError &) {
        // A cancellation must reach the caller, so it is passed on before the general handler
        // below, which drops other exceptions so that a failed time-off load cannot spoil the
        // requests' result.
        throw;
    } catch (...) {
    }
    co_return result;
}

// The policy is judged on the requests area and its range, but the load it starts brings the time
// off as well. Use timeOffLoadWithRefresh to have the time off judged by itself.
QCoro::Task<KVDataCacheLoadResult> KVDataCache::requestsLoadDataWithRefresh(
    KVDataCacheRefreshPolicy policy, QDate start, QDate end)
{
    return m_results->requestsParser.loadWithRefresh(*this, policy, requestsRangeKey(start, end),
        [start, end](KVDataCache &cache) { return cache.requestsWithTimeOffLoad(start, end); });
}

// The form without dates: it waits for the contacts, then asks for the requests from today to six
// months and a day ahead.
QCoro::Task<KVDataCacheLoadResult> KVDataCache::requestsLoadDataWithRefresh(KVDataCacheRefreshPolicy policy)
{
    co_await toMainThread();
    const QPointer<KVDataCache> self(this);
    auto contacts = contactsLoadFirst();
    co_await std::move(contacts);
    checkCacheAlive(self);
    // Read after the contacts have arrived, so a wait that runs past midnight still yields the
    // current day. The range key contains this date and therefore changes daily.
    const QDate today = clockToday();
    // From 15 January 2024 the range ends on 16 July 2024. addMonths falls back to the last day of
    // a shorter month, so 31 August 2024 gives 28 February 2025 and, with the extra day, 1 March
    // 2025.
    auto gated = requestsLoadDataWithRefresh(policy, today, today.addMonths(6).addDays(1));
    const KVDataCacheLoadResult result = co_await std::move(gated);
    co_return result;
}

// Both the key and the load are built from the same dates, so the age check concerns exactly the
// range that would be loaded.
QCoro::Task<KVDataCacheLoadResult> KVDataCache::timeOffLoadWithRefresh(
    KVDataCacheRefreshPolicy policy, QDate start, QDate end)
{
    return m_results->timeOff.loadWithRefresh(*this, policy, requestsRangeKey(start, end),
        [start, end](KVDataCache &cache) { return cache.timeOffLoad(start, end); });
}

// ---- reads

std::shared_ptr<const older::RequestsParser> KVDataCache::requestsRequestsParser() const
{
    // Null when no requests are held; requestsAddRequest relies on that to tell whether there are
    // client shifts to read.
    return m_results->requestsParser.value(*this).value_or(nullptr);
}

std::shared_ptr<const older::RequestsParser> KVDataCache::timeOffParser() const
{
    const std::optional<TimeOffHeld> held = m_results->timeOff.value(*this);
    // Null both when no time off is held and when the held value has no parser. The two reads
    // below depend on this and need one test only.
    return held ? held->parser : nullptr;
}

QList<older::RequestRecord> KVDataCache::timeOffsArray() const
{
    const auto parser = timeOffParser();
    // An empty list can mean no time off or nothing loaded yet. A caller that must tell the two
    // apart asks timeOffParser for null.
    return parser ? parser->requestsList : QList<older::RequestRecord>{};
}

QMap<QString, QList<older::RequestRecord>> KVDataCache::timeOffsByDay() const
{
    const auto parser = timeOffParser();
    return parser ? parser->requestByDay : QMap<QString, QList<older::RequestRecord>>{};
}

std::vector<older::TimeOffSetRecord> KVDataCache::timeOffsBySetId() const
{
    const std::optional<TimeOffHeld> held = m_results->timeOff.value(*this);
    // Taken from the sets stored beside the parser, which changeTimeOff regroups after each
    // change; nothing is grouped on reading.
    return held ? held->sets : std::vector<older::TimeOffSetRecord>{};
}

// ---- writes

QCoro::Task<bool> KVDataCache::requestsAddRequest(
    QDate start, QDate end, OlderRequestKind kind, std::set<std::int64_t> clientShiftIds, QString reason)
{
    // One character per client shift of the requests held, in their order.
    std::vector<std::int64_t> storeShiftIds;
    // Positions in the mask stand for positions in this list, so the order of clientShifts must be
    // kept: with shifts 11, 12 and 13 held and 12 chosen, it is the second position that is
    // marked. With no requests held, the mask is built from an empty list. An id that is not a
    // number reads as 0.
    if (const auto parser = requestsRequestsParser()) {
        for (const older::RequestRecord &shift : parser->clientShifts)
            storeShiftIds.push_back(shift.value(QStringLiteral("id")).toLongLong());
    }
    const QString mask = KVRequestService::shiftMask(storeShiftIds, clientShiftIds);
    // No change to memory is passed along, so this write does not itself add the new request to
    // the list held.
    auto write = envelopeWrite(
        [start, end, kind, mask, reason](const KVWebServiceContext &context) {
            return KVRequestService(context).add(start, end, kind, mask, reason);
        },
        nullptr, "requestsAddRequest");
    const bool taken = co_await std::move(write);
    co_return taken;
}

QCoro::Task<bool> KVDataCache::requestsDeleteRequest(std::int64_t requestId)
{
    // The service call takes the number, while the parser's rows are matched by text, so both
    // forms are kept.
    const QString id = QString::number(requestId);
    auto write = envelopeWrite(
        [requestId](const KVWebServiceContext &context) { return KVRequestService(context).deleteRequest(requestId); },
        [id](Results &r) {
            // The optional is tested here and the pointer inside it in changedRequestsList. The
            // request is removed from a copy, which then takes the place of the held parser.
            auto &held = r.requestsParser.stored();
            if (held)
                held = changedRequestsList(
                    *held, [&id](older::RequestsParser &parser) { parser.removeRequestFromCache(id); });
        },
        "requestsDeleteRequest");
    const bool taken = co_await std::move(write);
    co_return taken;
}

QCoro::Task<bool> KVDataCache::requestsUpdateRequest(std::int64_t requestId, QString reason)
{
    const QString id = QString::number(requestId);
    auto write = envelopeWrite(
        [requestId, reason](
            const KVWebServiceContext &context) { return KVRequestService(context).updateRequest(requestId, reason); },
        [id, reason](Results &r) {
            auto &held = r.requestsParser.stored();
            if (held)
                held = changedRequestsList(*held, [&](older::RequestsParser &parser) {
                    // One request is one row of the list, so the search stops at the first row
                    // with this id. Compare timeOffUpdateSet, where a set may span many rows.
                    giveRowsReason(parser.requestsList, QStringLiteral("id"), id, reason, true);
                });
        },
        "requestsUpdateRequest");
    const bool taken = co_await std::move(write);
    co_return taken;
}

QCoro::Task<bool> KVDataCache::timeOffAdd(
    QDate start, QDate end, std::optional<QString> shifts, std::optional<QString> reason)
{
    // The hop comes first so that the alert below is raised on the main thread.
    co_await toMainThread();
    // Missing shifts end the call with an alert and false before anything is sent. An empty string
    // counts as given and is sent on; a missing reason is sent as empty text.
    if (!shifts) {
        m_common.alertUserTitle(QCoreApplication::translate("KVDataCache", "Error"), localized("NoShiftsGivenMsg"));
        co_return false;
    }
    auto write = envelopeWrite(
        [start, end, mask = *shifts, text = reason.value_or(QString())](const KVWebServiceContext &context) {
            return KVRequestService(context).addTimeOff(start, end, mask, text);
        },
        nullptr, "timeOffAdd", true, std::nullopt, timeOffWritesRepeat);
    const bool taken = co_await std::move(write);
    co_return taken;
}

// A missing reason becomes empty text, both in the call and in the rows held, so it clears the
// reason shown for the set.
QCoro::Task<bool> KVDataCache::timeOffUpdateSet(std::int64_t requestSetId, std::optional<QString> reason)
{
    const QString setId = QString::number(requestSetId);
    const QString text = reason.value_or(QString());
    auto write = envelopeWrite(
        [requestSetId, text](const KVWebServiceContext &context) {
            return KVRequestService(context).updateTimeOffSet(requestSetId, text);
        },
        [setId, text](Results &r) {
            // The parser keeps its rows twice, in the list and by day, and timeOffsArray and
            // timeOffsByDay read one each. Both take the reason, or the two would disagree. A set
            // of three days has three rows in the list, hence no stop at the first match. The sets
            // are regrouped by changeTimeOff.
            changeTimeOff(r.timeOff.stored(), [&](older::RequestsParser &parser) {
                giveRowsReason(parser.requestsList, QStringLiteral("request-set-id"), setId, text, false);
                for (auto &day : parser.requestByDay)
                    giveRowsReason(day, QStringLiteral("request-set-id"), setId, text, false);
            });
        },
        "timeOffUpdateSet", true, std::nullopt, timeOffWritesRepeat);
    const bool taken = co_await std::move(write);
    co_return taken;
}

QCoro::Task<bool> KVDataCache::timeOffDeleteSet(std::int64_t requestSetId)
{
    const QString setId = QString::number(requestSetId);
    auto write = envelopeWrite(
        [requestSetId](
            const KVWebServiceContext &context) { return KVRequestService(context).deleteTimeOffSet(requestSetId); },
        [setId](Results &r) {
            // The parser drops the set's rows from its copy, and changeTimeOff then rebuilds the
            // sets from what is left.
            changeTimeOff(r.timeOff.stored(),
                [&setId](older::RequestsParser &parser) { parser.removeTimeOffSetFromCache(setId); });
        },
        "timeOffDeleteSet", true, std::nullopt, timeOffWritesRepeat);
    const bool taken = co_await std::move(write);
    co_return taken;
}

// ---- request-set writes

QCoro::Task<void> KVDataCache::createRequest(older::RequestSetDTO set)
{
    co_await toMainThread();
    // The request-set calls go through the session-manager clients, which a cache can be made
    // without. That is an error in the set-up, not an answer from the server, so it is thrown as a
    // logic_error before any call starts.
    if (!m_deps.webClients)
        throw std::logic_error("the data cache was made without the session-manager clients");
    auto call = KVTimeOffAndRequestsService::createRequestSet(
        KVTimeOffAndRequestsService::sharedClient(*m_deps.webClients), std::move(set));
    // There is no result to return: a failure of the call reaches the caller as an exception. The
    // lists held in memory are not touched here.
    co_await std::move(call);
}

QCoro::Task<void> KVDataCache::updateRequest(older::RequestSetDTO set)
{
    co_await toMainThread();
    if (!m_deps.webClients)
        throw std::logic_error("the data cache was made without the session-manager clients");
    auto call = KVTimeOffAndRequestsService::updateRequestSet(
        KVTimeOffAndRequestsService::sharedClient(*m_deps.webClients), std::move(set));
    // As in createRequest, completion means success and a failure is thrown; the caller has to
    // catch it.
    co_await std::move(call);
}

QCoro::Task<void> KVDataCache::deleteRequest(older::RequestSetDTO set)
{
    co_await toMainThread();
    if (!m_deps.webClients)
        throw std::logic_error("the data cache was made without the session-manager clients");
    auto call = KVTimeOffAndRequestsService::deleteRequestSet(
        KVTimeOffAndRequestsService::sharedClient(*m_deps.webClients), std::move(set));
    co_await std::move(call);
}

// Has three outcomes. If all deletions succeed, the result stays empty. If some fail, it carries
// the last error and the ids that failed. If all fail, or another kind of error occurs, it throws.
// With three sets of which one fails, the caller gets one id and no exception.
QCoro::Task<KVDataCache::RequestSetsDeletion> KVDataCache::deleteRequests(std::vector<older::RequestSetDTO> sets)
{
    co_await toMainThread();
    if (!m_deps.webClients)
        throw std::logic_error("the data cache was made without the session-manager clients");
    RequestSetsDeletion deletion;
    try {
        auto call = KVTimeOffAndRequestsService::deleteRequestsSetList(
            KVTimeOffAndRequestsService::sharedClient(*m_deps.webClients), std::move(sets));
        co_await std::move(call);
    } catch (const RequestSetBatchError &batch) {
        // The last failure's error stands for the batch. A batch error that lists no failures
        // stands for itself, and current_exception can supply it only inside this handler.
        const std::exception_ptr last
            = batch.failures().empty() ? std::current_exception() : batch.failures().back().error;
        // Nothing was deleted, so this is an ordinary failure and not a partial one.
        if (batch.allFailed())
            std::rethrow_exception(last);
        deletion.partialFailure = last;
        for (const RequestSetDeleteFailure &failure : batch.failures())
            deletion.failedRequestIds.push_back(failure.requestId);
    }
    co_return deletion;
}

} // namespace kv
