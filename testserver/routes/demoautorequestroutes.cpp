// The demo employee's standing auto pick-ups and releases on the older XML road: the store's shift
// options, one rule seeded a few days ahead, and the rules he creates and deletes kept for the run.

#include "testserver/routes/demoroutes.h"

#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demostate.h"
#include "testserver/routes/olderroad.h"
#include "testserver/testserver.h"
#include "testserver/serverclock.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// Seeding, listing, creating and deleting all go through this one key, so they see the same rules.
const QString demoAutoRequestList = u"autorequests/rules"_s;

// The store's named shifts a rule may name, key to name.
const QList<std::pair<QString, QString>> &demoAutoRequestShifts()
{
    static const QList<std::pair<QString, QString>> shifts{
        {u"3101"_s, u"Opening"_s}, {u"3102"_s, u"Mid"_s}, {u"3103"_s, u"Closing"_s}};
    return shifts;
}

// An unknown key gives an empty name. The POST route takes that as not offered, so each shift in
// the list needs a non-empty name.
QString demoAutoRequestShiftName(const QString &key)
{
    for (const auto &[id, name] : demoAutoRequestShifts())
        if (id == key)
            return name;
    return {};
}

// The modules of the session's store in the signed-in demo user's profile.
QJsonArray demoAutoRequestModules(const Request &request)
{
    // The session user splits into the username and the store's id; if it cannot be split, no
    // module is found and the caller is refused.
    const auto session = AuthDirectory::splitSessionUser(request.user);
    if (!session)
        return {};
    for (const QJsonValue &value : fixtureArray(u"demo/accounts.json"_s)) {
        const QJsonObject account = value.toObject();
        if (account.value(u"username"_s).toString() != session->first)
            continue;
        const auto profile = fixture(account.value(u"profile"_s).toString());
        if (!profile)
            return {};
        const QJsonObject root = QJsonDocument::fromJson(*profile).object();
        // The account's own store has its modules at the top of the profile, other stores under
        // storeProfiles by their id as text: a session at 9300 with another clientId reads
        // storeProfiles, 9300, mobileModules. A store missing there gives an empty array.
        if (qint64(account.value(u"clientId"_s).toDouble()) == session->second)
            return root.value(u"mobileModules"_s).toArray();
        return root.value(u"storeProfiles"_s)
            .toObject()
            .value(QString::number(session->second))
            .toObject()
            .value(u"mobileModules"_s)
            .toArray();
    }
    return {};
}

// The older road's session headers, and the module enabled for the user at the session's store.
std::optional<Response> unlessDemoAutoRequestSession(const AuthDirectory &dir, const Request &request)
{
    if (auto refused = unlessWithout(request, "Version"))
        return refused;
    if (auto refused = unlessHeader(request, "Content-Type", "text/xml"))
        return refused;
    if (auto refused = unlessUsersPod(dir, request))
        return refused;
    // Runs last, so wrong headers or a wrong pod are answered before the 403. An empty module list
    // refuses as well.
    if (!demoAutoRequestModules(request).contains(u"AUTO_PICKUP_AND_RELEASE"_s))
        return Response::error(403, u"FORBIDDEN"_s, u"Auto pickup and release is not enabled"_s);
    return std::nullopt;
}

// The rule document the app sends: one "autoTradeBean" holding each element once, in this order.
std::optional<QHash<QString, QString>> demoAutoRequestFields(const QByteArray &body)
{
    static const QStringList names{u"tradeId"_s, u"pickup"_s, u"date"_s, u"shiftId"_s, u"usingTimeRestriction"_s,
        u"timeRestriction"_s, u"allSchedules"_s, u"allJobs"_s, u"allLocations"_s, u"allEmployees"_s, u"bufferHours"_s};
    QXmlStreamReader reader(body);
    if (!reader.readNextStartElement() || reader.name() != u"autoTradeBean"_s)
        return std::nullopt;
    QHash<QString, QString> fields;
    qsizetype next = 0;
    while (reader.readNextStartElement()) {
        // next++ moves on with each comparison, so an element that is missing, doubled or out of
        // place meets the wrong name: a document that skips pickup fails when date is compared
        // with pickup. The size test stops a twelfth element before names.at would read past the
        // end.
        if (next >= names.size() || reader.name() != names.at(next++))
            return std::nullopt;
        // Either order of evaluating the two arguments works, as after readElementText the reader
        // stands on the end tag of the same name. A nested element is a reader error, caught
        // below.
        fields.insert(reader.name().toString(), reader.readElementText());
    }
    // The loop also ends on a parse error or when elements are left off the end, so both are
    // tested: stopping after timeRestriction leaves next at 6, not 11.
    if (reader.hasError() || next != names.size())
        return std::nullopt;
    return fields;
}

