#include "testserver/routes/olderapprovals.h"

#include "testserver/routes/approvalinbox.h"
#include "testserver/routes/demoprofilephotos.h"
#include "testserver/routes/demostate.h"
#include "testserver/routes/olderroad.h"
#include "testserver/testserver.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

/** Edits the first record of `list` whose `key` reads `id`; false when the demo holds none. */
template <class Edit>
bool editDemoOlderDecided(TestServer &server, QStringView list, const QString &key, const QString &id, Edit &&edit)
{
    DemoState *state = DemoState::of(server);
    if (!state || !state->holds(list.toString()))
        return false;
    return state->change([&](DemoState::Lists &lists, const auto &) {
        QJsonArray &records = lists[list.toString()];
        for (qsizetype i = 0; i < records.size(); ++i) {
            if (QString::number(records.at(i).toObject().value(key).toInteger()) == id) {
                edit(records, i);
                return true;
            }
        }
        return false;
    });
}

bool takeDemoOlderDecided(TestServer &server, QStringView list, const QString &key, const QString &id)
{
    return editDemoOlderDecided(server, list, key, id, [](QJsonArray &records, qsizetype at) { records.removeAt(at); });
}

} // namespace

std::optional<Response> decideDemoOlderTrade(
    TestServer &server, const QString &tradeId, const QString &employeeId, bool approve)
{
    // A denied pick-up of a release leaves the release waiting for its other pick-ups; every other
    // decision takes the trade off the list.
    bool deniedPickup = false;
    bool removed = false;
    const bool known = editDemoOlderDecided(
        server, demoApprovalTradesList, u"tradeId"_s, tradeId, [&](QJsonArray &records, qsizetype at) {
            QJsonObject trade = records.at(at).toObject();
            if (approve || trade.value(u"type"_s).toInt() != 0) {
                records.removeAt(at);
                removed = true;
                return;
            }
            QJsonArray pickups = trade.value(u"pickups"_s).toArray();
            for (qsizetype i = 0; i < pickups.size(); ++i) {
                QJsonObject pickup = pickups.at(i).toObject();
                if (QString::number(pickup.value(u"employeeId"_s).toInteger()) != employeeId)
                    continue;
                pickup.insert(u"status"_s, u"denied"_s);
                pickups.replace(i, pickup);
                deniedPickup = true;
            }
            trade.insert(u"pickups"_s, pickups);
            records.replace(at, trade);
        });
    if (!known)
        return std::nullopt;
    if (!approve && !deniedPickup && !removed)
        return xmlEnvelope(false, u"No such pick-up"_s);
    return xmlEnvelope(true);
}

std::optional<Response> decideDemoOlderPhoto(TestServer &server, const QString &imagePrefId, bool approve)
{
    noteDemoProfilePhotoDecision(server, imagePrefId, approve);
    if (!takeDemoOlderDecided(server, demoApprovalImagesList, u"imagePrefId"_s, imagePrefId))
        return std::nullopt;
    return xmlEnvelope(true);
}

std::optional<Response> decideDemoWeeklyAvailability(TestServer &server, qint64 requestId)
{
    if (!takeDemoOlderDecided(server, demoWeeklyAvailabilityList, u"requestId"_s, QString::number(requestId)))
        return std::nullopt;
    return Response::empty(204);
}

} // namespace kv::testserver
