/*
 * Answers the time-off approvals list, the decisions on its sets and the older inbox list. Each
 * handler starts with unlessApprovalSession. A decision then checks the request's form and the
 * user's approve right, and only after that tries the demo's sets through decideDemoSet. When that
 * returns nothing, the store has no demo list and the fixture decides the answer, without storing
 * anything.
 */
#include "testserver/routes/routes.h"

#include "testserver/fixtures.h"
#include "testserver/routes/approvalinbox.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demostate.h"
#include "testserver/routes/olderapprovals.h"
#include "testserver/routes/olderroad.h"
#include "testserver/testserver.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// A set of the fixture that another manager decided meanwhile.
const QString decidedApprovalSet = u"59"_s;

// Tells unlessApprovalSession whether a Version header is refused (olderOnly) or let through
// (both).
enum class ApprovalRoads { olderOnly, both };

// The time-off list and decisions are reached by the older road and by the newer one, which names its
// version; the older road's own paths must not carry it.
std::optional<Response> unlessApprovalSession(
    const AuthDirectory &dir, const Request &request, bool json, ApprovalRoads roads = ApprovalRoads::both)
{
    // Header checks come before the session check, so a request that fails both is answered for
    // its headers.
    if (roads == ApprovalRoads::olderOnly) {
        if (auto refused = unlessWithout(request, "Version"))
            return refused;
    }
    // Both PUT handlers ask for this even where the body may be empty, so an unpaid approval needs
    // the JSON content type as well.
    if (json) {
        if (auto refused = unlessHeader(request, "Content-Type", "application/json"))
            return refused;
    }
    return unlessUsersPod(dir, request);
}

// The demo's sets while it runs: a decision is kept as the set's new status.
std::optional<Response> decideDemoSet(
    TestServer &server, const Request &request, const QString &id, const QString &status)
{
    // Has three outcomes: nothing when the demo does not keep this store's list, so the caller
    // goes on to the fixture; a 200 when a pending set took the new status; a 404 otherwise.
    DemoState *state = DemoState::of(server);
    const QString list = demoApprovalListOf(demoApprovalTimeOffList, request);
    if (!state || !state->holds(list))
        return std::nullopt;
    const bool decided = state->change([&](DemoState::Lists &lists, const auto &) {
        QJsonArray &sets = lists[list];
        for (qsizetype i = 0; i < sets.size(); ++i) {
            QJsonObject set = sets.at(i).toObject();
            // Both the id and the pending status must match. Jonas's set 9903 is seeded as
            // approved, so deciding it gives the 404, as does a second decision on any set.
            if (QString::number(set.value(u"id"_s).toInteger()) != id
                || set.value(u"currentStatus"_s).toString() != u"PendingApproval"_s)
                continue;
            set[u"currentStatus"_s] = status;
            // The set was edited as a copy; without putting it back, the new status would be lost.
            sets.replace(i, set);
            return true;
        }
        return false;
    });
    return decided ? Response::empty(200) : Response::error(404, u"NOT_FOUND"_s, u"No such pending request"_s);
}

// The reason of a denial: the older road's query item, or the newer road's JSON object body.
std::optional<QString> denialReason(const Request &request)
{
    // With no body, the query must hold the reason and nothing more: "?reason=busy" is accepted, a
    // second item is not.
    if (request.body.isEmpty())
        return request.query.size() == 1 ? request.queryValue(u"reason") : std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(request.body);
    const QJsonObject object = document.object();
    // The newer form allows no query and just one member, as in {"reason": "busy"}. An empty text
    // still counts as a reason, because the caller only tests whether there is one.
    if (!request.query.isEmpty() || !document.isObject() || object.size() != 1 || !object.value(u"reason"_s).isString())
        return std::nullopt;
    return object.value(u"reason"_s).toString();
}

// Looks for the id among the fixture's sets without reading their status, which is why the
// handlers deal with decidedApprovalSet first.
bool isPendingApprovalSet(const QString &id)
{
    const QJsonObject list = QJsonDocument::fromJson(*fixture(u"approvals/timeoff-approvals.json"_s)).object();
    for (const QJsonValue &set : list[u"requestSets"_s].toArray())
        if (QString::number(set[u"id"_s].toInteger()) == id)
            return true;
    return false;
}

// The adjustments of a paid approval: the three arrays, nothing else.
bool isAdjustment(const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    const QJsonObject object = document.object();
    // Exactly three members, together with the three required arrays below, leaves no room for
    // another key.
    if (!document.isObject() || object.size() != 3)
        return false;
    for (const QString &key : {u"newAdjustments"_s, u"deletedAdjustments"_s, u"modifiedAdjustments"_s})
        if (!object[key].isArray())
            return false;
    return true;
}

} // namespace

