#include "testserver/routes/routes.h"

#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/olderroad.h"
#include "testserver/testserver.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// A set of the fixture that another manager decided meanwhile.
const QString decidedApprovalSet = u"59"_s;

std::optional<Response> unlessApprovalSession(const AuthDirectory &dir, const Request &request, bool json)
{
    if (auto refused = unlessWithout(request, "Version"))
        return refused;
    if (json) {
        if (auto refused = unlessHeader(request, "Content-Type", "application/json"))
            return refused;
    }
    return unlessUsersPod(dir, request);
}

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
    using Access = TestServer::Access;
    server.addRoute(
        Method::Get, u"/kv/rest/timeoff/approvals/list"_s,
        [dir](const Request &request) {
            return unlessApprovalSession(*dir, request, false)
                .value_or(Response::fixture(u"approvals/timeoff-approvals.json"_s));
        },
        Access::Protected);
    server.addRoute(
        Method::Put, u"/kv/rest/timeoff/approval/Denied/{id}"_s,
        [dir](const Request &request) {
            if (auto refused = unlessApprovalSession(*dir, request, true))
                return *refused;
            if (!request.body.isEmpty() || !request.queryValue(u"reason"))
                return Response::error(400, u"BAD_REQUEST"_s, u"Expected a reason and no body"_s);
            if (request.query.size() != 1)
                return Response::error(400, u"BAD_QUERY"_s, u"Only a reason is read"_s);
            if (request.param(u"id"_s) == decidedApprovalSet)
                return Response::error(409, u"ALREADY_DECIDED"_s, u"The request was decided meanwhile"_s);
            if (!isPendingApprovalSet(request.param(u"id"_s)))
                return Response::error(404, u"NOT_FOUND"_s, u"No such request"_s);
            return Response::empty(200);
        },
        Access::Protected);
    server.addRoute(
        Method::Put, u"/kv/rest/timeoff/approval/Approved/{id}"_s,
        [dir](const Request &request) {
            if (auto refused = unlessApprovalSession(*dir, request, true))
                return *refused;
            // Unpaid: neither reason nor body; paid: both.
            const bool paid = !request.body.isEmpty();
            if (paid != request.queryValue(u"reason").has_value() || (paid && !isAdjustment(request.body))
                || request.query.size() > 1)
                return Response::error(400, u"BAD_REQUEST"_s, u"Expected no reason and no body, or both"_s);
            if (request.param(u"id"_s) == decidedApprovalSet)
                return Response::error(409, u"ALREADY_DECIDED"_s, u"The request was decided meanwhile"_s);
            if (!isPendingApprovalSet(request.param(u"id"_s)))
                return Response::error(404, u"NOT_FOUND"_s, u"No such request"_s);
            return Response::empty(200);
        },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/new/approval/requestsForApproval/"_s,
        [dir](const Request &request) {
            return unlessApprovalSession(*dir, request, false)
                .value_or(Response::fixture(u"approvals/requests-for-approval.json"_s));
        },
        Access::Protected);
}

} // namespace kv::testserver