QJsonArray demoAutoRequestSeed(QDate today)
{
    // The day is fixed when the routes are registered: on 7 March 2026 the rule falls on
    // 3/10/2026. It is written as M/d/yyyy, the form the sort reads back.
    return QJsonArray{QJsonObject{{u"tradeId"_s, 7101}, {u"pickup"_s, true},
        {u"date"_s, today.addDays(3).toString(u"M/d/yyyy"_s)}, {u"shiftId"_s, u"3102"_s},
        {u"usingTimeRestriction"_s, true}, {u"timeRestriction"_s, u"11:00 AM"_s}, {u"bufferHours"_s, 2}}};
}

// The store lists its rules by their day, the earliest first, and rules of one day in the order made.
QList<QJsonObject> demoAutoRequestsByDay(const QJsonArray &rules)
{
    QList<QJsonObject> sorted;
    for (const QJsonValue &value : rules)
        sorted.append(value.toObject());
    const auto dayOf
        = [](const QJsonObject &rule) { return QDate::fromString(rule.value(u"date"_s).toString(), u"M/d/yyyy"_s); };
    // Days are compared as dates, since as text 10/2/2026 would come before 9/30/2026. The sort
    // must be stable: new rules are appended, so equal days keep the order in which they were
    // made.
    std::ranges::stable_sort(
        sorted, [&dayOf](const QJsonObject &a, const QJsonObject &b) { return dayOf(a) < dayOf(b); });
    return sorted;
}

