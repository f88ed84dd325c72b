#include "testserver/routes/olderapprovals.h"

#include "testserver/routes/approvaldetailroutes.h"
#include "testserver/routes/approvalinbox.h"
#include "testserver/routes/demoprofilephotos.h"
#include "testserver/routes/demostate.h"
#include "testserver/routes/olderroad.h"
#include "testserver/testserver.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

/** Edits the first record of `list` whose `key` reads `id`; false when the demo holds none. */
template <class Edit>
bool editDemoOlderDecided(TestServer &server, const QString &list, const QString &key, const QString &id, Edit &&edit)
{
    DemoState *state = DemoState::of(server);
    if (!state || !state->holds(list))
        return false;
    return state->change([&](DemoState::Lists &lists, const auto &) {
        QJsonArray &records = lists[list];
        for (qsizetype i = 0; i < records.size(); ++i) {
            if (QString::number(records.at(i).toObject().value(key).toInteger()) == id) {
                edit(records, i);
                return true;
            }
        }
        return false;
    });
}

bool takeDemoOlderDecided(TestServer &server, const QString &list, const QString &key, const QString &id)
{
    return editDemoOlderDecided(server, list, key, id, [](QJsonArray &records, qsizetype at) { records.removeAt(at); });
}

} // namespace

std::optional<Response> decideDemoOlderTrade(
    TestServer &server, const Request &request, const QString &tradeId, const QString &employeeId, bool approve)
{
    DemoState *state = DemoState::of(server);
    const QString list = demoApprovalListOf(demoApprovalTradesList, request);
    if (!state || !state->holds(list))
        return std::nullopt;
    std::optional<QJsonObject> trade;
    for (const QJsonValue &value : state->records(list))
        if (QString::number(value[u"tradeId"_s].toInteger()) == tradeId)
            trade = value.toObject();
    if (!trade)
        return std::nullopt;
    // A swap goes to the coworker who accepted it; a release to the pick-up decided, which must still wait.
    qint64 employee = employeeId.toLongLong();
    if (trade->value(u"type"_s).toInt() == 1) {
        employee = trade->value(u"swapShift"_s)[u"releasedById"_s].toInteger();
    } else {
        const QJsonArray pickups = trade->value(u"pickups"_s).toArray();
        const bool waiting = std::ranges::any_of(pickups, [&](const QJsonValue &pickup) {
            return QString::number(pickup[u"employeeId"_s].toInteger()) == employeeId
                && pickup[u"status"_s].toString() == u"none"_s;
        });
        if (!waiting)
            return xmlEnvelope(false, u"No such pick-up"_s);
    }
    // As on the newer screens: a denied pick-up leaves the release waiting for its other pick-ups, every other
    // decision takes the trade off the list, and an approved one hands its shifts over.
    recordApprovalDetailDecision(*state, list, *trade, employee, approve);
    return xmlEnvelope(true);
}

std::optional<Response> decideDemoOlderPhoto(
    TestServer &server, const Request &request, const QString &imagePrefId, bool approve)
{
    noteDemoProfilePhotoDecision(server, imagePrefId, approve);
    if (!takeDemoOlderDecided(
            server, demoApprovalListOf(demoApprovalImagesList, request), u"imagePrefId"_s, imagePrefId))
        return std::nullopt;
    return xmlEnvelope(true);
}

std::optional<Response> decideDemoWeeklyAvailability(TestServer &server, const Request &request, qint64 requestId)
{
    if (!takeDemoOlderDecided(server, demoApprovalListOf(demoWeeklyAvailabilityList, request), u"requestId"_s,
            QString::number(requestId)))
        return std::nullopt;
    return Response::empty(204);
}

} // namespace kv::testserver
