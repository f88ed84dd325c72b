// The manager's requests for approval in the module data cache, the decisions on them, and the two
// write patterns every older write of the cache follows (XML envelope, or JSON judged by its status).

#include "datacache/kvdatacache.h"
#include "datacache/kvdatacache_p.h"
#include "foundation/kvdatetime.h"
#include "mobilecore/async/threadhop.h"
#include "services/kvapprovalsservice.h"
#include "services/kvavailabilityservice.h"
#include "services/kvrequestservice.h"
#include "services/kvtradeservices.h"
#include "services/kvuserprofileservice.h"

#include <QCoro/QCoroTask>

#include <algorithm>

namespace kv {

namespace {

/** The pick-up status the server gives a denied pick-up. */
const QString deniedPickupStatus = QStringLiteral("denied");

/** The employee id of the trade calls: the text's number (0 for a text that is none). */
std::int64_t decisionEmployeeNumber(const QString &employeeId)
{
    // The text " 42 " gives 42. A number too large for 64 bits also gives 0, and the callers send
    // that value on without testing it.
    return employeeId.trimmed().toLongLong();
}

// Erases the first trade with this number and leaves the list alone when there is none, for
// instance because a reload has already dropped it.
void removeDecidedTrade(older::ApprovalRequestsDTO &requests, std::int64_t tradeId)
{
    const auto found = std::find_if(requests.trades.begin(), requests.trades.end(),
        [tradeId](const older::Trade &trade) { return trade.tradeId == tradeId; });
    if (found != requests.trades.end())
        requests.trades.erase(found);
}

void removeDecidedImage(older::ApprovalRequestsDTO &requests, std::int64_t imageId)
{
    const auto found
        = std::find_if(requests.imageApprovals.begin(), requests.imageApprovals.end(), [imageId](const auto &photo) {
              const older::JSONValue *id = photo.find(QStringLiteral("imagePrefId"));
              // A photo with no id, or with a JSON null for it, is ruled out before the
              // conversion, so it cannot match by way of a converted number.
              return id && !id->isNull() && id->toInteger() == imageId;
          });
    if (found != requests.imageApprovals.end())
        requests.imageApprovals.erase(found);
}

// Works like the removal of a trade: first match only, and no effect for a request that is not
// listed.
void removeDecidedAvailability(older::ApprovalRequestsDTO &requests, std::int64_t requestId)
{
    auto &changes = requests.availabilityApprovals;
    const auto found = std::find_if(changes.begin(), changes.end(),
        [requestId](const older::AvailabilityApprovalDTO &change) { return change.requestId == requestId; });
    if (found != changes.end())
        changes.erase(found);
}

/** Sends one call of a write and logs its answer, whatever the answer is. */
QCoro::Task<RawAnswer> loggedDataCacheCall(DataCacheCall call, const char *operation, KVWebServiceContext context)
{
    // The call and the context are parameters taken by value, so they live in this coroutine's
    // frame until the answer has arrived.
    auto request = call(context);
    RawAnswer answer = co_await std::move(request);
    // An answer without a body has no size to log, so nothing is written for it.
    if (answer.data)
        KVDataCacheCommon::logData(operation, *answer.data);
    co_return answer;
}

} // namespace

// ---- the two write patterns

void KVDataCache::applyChange(const CacheChange &change)
{
    // Writes that leave the held data alone, such as autoRequestCreate, pass a null change, and
    // calling an empty function would throw.
    if (!change)
        return;
    // The change runs with the mutex held, so it should work on the Results it is given and stay
    // short; the changes here go through stored() and do not call back into the cache.
    const QMutexLocker lock(&m_mutex);
    change(*m_results);
}

// Runs one write whose answer is judged by its XML envelope. The change is applied only after the
// check has passed, so a false result means that the held data was not touched. The call may be
// sent again after a rejected session, which is why the callers' lambdas capture their arguments
// by value and do not use them up.
QCoro::Task<bool> KVDataCache::envelopeWrite(ServiceCall call, CacheChange change, const char *operation,
    bool alertTransfer, std::optional<QString> textWithoutServerText, bool repeatsAfterRejectedSession)
{
    // The hop comes first so that the guard, the alerts and the change that follow start out from
    // the main thread.
    co_await toMainThread();
    // The cache can be destroyed while the coroutine is suspended; the guard notices that where a
    // bare this pointer could not.
    const QPointer<KVDataCache> self(this);
    // Every answer is logged, the rejected one too. A transport error or an empty answer is no rejected
    // session: the check never repeats those.
    auto ask = askDataCacheChecked(
        QPointer<QObject>(this), m_deps.services,
        [call = std::move(call), operation](
            const KVWebServiceContext &context) { return loggedDataCacheCall(call, operation, context); },
        repeatsAfterRejectedSession ? DataCacheAnswerKind::envelope : DataCacheAnswerKind::envelopeOnce);
    const CheckedRawAnswer checked = co_await std::move(ask);
    // Must stay ahead of the first use of a member after the wait, here m_common or m_results.
    checkCacheAlive(self);
    const DataCacheAnswerCheck &check = checked.check;
    if (!check.passed) {
        // A transfer error takes precedence over the envelope, and with alertTransfer false it is
        // passed over silently. A check that failed with neither a transfer error nor a failed
        // envelope also shows nothing here; the caller just gets false.
        if (checked.answer.error) {
            if (alertTransfer)
                m_common.alertError(checked.answer.error);
        } else if (check.envelopeFailed) {
            // An empty server text counts as none, so the caller's own text is used instead of an
            // alert with a blank message. Without a caller's text, alertEnvelopeError receives
            // nullopt.
            const bool hasText = check.envelopeError && !check.envelopeError->isEmpty();
            alertEnvelopeError(hasText ? check.envelopeError : textWithoutServerText);
        }
        co_return false;
    }
    applyChange(change);
    co_return true;
}

// The counterpart of envelopeWrite for answers judged by HTTP status. It takes no operation name
// and logs nothing itself, and it has no substitute text. As there, the change is applied only
// after a passed check.
QCoro::Task<bool> KVDataCache::statusWrite(ServiceCall call, CacheChange change, bool alertsStatus)
{
    // Asking with the status kind means that the body does not decide the outcome.
    const CheckedRawAnswer checked = co_await askChecked(std::move(call), DataCacheAnswerKind::status);
    if (!checked.check.passed) {
        // A refusal by status comes without a transfer error: the check names the status.
        if (checked.answer.error)
            m_common.alertError(checked.answer.error);
        else if (alertsStatus && checked.check.error)
            m_common.alertError(checked.check.error);
        co_return false;
    }
    // Reached only when the server has accepted the write, so the held list never runs ahead of
    // it.
    applyChange(change);
    co_return true;
}

// ---- requests for approval

// Only a 2xx is the list: the body of an error page is no list of requests.
const DataCacheAreaSource<older::ApprovalRequestsDTO> approvalRequestsSource{DataCacheKey::approvalRequests,
    [](const KVWebServiceContext &context) { return KVApprovalService(context).requestsForApproval(); },
    &older::ApprovalRequestsDTO::initWithJSONData};

QCoro::Task<KVDataCacheLoadResult> KVDataCache::approvalLoadData()
{
    // The area does the loading, using the request and the parser named in approvalRequestsSource;
    // the cache is passed in for its shared state.
    return m_results->approvalRequests.load(*this);
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::approvalLoadDataWithRefresh(KVDataCacheRefreshPolicy policy)
{
    return m_results->approvalRequests.loadWithRefresh(*this, policy);
}

std::optional<older::ApprovalRequestsDTO> KVDataCache::approvalRequests() const
{
    return m_results->approvalRequests.value(*this);
}

// Sends the approval and then drops the request set from the held list, so the screen need not
// reload to see it gone. A refused approval leaves the entry in place.
QCoro::Task<bool> KVDataCache::approvalApproveTimeOff(
    std::int64_t employeeId, std::int64_t requestSetId, QString reason)
{
    auto write = envelopeWrite(
        [employeeId, requestSetId, reason](const KVWebServiceContext &context) {
            return KVRequestService(context).approve(employeeId, requestSetId, reason);
        },
        [requestSetId](Results &r) {
            // Nothing is stored until a list has been loaded, and the approval still counts as a
            // success then. The entries are keyed by the number as text, so set 815 is removed
            // under "815".
            if (r.approvalRequests.stored())
                r.approvalRequests.stored()->timeOff.remove(QString::number(requestSetId));
        },
        "approvalApproveTimeOff");
    const bool taken = co_await std::move(write);
    co_return taken;
}

// Denying differs from approving only in the service call: either decision settles the request, so
// the entry leaves the list both ways.
QCoro::Task<bool> KVDataCache::approvalDenyTimeOff(std::int64_t employeeId, std::int64_t requestSetId, QString reason)
{
    auto write = envelopeWrite(
        [employeeId, requestSetId, reason](const KVWebServiceContext &context) {
            return KVRequestService(context).deny(employeeId, requestSetId, reason);
        },
        [requestSetId](Results &r) {
            if (r.approvalRequests.stored())
                r.approvalRequests.stored()->timeOff.remove(QString::number(requestSetId));
        },
        "approvalDenyTimeOff");
    const bool taken = co_await std::move(write);
    co_return taken;
}

// The photo is found by its imagePrefId, so imageId must be that number and not an employee's.
QCoro::Task<bool> KVDataCache::approvalApproveImage(std::int64_t imageId)
{
    auto write = envelopeWrite(
        [imageId](const KVWebServiceContext &context) { return KVUserProfileService(context).approveImage(imageId); },
        [imageId](Results &r) {
            if (r.approvalRequests.stored())
                removeDecidedImage(*r.approvalRequests.stored(), imageId);
        },
        "approvalApproveImage");
    const bool taken = co_await std::move(write);
    co_return taken;
}

// A denied photo leaves the list just as an approved one does, since it no longer waits for a
// decision.
QCoro::Task<bool> KVDataCache::approvalDenyImage(std::int64_t imageId)
{
    auto write = envelopeWrite(
        [imageId](const KVWebServiceContext &context) { return KVUserProfileService(context).denyImage(imageId); },
        [imageId](Results &r) {
            if (r.approvalRequests.stored())
                removeDecidedImage(*r.approvalRequests.stored(), imageId);
        },
        "approvalDenyImage");
    const bool taken = co_await std::move(write);
    co_return taken;
}

// The whole trade is dropped after approval, with all of its pick-up targets.
QCoro::Task<bool> KVDataCache::approvalApproveSwap(std::int64_t tradeId, QString employeeId, QString reason)
{
    // Converted once, before the write is built, so a repeated call sends the same number.
    const std::int64_t employee = decisionEmployeeNumber(employeeId);
    auto write = envelopeWrite(
        [tradeId, employee, reason](const KVWebServiceContext &context) {
            return KVTradeServices(context).approveTrade(reason, tradeId, employee);
        },
        [tradeId](Results &r) {
            if (r.approvalRequests.stored())
                removeDecidedTrade(*r.approvalRequests.stored(), tradeId);
        },
        "approvalApproveSwap");
    const bool taken = co_await std::move(write);
    co_return taken;
}

// Approving a pick-up is the same server call as approving a swap, so this delegates: the whole
// trade leaves the list, and the log names approvalApproveSwap. A change to the swap approval
// therefore changes this one too.
QCoro::Task<bool> KVDataCache::approvalApprovePickup(std::int64_t tradeId, QString employeeId, QString reason)
{
    auto write = approvalApproveSwap(tradeId, std::move(employeeId), std::move(reason));
    const bool taken = co_await std::move(write);
    co_return taken;
}

// Denying a swap ends the trade, so it is removed whole, unlike a denied pick-up, where only one
// target is marked.
QCoro::Task<bool> KVDataCache::approvalDenySwap(std::int64_t tradeId, QString employeeId, QString reason)
{
    const std::int64_t employee = decisionEmployeeNumber(employeeId);
    auto write = envelopeWrite(
        [tradeId, employee, reason](const KVWebServiceContext &context) {
            return KVTradeServices(context).denyTrade(reason, tradeId, employee);
        },
        [tradeId](Results &r) {
            if (r.approvalRequests.stored())
                removeDecidedTrade(*r.approvalRequests.stored(), tradeId);
        },
        "approvalDenySwap");
    const bool taken = co_await std::move(write);
    co_return taken;
}

// Uses the same server call as a denied swap but keeps the trade, because other employees may
// still be waiting on it. If trade 7 has targets A and B and A is denied, trade 7 stays listed, A
// shows the denied status with today's date, and B is unchanged.
QCoro::Task<bool> KVDataCache::approvalDenyPickup(std::int64_t tradeId, QString employeeId, QString reason)
{
    const std::int64_t employee = decisionEmployeeNumber(employeeId);
    auto write = envelopeWrite(
        [tradeId, employee, reason](const KVWebServiceContext &context) {
            return KVTradeServices(context).denyTrade(reason, tradeId, employee);
        },
        [tradeId, employeeId](Results &r) {
            if (!r.approvalRequests.stored())
                return;
            // Taken once before the loops, so the targets marked by this change carry the same
            // date even around midnight.
            const QString today = kvDateString(KVDateTime::today());
            // Iterates by reference, since the marks must land in the stored list and not in a
            // copy.
            for (older::Trade &trade : r.approvalRequests.stored()->trades) {
                // The loop goes on after a match, so each held trade with this number is marked;
                // removeDecidedTrade, by contrast, stops at the first.
                if (trade.tradeId != tradeId)
                    continue;
                for (older::Pickup &pickup : trade.pickupTargets) {
                    // Compared as text, exactly as the caller gave it, while the server call uses
                    // the converted number.
                    if (pickup.employeeId == employeeId) {
                        pickup.status = deniedPickupStatus;
                        pickup.decisionDate = today;
                    }
                }
            }
        },
        "approvalDenyPickup");
    const bool taken = co_await std::move(write);
    co_return taken;
}

// Only the request's number is used; the rest of the DTO plays no part in the call or the change.
// The answer is judged by status, hence statusWrite.
QCoro::Task<bool> KVDataCache::approvalApproveAvailability(older::AvailabilityApprovalDTO request, QString reason)
{
    const std::int64_t requestId = request.requestId;
    auto write = statusWrite(
        [requestId, reason](const KVWebServiceContext &context) {
            // Approval and denial share this service call, and the flag alone tells them apart:
            // true approves.
            return KVAvailabilityService(context).approveDenyRequest(requestId, true, reason);
        },
        [requestId](Results &r) {
            if (r.approvalRequests.stored())
                removeDecidedAvailability(*r.approvalRequests.stored(), requestId);
        });
    const bool taken = co_await std::move(write);
    co_return taken;
}

// Mirrors the approval with the flag set to false, and the request leaves the held list as well,
// because a denial also settles it.
QCoro::Task<bool> KVDataCache::approvalDenyAvailability(older::AvailabilityApprovalDTO request, QString reason)
{
    const std::int64_t requestId = request.requestId;
    auto write = statusWrite(
        [requestId, reason](const KVWebServiceContext &context) {
            return KVAvailabilityService(context).approveDenyRequest(requestId, false, reason);
        },
        [requestId](Results &r) {
            if (r.approvalRequests.stored())
                removeDecidedAvailability(*r.approvalRequests.stored(), requestId);
        });
    const bool taken = co_await std::move(write);
    co_return taken;
}

} // namespace kv