QByteArray demoAutoRequestListXml(const QJsonArray &rules)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    xml.writeStartElement(u"envelope"_s);
    xml.writeTextElement(u"success"_s, u"true"_s);
    xml.writeStartElement(u"autoTrades"_s);
    for (const QJsonObject &rule : demoAutoRequestsByDay(rules)) {
        xml.writeStartElement(u"autoTrade"_s);
        // The cast to a whole number matters: formatted as a double, an id of 1234567 would come
        // out as 1.23457e+06.
        xml.writeTextElement(u"tradeId"_s, QString::number(qint64(rule.value(u"tradeId"_s).toDouble())));
        xml.writeTextElement(u"pickup"_s, rule.value(u"pickup"_s).toBool() ? u"true"_s : u"false"_s);
        xml.writeTextElement(u"date"_s, rule.value(u"date"_s).toString());
        const QString shift = rule.value(u"shiftId"_s).toString();
        xml.writeTextElement(u"shiftId"_s, shift);
        // The rule keeps only the shift's key; the name is looked up as the list is written.
        xml.writeTextElement(u"shiftName"_s, demoAutoRequestShiftName(shift));
        const bool timed = rule.value(u"usingTimeRestriction"_s).toBool();
        xml.writeTextElement(u"usingTimeRestriction"_s, timed ? u"true"_s : u"false"_s);
        xml.writeTextElement(u"timeRestriction"_s, rule.value(u"timeRestriction"_s).toString());
        xml.writeTextElement(u"bufferHours"_s, QString::number(rule.value(u"bufferHours"_s).toInt()));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeStartElement(u"shifts"_s);
    for (const auto &[id, name] : demoAutoRequestShifts()) {
        xml.writeStartElement(u"entry"_s);
        xml.writeTextElement(u"key"_s, id);
        xml.writeTextElement(u"value"_s, name);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

} // namespace

void registerDemoAutoRequests(TestServer &server)
{
    // The handlers keep these two as plain pointers, so the directory and the state must live as
    // long as the server's routes.
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    DemoState *state = &DemoState::ensure(server);
    state->seed(demoAutoRequestList, demoAutoRequestSeed(serverToday()));
    using Access = TestServer::Access;
    const QString base = u"/kv/rest/autorequests/"_s;
    server.addRoute(
        Method::Get, base,
        [dir, state](const Request &request) {
            if (auto refused = unlessDemoAutoRequestSession(*dir, request))
                return *refused;
            return Response::xml(demoAutoRequestListXml(state->records(demoAutoRequestList)));
        },
        Access::Protected);
    server.addRoute(
        Method::Post, base,
        [dir, state](const Request &request) {
            if (auto refused = unlessDemoAutoRequestSession(*dir, request))
                return *refused;
            const auto fields = demoAutoRequestFields(request.body);
            if (!fields)
                return Response::error(400, u"BAD_BODY"_s, u"Expected one autoTradeBean"_s);
            // MM and dd want two digits: 03/09/2026 is read, 3/9/2026 is not and gets 400. The
            // rule is then stored as 3/9/2026, the form the list sends.
            const QDate date = QDate::fromString(fields->value(u"date"_s), u"MM/dd/yyyy"_s);
            const QDate today = serverToday();
            // A tradeId of -1 stands for a rule not yet made; the stored id comes from nextId.
            if (!date.isValid() || fields->value(u"tradeId"_s) != u"-1"_s)
                return Response::error(400, u"BAD_BODY"_s, u"Expected a new rule with the date as MM/dd/yyyy"_s);
            // Today counts as the first of the 30 days, hence 29: on 7 March the last day taken is
            // 5 April. From here on a refusal is an envelope with false, where a badly formed body
            // got a 400.
            if (date < today || date > today.addDays(29))
                return xmlEnvelope(false, u"Choose a date within the next 30 days."_s);
            const QString shift = fields->value(u"shiftId"_s);
            if (demoAutoRequestShiftName(shift).isEmpty())
                return xmlEnvelope(false, u"This shift is not offered by the store."_s);
            bool whole = false;
            // whole turns false for text such as 1.5; a buffer of 0 is allowed.
            const int buffer = fields->value(u"bufferHours"_s).toInt(&whole);
            if (!whole || buffer < 0)
                return xmlEnvelope(false, u"The buffer must be whole hours"_s);
            const bool timed = fields->value(u"usingTimeRestriction"_s) == u"true"_s;
            state->change([&](DemoState::Lists &lists, auto nextId) {
                // The four elements that begin with all must be sent but are not kept. A time sent
                // with usingTimeRestriction false is dropped, so an untimed rule has no time.
                lists[demoAutoRequestList].append(QJsonObject{{u"tradeId"_s, nextId()},
                    {u"pickup"_s, fields->value(u"pickup"_s) == u"true"_s}, {u"date"_s, date.toString(u"M/d/yyyy"_s)},
                    {u"shiftId"_s, shift}, {u"usingTimeRestriction"_s, timed},
                    {u"timeRestriction"_s, timed ? fields->value(u"timeRestriction"_s) : QString()},
                    {u"bufferHours"_s, buffer}});
            });
            return xmlEnvelope(true);
        },
        Access::Protected);
    server.addRoute(
        Method::Delete, base + u"{id}/"_s,
        [dir, state](const Request &request) {
            if (auto refused = unlessDemoAutoRequestSession(*dir, request))
                return *refused;
            bool number = false;
            const qint64 id = request.param(u"id"_s).toLongLong(&number);
            // An id that is no number never reaches the list. Search and removal happen in one
            // change, so the index found is still right when the rule is removed.
            const bool removed = number && state->change([id](DemoState::Lists &lists, auto) {
                QJsonArray &rules = lists[demoAutoRequestList];
                for (qsizetype i = 0; i < rules.size(); ++i)
                    if (qint64(rules.at(i).toObject().value(u"tradeId"_s).toDouble()) == id) {
                        rules.removeAt(i);
                        return true;
                    }
                return false;
            });
            // Deleting the same rule twice gives the envelope with false the second time.
            return removed ? xmlEnvelope(true) : xmlEnvelope(false, u"The auto request no longer exists."_s);
        },
        Access::Protected);
}

} // namespace kv::testserver