void registerApprovalRoutes(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    TestServer *srv = &server;
    using Access = TestServer::Access;
    server.addRoute(
        Method::Get, u"/kv/rest/timeoff/approvals/list"_s,
        [dir](const Request &request) {
            // A refusal takes precedence; value_or puts the fixture's list in only when there was
            // none.
            return unlessApprovalSession(*dir, request, false)
                .value_or(Response::fixture(u"approvals/timeoff-approvals.json"_s));
        },
        Access::Protected);
    server.addRoute(
        Method::Put, u"/kv/rest/timeoff/approval/Denied/{id}"_s,
        [dir, srv](const Request &request) {
            if (auto refused = unlessApprovalSession(*dir, request, true))
                return *refused;
            // The form is checked before the right, so a denial without a reason gets a 400 even
            // from a user who may not decide. The text itself is not kept.
            if (!denialReason(request))
                return Response::error(400, u"BAD_REQUEST"_s, u"Expected a reason, in the query or as the body"_s);
            if (!holdsApproveRight(*dir, request))
                return Response::error(403, u"FORBIDDEN"_s, u"The user may not decide approvals"_s);
            // A demo answer is final, its 404 included, so the fixture's ids, the 409 one among
            // them, have no special meaning for a store with a demo list.
            if (auto demo = decideDemoSet(*srv, request, request.param(u"id"_s), u"Denied"_s))
                return *demo;
            // Has to precede the lookup below: this set belongs to the fixture and would otherwise
            // be answered with a 200.
            if (request.param(u"id"_s) == decidedApprovalSet)
                return Response::error(409, u"ALREADY_DECIDED"_s, u"The request was decided meanwhile"_s);
            if (!isPendingApprovalSet(request.param(u"id"_s)))
                return Response::error(404, u"NOT_FOUND"_s, u"No such request"_s);
            return Response::empty(200);
        },
        Access::Protected);
    server.addRoute(
        Method::Put, u"/kv/rest/timeoff/approval/Approved/{id}"_s,
        [dir, srv](const Request &request) {
            if (auto refused = unlessApprovalSession(*dir, request, true))
                return *refused;
            // Unpaid: neither reason nor body; paid: both.
            const bool paid = !request.body.isEmpty();
            // Body and reason must come together: neither is an unpaid approval, both a paid one,
            // and one without the other is a 400.
            if (paid != request.queryValue(u"reason").has_value() || (paid && !isAdjustment(request.body))
                || request.query.size() > 1)
                return Response::error(400, u"BAD_REQUEST"_s, u"Expected no reason and no body, or both"_s);
            if (!holdsApproveRight(*dir, request))
                return Response::error(403, u"FORBIDDEN"_s, u"The user may not decide approvals"_s);
            // The adjustments of a paid approval are checked for their form only; the demo
            // receives just the id and the new status.
            if (auto demo = decideDemoSet(*srv, request, request.param(u"id"_s), u"Approved"_s))
                return *demo;
            if (request.param(u"id"_s) == decidedApprovalSet)
                return Response::error(409, u"ALREADY_DECIDED"_s, u"The request was decided meanwhile"_s);
            if (!isPendingApprovalSet(request.param(u"id"_s)))
                return Response::error(404, u"NOT_FOUND"_s, u"No such request"_s);
            return Response::empty(200);
        },
        Access::Protected);
    // The trailing slash sets this path apart from the newer inbox's route, and olderOnly refuses
    // requests that carry a Version header.
    server.addRoute(
        Method::Get, u"/kv/rest/new/approval/requestsForApproval/"_s,
        [dir, srv](const Request &request) {
            if (auto refused = unlessApprovalSession(*dir, request, false, ApprovalRoads::olderOnly))
                return *refused;
            // The demo's own pending trades, photos and weekly-availability change.
            if (const DemoState *state = DemoState::of(*srv); state && state->holds(demoApprovalTradesList.toString()))
                return Response::json(
                    QJsonObject{{u"trades"_s, state->records(demoApprovalListOf(demoApprovalTradesList, request))},
                        {u"imageApprovals"_s, state->records(demoApprovalListOf(demoApprovalImagesList, request))},
                        {u"availabilityRequests"_s,
                            state->records(demoApprovalListOf(demoWeeklyAvailabilityList, request))}});
            // Reached without a DemoState, or with one that holds no list under the Market's plain
            // trades name.
            return Response::fixture(u"approvals/requests-for-approval.json"_s);
        },
        Access::Protected);
}

} // namespace kv::testserver
